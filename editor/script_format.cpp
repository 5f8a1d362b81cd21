/*
 * Frames a cleaned body with marker lines and a checksum line, as separate pieces or joined into
 * one array.
 */
#include "editor/script_format.h"

#include "common/huge_pages.h"
#include "common/text_cleanup.h"

PilotText pilot_text(QByteArrayView editor_text)
{
    using namespace script_format;
    PilotText text;
    text.body = clean_up(editor_text);
    // Summed after the clean-up, so the checksum matches the bytes written.
    const quint16 sum = script_checksum(text.body);
    // Zeros pad to four digits: 0x2F gives "00002F", cut to "002F".
    const QByteArray digits = clean_up((QByteArrayLiteral("0000") + QByteArray::number(sum, 16).toUpper()).right(4));
    text.head.append(start_marker).append(line_break);
    text.tail.append(end_marker).append(line_break);
    text.tail.append(checksum_prefix).append(digits).append(line_break);
    return text;
}

QByteArray make_pilot_text(QByteArrayView editor_text)
{
    const PilotText text = pilot_text(editor_text);
    QByteArray content;
    content.reserve(text.size());
    prefer_huge_pages(content.data(), content.capacity());
    for (const QByteArrayView piece : text.pieces())
        content.append(piece);
    return content;
}
