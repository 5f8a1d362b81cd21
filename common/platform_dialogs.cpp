#include "common/platform_dialogs.h"

vb_integer PlatformDialogs::message_box(const QString &text, vb_integer type, const QString &title)
{
    return show_message_box(text, type, title.isEmpty() ? application_title : title);
}
