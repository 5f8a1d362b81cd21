#pragma once

#include <QString>
#include <QStringList>

// The texts of the command line itself: its help, and the one line that
// tells of a misuse. Every one is in the messages' language.
namespace usage_messages {

// The help for program (its name as called), ending with a line break.
QString help(const QString &program);

// The line that tells of a misuse: what, and where to read more.
QString misuse(const QString &program, const QString &what);

// Qt's parser's reasons (given in English), in the messages' language:
// unknown names are the options it did not know.
QString parser_error(const QString &error_text, const QStringList &unknown_names);

QString one_mode_at_a_time();
QString check_needs_files();
QString unpack_takes_one_file();
QString pack_takes_in_and_out();
QString one_file_to_open(qsizetype given);
QString column_unit_values(const QString &given);
QString column_unit_without_check();
QString run_goes_alone();
QString goes_with_run(const QString &option);
QString newline_values();
QString encoding_values();
QString host_or_replay_not_both();
QString run_needs_a_host();
QString lsp_takes_no_file();

} // namespace usage_messages
