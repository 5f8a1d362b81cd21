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
    UnstorableLine problem{lines_ - 1, {}, {}};
    qsizetype counted = 0;
    qsizetype column = 0;
    for (qsizetype at : positions) {
        // A pair of surrogates is one character.
        for (; counted < at; ++counted)
            column += text[counted].isLowSurrogate() && counted > 0 && text[counted - 1].isHighSurrogate() ? 0 : 1;
        const qsizetype width = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QStringView character = text.sliced(at, width);
        if (!problem.characters.contains(character)) {
            problem.characters.append(character);
            problem.columns.append(column);
        }
    }
    unstorable_.append(problem);
}
