#include "common/cp932_encode_table.h"

#include "common/cp932.h"

#include <QString>

const Cp932EncodeTable &Cp932EncodeTable::instance()
{
    static const Cp932EncodeTable table;
    return table;
}

Cp932EncodeTable::Cp932EncodeTable()
{
    // Every character followed by an LF, in one call of the codec: a character
    // without a code gives FC FC, or nothing at all (a soft hyphen, a
    // variation selector), and the LFs tell which bytes are whose.
    QString all;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (QChar::isSurrogate(c) || c == 0xF86F)
            continue;
        all.append(QChar(char16_t(c))).append(u'\n');
    }
    const QByteArray bytes = cp932::codec_bytes(all);
    qsizetype at = 0;
    for (qsizetype i = 0; i < all.size() && at < bytes.size(); i += 2) {
        const char16_t c = all[i].unicode();
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            break;
        const QByteArrayView mine = QByteArrayView(bytes).sliced(at, end - at);
        at = end + 1;
        if (mine.size() == 1)
            codes_[c] = static_cast<unsigned char>(mine[0]);
        else if (mine.size() == 2 && mine != "\xFC\xFC" && cp932::is_lead_byte(static_cast<unsigned char>(mine[0])))
            codes_[c] = quint16(static_cast<unsigned char>(mine[0]) << 8 | static_cast<unsigned char>(mine[1]));
    }
}
