#pragma once

#include <array>

// What cp932::append_decoded gives for every byte that is not a lead byte and
// for every lead byte with every byte after it, asked of it once a process:
// decoding through this table needs no call of the codec per line. An entry
// without exactly one character and no invalid byte is no_character, and
// such bytes are for append_decoded itself.
class Cp932Table {
public:
    static constexpr char16_t no_character = 0xFFFF;

    static const Cp932Table &instance();

    char16_t single(unsigned char byte) const { return single_[byte]; }
    // lead must be a lead byte.
    char16_t pair(unsigned char lead, unsigned char trail) const { return pairs_[lead_index(lead) * 256 + trail]; }

private:
    Cp932Table();
    static int lead_index(unsigned char lead) { return lead < 0xE0 ? lead - 0x81 : lead - 0xE0 + 31; }

    static constexpr int leads = 31 + 29; // 81-9F and E0-FC
    std::array<char16_t, 256> single_{};
    std::array<char16_t, leads * 256> pairs_{};
};
