/*
 * Supplies the composer's wordings for control code entry, each as a QString made from a UTF-16
 * literal.
 */
#include "composer/composer_messages.h"

using namespace Qt::StringLiterals;

namespace composer_messages {

QString control_code_prompt()
{
    return u"ｺﾝﾄﾛｰﾙｺｰﾄﾞ(0-255)を入力して下さい。"_s;
}

QString control_code_title()
{
    return u"ｺﾝﾄﾛｰﾙｺｰﾄﾞの入力"_s;
}

QString control_code_too_large()
{
    return u"入力されたｺｰﾄﾞが大きすぎます"_s;
}

} // namespace composer_messages
