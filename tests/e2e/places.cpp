/*
 * Turns a control's name into the point to click. place_of() searches a constant table of
 * rectangles in twips, adds the offset of the frame that holds the control, and converts the
 * centre to whole pixels. It reads no live window, so the table has to be kept in step with the
 * real layout by hand.
 */
#include "places.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct Twips {
    const char16_t *name;
    Holder holder;
    // Zero for controls placed directly in the window; otherwise added to left and top, which
    // count from the frame's corner.
    int container_left, container_top; // the frame that holds it, in its window
    int left, top, width, height;
};

// Editor: fm_mymenu fills the client area; the command buttons sit in fm at
// (240, 3720). Composer: the special characters sit in fm_tokusyu at (60, 1860).
constexpr Twips layout[] = {
    {u"Image1", Holder::editor, 0, 0, 0, 0, 435, 375},
    {u"txt_cmd", Holder::editor, 0, 0, 240, 420, 7695, 3255},
    {u"cmd_menu_open_0", Holder::editor, 0, 0, 7980, 420, 1395, 375},
    {u"cmd_menu_open_1", Holder::editor, 0, 0, 7980, 840, 1395, 375},
    {u"cmd_clear", Holder::editor, 0, 0, 7980, 3300, 1395, 375},
    {u"cmd_close_MM", Holder::editor, 0, 0, 7980, 4920, 1395, 375},
    {u"cmd_cmd_10", Holder::editor, 240, 3720, 120, 360, 1455, 375},
    {u"cmd_cmd_0", Holder::editor, 240, 3720, 1620, 360, 1455, 375},
    {u"cmd_cmd_1", Holder::editor, 240, 3720, 3120, 360, 1455, 375},
    {u"cmd_cmd_2", Holder::editor, 240, 3720, 4620, 360, 1455, 375},
    {u"cmd_cmd_3", Holder::editor, 240, 3720, 6120, 360, 1455, 375},
    {u"cmd_cmd_4", Holder::editor, 240, 3720, 120, 780, 2955, 375},
    {u"cmd_cmd_5", Holder::editor, 240, 3720, 3120, 780, 4455, 375},
    {u"cmd_cmd_7", Holder::editor, 240, 3720, 120, 1200, 2955, 375},
    {u"cmd_cmd_8", Holder::editor, 240, 3720, 3120, 1200, 1455, 375},
    {u"cmd_cmd_9", Holder::editor, 240, 3720, 4620, 1200, 1455, 375},
    {u"cmd_cmd_6", Holder::editor, 240, 3720, 6120, 1200, 1455, 375},
    {u"txt_input", Holder::composer, 0, 0, 1440, 960, 6375, 405},
    {u"cmd_next", Holder::composer, 0, 0, 6540, 2160, 1275, 375},
    {u"cmd_ok_1", Holder::composer, 0, 0, 5700, 5040, 915, 375},
    {u"cmd_ok_0", Holder::composer, 0, 0, 6780, 5040, 975, 375},
    {u"cmd_string_0", Holder::composer, 60, 1860, 240, 300, 975, 375},
    {u"cmd_string_1", Holder::composer, 60, 1860, 1320, 300, 975, 375},
    {u"cmd_string_2", Holder::composer, 60, 1860, 2400, 300, 975, 375},
    {u"cmd_string_4", Holder::composer, 60, 1860, 3480, 300, 975, 375},
    {u"cmd_string_3", Holder::composer, 60, 1860, 4560, 300, 1635, 375},
};

constexpr int twips_per_pixel = 15;

} // namespace

std::optional<Place> place_of(const QString &name)
{
    for (const Twips &t : layout) {
        if (name != QStringView(t.name))
            continue;
        // Adds up in twips and divides by 15 only at the end, so that just the final result is cut
        // to a whole pixel. For cmd_string_3, x = 60 + 4560 + 817 = 5437 gives 362, and y = 1860 +
        // 300 + 187 = 2347 gives 156.
        const int x = t.container_left + t.left + t.width / 2;
        const int y = t.container_top + t.top + t.height / 2;
        return Place{t.holder, QPoint(x / twips_per_pixel, y / twips_per_pixel)};
    }
    return std::nullopt;
}
