#include "script/script_format.h"

#include "common/cp932.h"
#include "common/huge_pages.h"
#include "common/text_cleanup.h"

namespace {

// Whether the body's last line is left open: without a break after it the
// end marker would continue that line, and read back as part of it. A lone
// CR ends a line as CR LF does.
bool leaves_last_line_open(QByteArrayView body)
{
    return !body.isEmpty() && !body.endsWith('\r') && !body.endsWith(script_format::line_break);
}

// The sum of body followed by CR LF, without copying the body: the CR adds
// 13, or pairs with a lead byte left alone at the end. The lead-range bytes
// at the end alternate lead and trail from the first of them, so an odd run
// ends with a lone lead.
quint16 checksum_with_break(QByteArrayView body, quint16 sum)
{
    qsizetype leads = 0;
    while (leads < body.size() && cp932::is_lead_byte(static_cast<unsigned char>(body[body.size() - 1 - leads])))
        ++leads;
    const unsigned lone_lead = leads % 2 == 1 ? static_cast<unsigned char>(body.back()) : 0u;
    return static_cast<quint16>(sum + 255u * lone_lead + '\r');
}

} // namespace

PilotText pilot_text(QByteArrayView editor_text)
{
    using namespace script_format;
    PilotText text;
    text.body = clean_up(editor_text);
    const bool closes_last_line = leaves_last_line_open(text.body);
    quint16 sum = script_checksum(text.body);
    if (closes_last_line) {
        sum = checksum_with_break(text.body, sum);
        text.tail.append(line_break);
    }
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
