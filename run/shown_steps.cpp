#include "run/shown_steps.h"

namespace {

// The steps that end a run are always shown: the last word is the one that matters.
bool ends_the_run(RunEvent::Kind kind)
{
    switch (kind) {
    case RunEvent::Kind::hanging_up:
    case RunEvent::Kind::procedure_ended:
    case RunEvent::Kind::finished:
    case RunEvent::Kind::host_ended:
    case RunEvent::Kind::loop_stopped:
    case RunEvent::Kind::stopped: return true;
    default: return false;
    }
}

} // namespace

ShownSteps::Shown ShownSteps::take(const RunEvent &event)
{
    in_stretch_ = event.idle ? in_stretch_ + 1 : 0;
    if (in_stretch_ > shown_of_a_stretch && !ends_the_run(event.kind)) {
        ++left_out_;
        last_left_out_ = event;
        return {false, 0, {}};
    }
    Shown shown{true, left_out_, last_left_out_};
    left_out_ = 0;
    return shown;
}
