#pragma once

#include <QtGlobal>

#include <array>

// The bytes the codec writes for each character of the Basic Multilingual
// Plane from 80 on, asked of it once a process: a save then encodes a
// changed line with one look-up a character instead of a call of the codec.
// A character without a code has no entry; nor have surrogates (so carriers),
// nor U+F86F, which the codec writes as the bytes of another character.
class Cp932EncodeTable {
public:
    static constexpr quint16 no_code = 0;

    static const Cp932EncodeTable &instance();

    // One byte below 100, or lead * 256 + trail; no_code where there is no entry.
    // c must be 80 or more: below it every character is its own byte.
    quint16 code(char16_t c) const { return codes_[c]; }

private:
    Cp932EncodeTable();

    std::array<quint16, 0x10000> codes_{};
};
