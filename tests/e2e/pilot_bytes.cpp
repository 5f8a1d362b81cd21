/*
 * Builds the expected file around a body and sums that body for the last line, as four upper-case
 * hex digits: "E:" gives 45h + 3Ah, hence CHCK_007F.
 */
#include "pilot_bytes.h"

namespace pilot_bytes {

namespace {
bool is_lead_byte(quint8 b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
} // namespace

quint16 checksum(const QByteArray &body)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const quint8 b = quint8(body[i]);
        if (b == '\n')
            continue;
        if (is_lead_byte(b) && i + 1 < body.size()) {
            // Consumes the trail byte too, so it is not taken for a lead byte next.
            sum += b * 256u + quint8(body[++i]);
            continue;
        }
        sum += b;
    }
    return quint16(sum % 65536);
}

QByteArray file_for(const QByteArray &body)
{
    return "### PILOT START ### 3\r\n" + body + "### PILOT END ###\r\nCHCK_"
        + QByteArray::number(checksum(body), 16).toUpper().rightJustified(4, '0') + "\r\n";
}

} // namespace pilot_bytes
