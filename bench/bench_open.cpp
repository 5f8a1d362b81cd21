// Opening a script in the editor window up to its text on screen, against a
// bare QPlainTextEdit of the same size given the same decoded text.
#include "bench/on_screen.h"
#include "bench/script_data.h"
#include "bench/shown_or_skipped.h"
#include "bench/sizes.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "script/script_reader.h"
#include "tests/support/fake_dialogs.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

void open_product(benchmark::State &state)
{
    const QString path = script_data::write_temporary(u"open.txt"_s, script_data::file_of_size(state.range(0)));
    FakeDialogs dialogs;
    EditorWindow window(dialogs);
    if (!shown_or_skipped(state, window))
        return;
    for (auto _ : state) {
        dialogs.file_answers.append(path);
        window.open();
        on_screen::paint(*window.script_box()->viewport());
    }
    if (!dialogs.messages.isEmpty())
        state.SkipWithError("opening showed a message");
}

void open_floor(benchmark::State &state)
{
    const QString text = parse_script(script_data::file_of_size(state.range(0))).text();
    QPlainTextEdit edit;
    // The size of the editor's script box.
    FakeDialogs dialogs;
    edit.resize(EditorWindow(dialogs).script_box()->size());
    if (!shown_or_skipped(state, edit))
        return;
    for (auto _ : state) {
        edit.setPlainText(text);
        on_screen::paint(*edit.viewport());
    }
}

} // namespace

PELMOMEN_BENCHMARK_SIZES(open_product, "open/product");
PELMOMEN_BENCHMARK_SIZES(open_floor, "open/floor");
