#include "editor/script_body_builder.h"

#include "common/cp932.h"
#include "editor/script_format.h"
#include "editor/script_reader.h"

void ScriptBodyBuilder::start_line()
{
    if (lines_++ > 0)
        bytes_.append(script_format::line_break);
}

void ScriptBodyBuilder::add_kept_line(QByteArrayView original)
{
    start_line();
    bytes_.append(original);
}

void ScriptBodyBuilder::add_edited_line(QStringView text)
{
    start_line();
    QString shown_breaks;
    if (text.contains(QChar(lone_line_feed_symbol))) {
        shown_breaks = text.toString();
        shown_breaks.replace(QChar(lone_line_feed_symbol), QChar(u'\n'));
        text = shown_breaks;
    }
    QList<qsizetype> positions;
    if (cp932::append_encoded(bytes_, text, &positions))
        return;
    UnstorableLine problem{lines_ - 1, {}};
    for (qsizetype at : positions) {
        const qsizetype width = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QStringView character = text.sliced(at, width);
        if (!problem.characters.contains(character))
            problem.characters.append(character);
    }
    unstorable_.append(problem);
}

void ScriptBodyBuilder::add_edited_lines(QStringView lines, QChar separator)
{
    // The codec's cost per call is far more than a short line's encoding.
    qsizetype separators = 0;
    QString joined(lines.size() + lines.count(separator), Qt::Uninitialized);
    QChar *out = joined.data();
    for (QChar c : lines) {
        if (c == separator) {
            *out++ = QChar(u'\r');
            *out++ = QChar(u'\n');
            ++separators;
        } else {
            *out++ = c == QChar(lone_line_feed_symbol) ? QChar(u'\n') : c;
        }
    }
    const qsizetype mark = bytes_.size();
    start_line();
    if (cp932::append_encoded(bytes_, joined)) {
        lines_ += separators;
        return;
    }
    // Line by line, to say which lines hold what cannot be stored.
    bytes_.resize(mark);
    --lines_;
    for (QStringView line : lines.tokenize(separator))
        add_edited_line(line);
}
