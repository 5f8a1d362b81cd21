/*
 * Gives an untitled request the application's title, then hands it to the platform's override.
 */
#include "common/platform_dialogs.h"

MessageAnswer PlatformDialogs::message_box(MessageRequest request)
{
    if (request.title.isEmpty())
        request.title = application_title;
    return show_message_box(request);
}
