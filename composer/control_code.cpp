/*
 * Asks for a character code and turns the answer into an escape for the script line. The check and
 * the result take separate paths: number_prefix() strips and cuts a copy that serves to measure
 * the value, while the returned text is built from the whole answer with its digits made ASCII.
 * The asking ends only with an empty answer or a value within the limit.
 */
#include "composer/control_code.h"

#include "common/platform_dialogs.h"
#include "composer/composer_messages.h"

using namespace Qt::StringLiterals;

namespace {

bool is_blank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000';
}

// The answer without its blanks, cut where the number it begins with ends.
QString number_prefix(QStringView answer)
{
    QString kept;
    for (QChar c : with_ascii_digits(answer)) {
        if (!is_blank(c))
            kept.append(c);
    }

    qsizetype at = 0;
    const auto digits = [&] {
        const qsizetype from = at;
        // isDigit() also accepts the digits of other scripts, so the range test keeps those out of
        // the number.
        while (at < kept.size() && kept[at].isDigit() && kept[at].unicode() < 0x80)
            ++at;
        return at - from;
    };
    const auto sign = [&] {
        if (at < kept.size() && (kept[at] == u'+' || kept[at] == u'-'))
            ++at;
    };

    sign();
    qsizetype mantissa = digits();
    if (at < kept.size() && kept[at] == u'.') {
        ++at;
        mantissa += digits();
    }
    // Digits on either side of the point will do: ".5" and "5." are numbers, "+" and "." are not.
    if (mantissa == 0)
        return {};
    const qsizetype before_exponent = at;
    if (at < kept.size() && (kept[at] == u'e' || kept[at] == u'E')) {
        ++at;
        sign();
        if (digits() == 0)
            at = before_exponent; // "1e" is the number 1
    }
    return kept.left(at);
}

} // namespace

QString with_ascii_digits(QStringView answer)
{
    QString text = answer.toString();
    for (QChar &c : text) {
        if (c >= u'\uFF10' && c <= u'\uFF19')
            c = QChar(c.unicode() - 0xFF10 + u'0');
    }
    return text;
}

double control_code_value(QStringView answer)
{
    const QString number = number_prefix(answer);
    return number.isEmpty() ? 0 : number.toDouble();
}

std::optional<QString> ask_control_code(PlatformDialogs &dialogs)
{
    const QString prompt = composer_messages::control_code_prompt();
    const QString title = composer_messages::control_code_title();
    for (;;) {
        const QString answer = dialogs.input_box(prompt, title);
        if (answer.isEmpty())
            return std::nullopt;
        // 255 passes; "２５６" is measured as 256, reported, and asked for again.
        if (control_code_value(answer) > control_code_max) {
            dialogs.message_box({composer_messages::control_code_too_large()});
            continue;
        }
        return u'\\' + with_ascii_digits(answer);
    }
}
