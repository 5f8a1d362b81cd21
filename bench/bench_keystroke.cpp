// One typed character in the middle of a script, up to the painted frame,
// with the checker's marks on against the same keystroke with them off.
// "keystroke" types into a correct script, as most of a script is while it is
// written; "keystroke_marked" into the synthetic script of the other
// benchmarks, where most lines on screen carry a mark. Each keystroke is
// undone outside the timed part.
#include "bench/script_data.h"
#include "bench/shown_or_skipped.h"
#include "bench/undone_edits.h"
#include "checker/ui/problem_marks.h"
#include "common/cp932.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "script/script_format.h"
#include "script/script_reader.h"
#include "tests/support/fake_dialogs.h"

#include <benchmark/benchmark.h>

#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

void keystroke(benchmark::State &state, const QByteArray &body, bool checked)
{
    const qsizetype lines = state.range(0);
    FakeDialogs dialogs;
    EditorWindow window(dialogs);
    ScriptTextEdit &edit = *window.script_box();
    edit.load(parse_script(make_pilot_text(body)));
    ProblemMarks *marks = edit.findChild<ProblemMarks *>();
    if (!marks) {
        state.SkipWithError("the script box has no marks");
        return;
    }
    marks->set_enabled(checked);
    if (!shown_or_skipped(state, window))
        return;
    edit.setFocus();
    // The caret in the middle line, shown as after a click there.
    QTextCursor caret(edit.document()->findBlockByNumber(static_cast<int>(lines / 2)));
    caret.movePosition(QTextCursor::EndOfBlock);
    time_undone_edits(state, edit, caret, true, [&] { QTest::keyClick(&edit, Qt::Key_9); });
    if (edit.document()->blockCount() != lines + 1)
        state.SkipWithError("the undo did not restore the script");
    if (checked && marks->checker().line_count() != lines + 1)
        state.SkipWithError("the checker lost track of the lines");
}

void keystroke_product(benchmark::State &state) { keystroke(state, script_data::correct_body(state.range(0)), true); }
void keystroke_floor(benchmark::State &state) { keystroke(state, script_data::correct_body(state.range(0)), false); }
void marked_product(benchmark::State &state) { keystroke(state, script_data::body_of_lines(state.range(0)), true); }
void marked_floor(benchmark::State &state) { keystroke(state, script_data::body_of_lines(state.range(0)), false); }

void line_counts(benchmark::internal::Benchmark *b)
{
    b->ArgName("lines");
    for (int64_t lines : {1000, 100000})
        b->Arg(lines);
    timed_edit_settings(b);
}

} // namespace

BENCHMARK(keystroke_product)->Name("keystroke/product")->Apply(line_counts);
BENCHMARK(keystroke_floor)->Name("keystroke/floor")->Apply(line_counts);
BENCHMARK(marked_product)->Name("keystroke_marked/product")->Apply(line_counts);
BENCHMARK(marked_floor)->Name("keystroke_marked/floor")->Apply(line_counts);
