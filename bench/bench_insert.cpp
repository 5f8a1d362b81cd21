// Inserting a composed line at the caret (the editor's step after the
// composer returns: insert_composed_line of "O:"), into a long
// script against the same insertion into an empty one. Each insertion is
// undone outside the timed part, so every one meets the same script.
#include "bench/script_data.h"
#include "bench/shown_or_skipped.h"
#include "bench/undone_edits.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "script/script_format.h"
#include "script/script_reader.h"
#include "tests/support/fake_dialogs.h"

#include <benchmark/benchmark.h>

#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

void insert(benchmark::State &state, qsizetype lines, bool paint)
{
    FakeDialogs dialogs;
    EditorWindow window(dialogs);
    ScriptTextEdit &edit = *window.script_box();
    if (lines > 0)
        edit.load(parse_script(make_pilot_text(script_data::body_of_lines(lines))));
    if (!shown_or_skipped(state, window))
        return;
    // The caret at the start of the middle line, shown as after a click there.
    QTextCursor caret(edit.document()->findBlockByNumber(static_cast<int>(lines / 2)));
    const QString line = u"O:"_s;
    time_undone_edits(state, edit, caret, paint, [&] { edit.insert_composed_line(line); });
    if (edit.document()->blockCount() != std::max<qsizetype>(lines, 0) + 1)
        state.SkipWithError("the undo did not restore the script");
}

void insert_product(benchmark::State &state) { insert(state, state.range(0), false); }
void insert_floor(benchmark::State &state) { insert(state, 0, false); }
void insert_shown_product(benchmark::State &state) { insert(state, state.range(0), true); }
void insert_shown_floor(benchmark::State &state) { insert(state, 0, true); }

void line_counts(benchmark::internal::Benchmark *b)
{
    b->ArgName("lines");
    for (int64_t lines : {100, 1000, 10000, 100000, 1000000})
        b->Arg(lines);
    timed_edit_settings(b);
}

} // namespace

BENCHMARK(insert_product)->Name("insert/product")->Apply(line_counts);
BENCHMARK(insert_floor)->Name("insert/floor")->Apply(timed_edit_settings);
BENCHMARK(insert_shown_product)->Name("insert_shown/product")->Apply(line_counts);
BENCHMARK(insert_shown_floor)->Name("insert_shown/floor")->Apply(timed_edit_settings);
