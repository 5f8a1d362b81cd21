#include "editor/script_format.h"

#include "common/huge_pages.h"
#include "common/text_cleanup.h"

QByteArray make_pilot_text(QByteArrayView editor_text)
{
    using namespace script_format;
    const QByteArrayView body = clean_up(editor_text);
    const quint16 sum = script_checksum(body);
    const QByteArray digits = clean_up((QByteArrayLiteral("0000") + QByteArray::number(sum, 16).toUpper()).right(4));

    QByteArray content;
    content.reserve(start_marker.size() + body.size() + end_marker.size() + checksum_prefix.size() + 4 + 3 * line_break.size());
    prefer_huge_pages(content.data(), content.capacity());
    content.append(start_marker).append(line_break);
    content.append(body);
    content.append(end_marker).append(line_break);
    content.append(checksum_prefix).append(digits).append(line_break);
    return content;
}
