/*
 * Fills both look-up arrays by running every single byte and lead-trail pair through
 * cp932::decode, once, when instance() is first called.
 */
#include "common/cp932_table.h"

#include "common/cp932.h"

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

} // namespace

const Cp932Table &Cp932Table::instance()
{
    static const Cp932Table table;
    return table;
}

Cp932Table::Cp932Table()
{
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        const char one = char(byte);
        if (!cp932::is_lead_byte(b)) {
            single_[b] = only_character(QByteArrayView(&one, 1));
            continue;
        }
        single_[b] = no_character;
        for (int trail = 0; trail < 256; ++trail) {
            const char two[2] = {one, char(trail)};
            // Lead E0 has row 31, so E0 40 lands at 31 * 256 + 64 = 8000.
            pairs_[std::size_t(lead_index(b) * 256 + trail)] = only_character(QByteArrayView(two, 2));
        }
    }
}
