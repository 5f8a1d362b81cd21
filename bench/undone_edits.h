#pragma once

#include "bench/on_screen.h"
#include "editor/ui/script_text_edit.h"

#include <benchmark/benchmark.h>

#include <QTextCursor>

#include <chrono>

// Times one edit at the caret each iteration, from a painted box to the edit
// done (and painted, when painted is set). Each edit is undone outside the
// timed part, so that every one meets the same script.
template <typename Edit>
void time_undone_edits(benchmark::State &state, ScriptTextEdit &edit, const QTextCursor &caret, bool painted,
                       Edit do_edit)
{
    for (auto _ : state) {
        edit.setTextCursor(caret);
        on_screen::paint(*edit.viewport());
        const auto start = std::chrono::steady_clock::now();
        do_edit();
        if (painted)
            on_screen::paint(*edit.viewport());
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        edit.document()->undo();
    }
}

// How such edits are measured: by hand, in microseconds, five repetitions.
inline void timed_edit_settings(benchmark::internal::Benchmark *b)
{
    b->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(0.05)->UseManualTime()->Unit(benchmark::kMicrosecond);
}
