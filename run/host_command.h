#pragma once

#include <QStringList>
#include <QStringView>

#include <optional>

// The host command a user types, split into the program and its arguments as
// a POSIX shell splits a command line, with nothing expanded: blanks separate
// words, '…' keeps everything inside it, "…" keeps all but \" \\ \$ \` and a
// backslash takes the next character as it is. So `sh -c 'echo a b'` gives sh
// its command as one argument. Nothing when a quote is left open or a
// backslash ends the line.
std::optional<QStringList> split_host_command(QStringView text);

// The words as a shell would read them back, split_host_command's inverse:
// a word is quoted only where it must be, in single quotes ('it'\''s' for
// it's), and an empty word is ''.
QString join_host_command(const QStringList &words);
