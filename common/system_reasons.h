#pragma once

#include <QString>

// Why the system refused a file operation, from its error number (errno), in
// the messages' language. The system's own texts follow the desktop's
// language (and are English where no translation is installed), so Japanese
// comes from a table of the reasons a file operation can meet; English is the
// system's own wording.
QString system_reason(int error_number);

// The reason a save gives when the user may not write in the file's folder,
// where the new file is written before it replaces the old one.
QString unwritable_folder_reason(const QString &folder);
