// The value of a control-code answer against a plain reference: the answer
// without blanks, its full-width digits ASCII, matched by a regular expression
// and converted by strtod.
#include "composer/control_code.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

// Bytes below 0x80 are their own character; the others stand for characters
// near the rules' edges, so that short inputs reach them.
constexpr char16_t unusual[16] = {
    u'\u3000', // full-width blank: skipped
    u'\uFF10', // full-width digit zero: the digit 0
    u'\u0660', // Arabic-Indic digit zero: a digit to Unicode, not here
    u'\u00A0', // no-break space: not one of the blanks
    u'\uFF0B', // full-width plus
    u'\uFF0E', // full-width full stop
    u'\uFF45', // full-width e
    u'\u00B2', // superscript two
    u'\u0966', // Devanagari digit zero
    u'\uFFFD', char16_t(0xD800), char16_t(0xDC00), u'\u0085', u'\v', u'\u2007', u'\u00B7',
};

QString answer_from(const std::uint8_t *data, std::size_t size)
{
    QString answer;
    for (std::size_t i = 0; i < size; ++i)
        answer.append(QChar(data[i] < 0x80 ? char16_t(data[i]) : unusual[data[i] & 0x0F]));
    return answer;
}

bool is_blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000'; }

double reference_value(const QString &answer)
{
    std::string kept;
    for (QChar c : answer) {
        const char16_t code = c.unicode();
        if (code >= u'\uFF10' && code <= u'\uFF19')
            kept += static_cast<char>('0' + (code - 0xFF10));
        else if (!is_blank(code))
            kept += code < 0x80 ? static_cast<char>(code) : '?';
    }
    static const std::regex number(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
    std::smatch found;
    if (!std::regex_search(kept, found, number))
        return 0;
    return std::strtod(found.str(0).c_str(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 24)
        return 0; // short answers: the reference is only meant for those
    const QString answer = answer_from(data, size);
    const double value = control_code_value(answer);
    const double expected = reference_value(answer);
    if (value != expected)
        std::fprintf(stderr, "answer %s: %.17g, reference %.17g\n", qPrintable(answer), value, expected);
    FUZZ_REQUIRE(value == expected);
    return 0;
}
