/*
 * Looks up each wording through translate() at the moment of the call, all under one context;
 * nothing is kept here between calls.
 */
#include "composer/composer_messages.h"

#include "common/translation.h"

using translation::translate;

namespace composer_messages {

QString control_code_prompt()
{
    return translate("composer_messages", "Enter a control code (0-255).");
}

QString control_code_title()
{
    return translate("composer_messages", "Control code input");
}

QString control_code_too_large()
{
    return translate("composer_messages", "The code entered is too large");
}

} // namespace composer_messages
