#pragma once

#include "run/run_event.h"

#include <QtGlobal>

// The steps a user is shown of a run. Of a stretch of steps that neither
// wait, send nor receive (a loop on its way to the loop guard), the first
// are shown and the rest counted: thousands of the same jumps would bury
// what came before them, and fill the window's list for a minute. The count
// is told once, before the step that ends the stretch.
class ShownSteps {
public:
    static constexpr qsizetype shown_of_a_stretch = 20;

    struct Shown {
        bool shown = true;
        // The steps left out just before this one (0: none), and the last of them.
        qsizetype left_out = 0;
        RunEvent last_left_out;
    };

    Shown take(const RunEvent &event);

private:
    qsizetype in_stretch_ = 0;
    qsizetype left_out_ = 0;
    RunEvent last_left_out_;
};
