// The recovery copy of a 10 MB script. A keystroke with the copy kept, against
// the same keystroke without it: the key path only re-arms a timer. And the
// snapshot the timer takes between keys (the bytes a save would write, with
// their header, made in pieces and copied as the worker's queue takes them),
// against make_pilot_text of the same body alone.
#include "bench/script_data.h"
#include "bench/shown_or_skipped.h"
#include "bench/sizes.h"
#include "editor/recovery/recovery_keeper.h"
#include "editor/recovery/recovery_store.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "script/script_format.h"
#include "script/script_reader.h"
#include "tests/support/fake_dialogs.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTextBlock>

#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype script_bytes = 10 * bench_sizes::megabyte;

void keystroke(benchmark::State &state, bool kept)
{
    QTemporaryDir state_dir;
    RecoveryStore store(state_dir.path());
    FakeDialogs dialogs;
    EditorWindow window(dialogs);
    RecoveryKeeper keeper(store, [&window](RecoveryPieces &out) { window.recovery_copy(out); });
    if (kept)
        window.keep_recovery_copies(&keeper);
    ScriptTextEdit &edit = *window.script_box();
    edit.load(parse_script(script_data::file_of_size(script_bytes)));
    if (!shown_or_skipped(state, window))
        return;
    QTextCursor caret(edit.document()->findBlockByNumber(edit.document()->blockCount() / 2));
    for (auto _ : state) {
        edit.setTextCursor(caret);
        const auto start = std::chrono::steady_clock::now();
        edit.insert_at_caret(u"A"_s);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        edit.document()->undo();
    }
}

void keystroke_product(benchmark::State &state) { keystroke(state, true); }
void keystroke_floor(benchmark::State &state) { keystroke(state, false); }

void snapshot_product(benchmark::State &state)
{
    FakeDialogs dialogs;
    EditorWindow window(dialogs);
    window.script_box()->load(parse_script(script_data::file_of_size(state.range(0))));
    // One line typed, so the snapshot meets both kinds of line.
    window.script_box()->insert_at_caret(u"O:\n"_s);
    // The pieces as the worker's queue gets them, copied, and let go.
    class Copied final : public RecoveryPieces {
    public:
        void put(QByteArrayView bytes) override { benchmark::DoNotOptimize(bytes.toByteArray()); }
        void restart() override {}
    } copied;
    for (auto _ : state)
        window.recovery_copy(copied);
}

void snapshot_floor(benchmark::State &state)
{
    const QByteArray body = script_data::body_of_size(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(make_pilot_text(body));
}

void at_10m(benchmark::internal::Benchmark *b)
{
    b->Arg(script_bytes);
    bench_sizes::common(b, 5);
}

void at_10m_manual(benchmark::internal::Benchmark *b)
{
    b->ArgName("bytes")->Arg(script_bytes)->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(0.05);
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(keystroke_product)->Name("recovery_key/product")->Apply(at_10m_manual);
BENCHMARK(keystroke_floor)->Name("recovery_key/floor")->Apply(at_10m_manual);
BENCHMARK(snapshot_product)->Name("recovery_snapshot/product")->Apply(at_10m);
BENCHMARK(snapshot_floor)->Name("recovery_snapshot/floor")->Apply(at_10m);
