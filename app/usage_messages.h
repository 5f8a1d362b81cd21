#pragma once

#include "common/language.h"

#include <QString>
#include <QStringList>

// The texts of the command line itself: its help, and the one line that
// tells of a misuse. Every one is in the language given.
namespace usage_messages {

// The help for program (its name as called), ending with a line break.
QString help(Language language, const QString &program);

// The line that tells of a misuse: what, and where to read more.
QString misuse(Language language, const QString &program, const QString &what);

// Qt's parser's reasons (given in English), in the language: unknown names
// are the options it did not know.
QString parser_error(Language language, const QString &error_text, const QStringList &unknown_names);

QString one_mode_at_a_time(Language language);
QString check_needs_files(Language language);
QString unpack_takes_one_file(Language language);
QString pack_takes_in_and_out(Language language);
QString one_file_to_open(Language language, qsizetype given);
QString column_unit_values(Language language, const QString &given);
QString column_unit_without_check(Language language);
QString run_goes_alone(Language language);
QString goes_with_run(Language language, const QString &option);
QString newline_values(Language language);
QString encoding_values(Language language);
QString host_or_replay_not_both(Language language);
QString run_needs_a_host(Language language);
QString lsp_takes_no_file(Language language);

} // namespace usage_messages
