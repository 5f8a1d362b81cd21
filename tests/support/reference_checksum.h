#pragma once

#include <QByteArrayView>

// The checksum by its plain definition, one byte at a time, to check the fast
// one against: a lead byte takes the byte after it as its second byte, whatever
// it is; a lead byte at the very end counts alone; LF counts nothing.
inline quint16 reference_checksum(QByteArrayView body)
{
    unsigned sum = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const auto b = static_cast<unsigned char>(body[i]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (lead && i + 1 < body.size()) {
            sum += b * 256u + static_cast<unsigned char>(body[++i]);
        } else if (b != '\n') {
            sum += b;
        }
    }
    return static_cast<quint16>(sum % 65536);
}
