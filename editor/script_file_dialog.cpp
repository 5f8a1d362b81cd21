#include "editor/script_file_dialog.h"

#include "editor/editor_messages.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

const QString ScriptFileDialog::filter_list = u"Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|"_s;
const QString ScriptFileDialog::default_extension = u"TXT"_s;

namespace {

// stem + "." + an extension that differs from the default only in case, when
// exactly one such file exists: the name a case-blind file system would find.
QString existing_in_other_case(const QString &stem)
{
    const QFileInfo info(stem);
    const QString prefix = info.fileName() + u'.';
    const QStringList candidates = info.dir().entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    QString found;
    int matches = 0;
    for (const QString &candidate : candidates) {
        // entryList matches without regard to case; the stem must match exactly.
        if (candidate.startsWith(prefix)
            && QStringView(candidate).sliced(prefix.size()).compare(ScriptFileDialog::default_extension, Qt::CaseInsensitive) == 0) {
            found = info.dir().filePath(candidate);
            ++matches;
        }
    }
    return matches == 1 ? found : QString();
}

} // namespace

QString ScriptFileDialog::with_default_extension(const QString &name, FileDialogKind kind)
{
    const QFileInfo info(name);
    // An existing file is opened as it is named, with or without an extension.
    if (kind == FileDialogKind::open && info.isFile())
        return name;
    // A name ending in a dot has its separator already.
    const bool ends_in_dot = info.fileName().endsWith(u'.') && info.fileName() != u"." && info.fileName() != u"..";
    if (!ends_in_dot && !info.suffix().isEmpty())
        return name;
    const QString stem = ends_in_dot ? name.chopped(1) : name;
    const QString with_extension = stem + u'.' + default_extension;
    if (QFileInfo::exists(with_extension))
        return with_extension;
    const QString other_case = existing_in_other_case(stem);
    return other_case.isEmpty() ? with_extension : other_case;
}

std::optional<QString> ScriptFileDialog::choose(FileDialogKind kind)
{
    const FileDialogRequest request{kind, kind == FileDialogKind::open ? editor_messages::open_title() : editor_messages::save_title(), filter_list,
                                    default_extension, file_name_};
    const std::optional<QString> chosen = dialogs_.file_dialog(request);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    file_name_ = with_default_extension(*chosen, kind);
    return file_name_;
}
