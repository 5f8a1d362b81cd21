#include "script/pilot_frame.h"

#include "common/cp932.h"
#include "script/script_checksum.h"
#include "script/script_format.h"

QByteArray PilotFrame::head()
{
    QByteArray head;
    head.append(script_format::start_marker).append(script_format::line_break);
    return head;
}

void PilotFrame::add(QByteArrayView piece)
{
    if (piece.isEmpty())
        return;
    sum_ = static_cast<quint16>(sum_ + script_checksum(piece));
    open_ = !piece.endsWith('\r') && !piece.endsWith(script_format::line_break);
    // The lead-range bytes at the end alternate lead and trail from the
    // first of them, which starts a character: an odd run ends with a lone
    // lead. A piece starts with a character of its own.
    qsizetype leads = 0;
    while (leads < piece.size() && cp932::is_lead_byte(static_cast<unsigned char>(piece[piece.size() - 1 - leads])))
        ++leads;
    lone_lead_ = leads % 2 == 1 ? static_cast<unsigned char>(piece.back()) : 0u;
}

QByteArray PilotFrame::tail() const
{
    using namespace script_format;
    QByteArray tail;
    quint16 sum = sum_;
    if (open_) {
        // The CR adds 13, or pairs with the lone lead before it, counted so far as a byte.
        sum = static_cast<quint16>(sum + 255u * lone_lead_ + '\r');
        tail.append(line_break);
    }
    const QByteArray digits = (QByteArrayLiteral("0000") + QByteArray::number(sum, 16).toUpper()).right(4);
    tail.append(end_marker).append(line_break);
    tail.append(checksum_prefix).append(digits).append(line_break);
    return tail;
}
