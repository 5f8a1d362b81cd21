#include "checker/columns.h"

#include "checker/problem.h"

#include <unicode/uchar.h>

namespace {

// The code point that starts at text[at], and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> code_point_at(QStringView text, qsizetype at)
{
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(text[at], text[at + 1]), 2};
    return {text[at].unicode(), 1};
}

qsizetype display_column(QStringView text, qsizetype position)
{
    qsizetype cells = 0;
    for (qsizetype at = 0; at < position;) {
        const auto [character, units] = code_point_at(text, at);
        cells += character == u'\t' ? tab_stop - cells % tab_stop : display_width(character);
        at += units;
    }
    return cells + 1;
}

qsizetype utf8_column(QStringView text, qsizetype position)
{
    qsizetype bytes = 0;
    for (qsizetype at = 0; at < position;) {
        const auto [character, units] = code_point_at(text, at);
        // A lone surrogate carries one byte of the file that was no character.
        bytes += QChar::isSurrogate(character) ? 1 : character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
        at += units;
    }
    return bytes + 1;
}

} // namespace

int display_width(char32_t character)
{
    const auto c = static_cast<UChar32>(character);
    // Most of a script's characters, without asking the character database.
    if (c < 0x7F)
        return 1;
    // The soft hyphen shows where it is; the other format characters do not.
    if (c == 0xAD)
        return 1;
    switch (u_charType(c)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR:
        return 0;
    default:
        break;
    }
    // The vowels and final consonants of a Hangul syllable spelt in jamo join the leading consonant's cell.
    const auto hangul = u_getIntPropertyValue(c, UCHAR_HANGUL_SYLLABLE_TYPE);
    if (hangul == U_HST_VOWEL_JAMO || hangul == U_HST_TRAILING_JAMO)
        return 0;
    const auto width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

qsizetype column_in(QStringView text, qsizetype position, ColumnUnit unit)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    switch (unit) {
    case ColumnUnit::display: return display_column(text, position);
    case ColumnUnit::byte: return utf8_column(text, position);
    case ColumnUnit::character: break;
    }
    return column_of(text, position);
}
