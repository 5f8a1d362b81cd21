#include "common/cp932_table.h"

#include "common/cp932.h"

#include <QStringDecoder>

#include <string>

namespace {

char16_t only_character(QByteArrayView bytes)
{
    const cp932::Decoded decoded = cp932::decode(bytes);
    // 81 followed by 20 fails here: 81 becomes a carrier, counted invalid, and the space a second
    // character.
    if (decoded.invalid_bytes != 0 || decoded.text.size() != 1)
        return Cp932Table::no_character;
    return decoded.text.front().unicode();
}

bool is_trail(int byte) { return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC); }

} // namespace

const Cp932Table &Cp932Table::instance()
{
    static const Cp932Table table;
    return table;
}

Cp932Table::Cp932Table()
{
    pairs_.fill(no_character);
    // Built once a process, before the first line is read: a check of a
    // small script waits for it, so the pairs are written without a call each.
    std::string all_pairs;
    all_pairs.reserve(60 * 188 * 3);
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        const char one = char(byte);
        if (!cp932::is_lead_byte(b)) {
            single_[b] = only_character(QByteArrayView(&one, 1));
            continue;
        }
        single_[b] = no_character;
        // A lead byte before a byte that cannot follow it is no character.
        for (int trail = 0; trail < 256; ++trail) {
            if (is_trail(trail)) {
                all_pairs.push_back(one);
                all_pairs.push_back(char(trail));
                all_pairs.push_back('\n');
            }
        }
    }
    // Every pair followed by an LF, in one call of the codec (asked pair by
    // pair, each invalid one would cost the codec a fresh start): an LF is
    // never part of a character, so the LFs tell which characters are whose.
    // A pair that is no character gives the replacement character, or that
    // and the byte after it read alone.
    QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(all_pairs.data(), qsizetype(all_pairs.size())));
    const char16_t *const text = reinterpret_cast<const char16_t *>(decoded.constData());
    const qsizetype length = decoded.size();
    qsizetype at = 0;
    for (std::size_t pair = 0; pair + 2 < all_pairs.size(); pair += 3) {
        qsizetype end = at;
        while (end < length && text[end] != u'\n')
            ++end;
        if (end >= length)
            break;
        const char16_t c = text[at];
        if (end - at == 1 && c != QChar::ReplacementCharacter && !QChar::isSurrogate(c)) {
            const auto lead = static_cast<unsigned char>(all_pairs[pair]);
            pairs_[std::size_t(lead_index(lead) * 256 + static_cast<unsigned char>(all_pairs[pair + 1]))] = c;
        }
        at = end + 1;
    }
}
