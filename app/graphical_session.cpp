/*
 * Decides from environment variables alone whether a window could be shown, without connecting to
 * any display.
 */
#include "app/graphical_session.h"

using namespace Qt::StringLiterals;

bool graphical_session_reachable(const QProcessEnvironment &environment)
{
    if (!environment.value(u"DISPLAY"_s).isEmpty() || !environment.value(u"WAYLAND_DISPLAY"_s).isEmpty())
        return true;
    // QT_QPA_PLATFORM may list several, tried in turn ("wayland;xcb").
    const QString platforms = environment.value(u"QT_QPA_PLATFORM"_s);
    // A variable set to nothing counts as unset.
    if (platforms.isEmpty())
        return false;
    for (const QString &platform : platforms.split(u';', Qt::SkipEmptyParts)) {
        // Parameters after a colon are cut off before comparing. "wayland;xcb" gives false,
        // "xcb;offscreen" true: one platform without a display is enough.
        const QString name = platform.section(u':', 0, 0).trimmed();
        if (name != u"xcb"_s && !name.startsWith(u"wayland"_s))
            return true;
    }
    return false;
}
