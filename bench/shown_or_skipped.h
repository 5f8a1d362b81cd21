#pragma once

#include "bench/on_screen.h"

#include <benchmark/benchmark.h>

// Shows the window before a timed benchmark; one that never comes on screen
// skips the benchmark with a message.
inline bool shown_or_skipped(benchmark::State &state, QWidget &window)
{
    if (on_screen::show(window))
        return true;
    state.SkipWithError("the window was never shown");
    return false;
}
