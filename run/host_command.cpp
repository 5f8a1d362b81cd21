/*
 * Turns a typed command line into words and words back into a line. Splitting is one pass over the
 * text that gathers the current word and hands it over at each unquoted blank; an open quote or a
 * last backslash gives up the whole result. Joining quotes each word on its own and puts single
 * spaces between them.
 */
#include "run/host_command.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace {

bool is_blank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Inside double quotes a backslash quotes only these.
bool escapable_in_double_quotes(QChar c)
{
    return c == u'"' || c == u'\\' || c == u'$' || c == u'`';
}

// Characters no shell reads as anything but themselves, anywhere in a word.
bool needs_no_quotes(QChar c)
{
    return c.isLetterOrNumber() || QStringView(u"@%+=:,./_-").contains(c);
}

QString quoted_word(const QString &word)
{
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), needs_no_quotes))
        return word;
    QString quoted = word;
    // A single quote cannot stand inside single quotes, so each one closes them, adds an escaped
    // quote and opens them again.
    quoted.replace(QChar(u'\''), QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

std::optional<QStringList> split_host_command(QStringView text)
{
    QStringList words;
    QString word;
    bool in_word = false; // a word has begun, even an empty one such as ''
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (is_blank(c)) {
            // In a run of blanks only the first ends a word; the others find in_word false.
            if (in_word)
                words.append(std::exchange(word, QString()));
            in_word = false;
            continue;
        }
        in_word = true;
        if (c == u'\\') {
            if (++i == text.size())
                return std::nullopt;
            word += text[i];
        } else if (c == u'\'') {
            const qsizetype end = text.indexOf(u'\'', i + 1);
            if (end < 0)
                return std::nullopt;
            word += text.sliced(i + 1, end - i - 1);
            i = end;
        } else if (c == u'"') {
            // Starts past the opening quote. The end of the text is tested before each character
            // is read.
            for (++i;; ++i) {
                if (i == text.size())
                    return std::nullopt;
                if (text[i] == u'"')
                    break;
                // Before any other character the backslash is kept: "\n" gives a backslash and an
                // n.
                if (text[i] == u'\\' && i + 1 < text.size() && escapable_in_double_quotes(text[i + 1]))
                    ++i;
                word += text[i];
            }
        } else {
            word += c;
        }
    }
    // The last word has no blank after it to end it.
    if (in_word)
        words.append(word);
    return words;
}

QString join_host_command(const QStringList &words)
{
    QStringList quoted;
    for (const QString &word : words)
        quoted.append(quoted_word(word));
    return quoted.join(u' ');
}
