// One very long line (letters without a blank, as in pasted data) between two
// commands: opening it up to the first painted frame, and one key typed at its
// end ("elsewhere": in the first line), painted. The editor wraps such a line
// anywhere; "word_wrap" is what wrapping at word boundaries, as the box does
// for ordinary lines, would cost (only up to 256 KB: at 1 MB it takes
// minutes), "no_wrap" a box that does not wrap at all. The floor is the same
// number of bytes in lines of 64.
#include "bench/on_screen.h"
#include "bench/script_data.h"
#include "bench/shown_or_skipped.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "script/script_format.h"
#include "script/script_reader.h"
#include "tests/support/fake_dialogs.h"

#include <benchmark/benchmark.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

QByteArray letters(qsizetype size)
{
    QByteArray line(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        line[i] = char('A' + i % 26);
    return line;
}

// W:30, the long line, E:; or the same bytes cut into lines of 64.
QByteArray body_with(qsizetype size, bool long_line)
{
    QByteArray body = "W:30\r\n";
    const QByteArray line = letters(size);
    for (qsizetype at = 0; at < size; at += long_line ? size : 64)
        body += line.mid(at, long_line ? size : 64) + "\r\n";
    return body + "E:\r\n";
}

QSize script_box_size()
{
    FakeDialogs dialogs;
    return EditorWindow(dialogs).script_box()->size();
}

// The caret at the end of the second line, where the long line stands.
void caret_to_the_long_line(QPlainTextEdit &edit)
{
    QTextCursor caret(edit.document()->findBlockByNumber(1));
    caret.movePosition(QTextCursor::EndOfBlock);
    edit.setTextCursor(caret);
}

template <class Step>
void time_each(benchmark::State &state, Step step, QWidget &painted)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        on_screen::paint(painted);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void open_product(benchmark::State &state)
{
    const QString path = script_data::write_temporary(u"long.txt"_s, make_pilot_text(body_with(state.range(0), true)));
    FakeDialogs dialogs;
    EditorWindow window(dialogs);
    if (!shown_or_skipped(state, window))
        return;
    time_each(state, [&] {
        dialogs.file_answers.append(path);
        window.open();
    }, *window.script_box()->viewport());
    if (!dialogs.messages.isEmpty())
        state.SkipWithError("opening showed a message");
}

void key_product(benchmark::State &state, bool in_the_long_line)
{
    FakeDialogs dialogs;
    EditorWindow window(dialogs);
    ScriptTextEdit &edit = *window.script_box();
    edit.load(parse_script(make_pilot_text(body_with(state.range(0), true))));
    if (!shown_or_skipped(state, window))
        return;
    if (in_the_long_line)
        caret_to_the_long_line(edit);
    time_each(state, [&] { QTest::keyClick(&edit, Qt::Key_X); }, *edit.viewport());
}

void key_product(benchmark::State &state) { key_product(state, true); }
void key_elsewhere(benchmark::State &state) { key_product(state, false); }

enum class Box { word_wrap, no_wrap, floor };

void bare(benchmark::State &state, Box box, bool typing)
{
    const QString text = script_data::bare_decode(body_with(state.range(0), box != Box::floor)).replace(u"\r\n"_s, u"\n"_s);
    QPlainTextEdit edit;
    edit.resize(script_box_size());
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (box == Box::no_wrap) {
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    } else {
        edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
    if (!shown_or_skipped(state, edit))
        return;
    if (typing) {
        edit.setPlainText(text);
        caret_to_the_long_line(edit);
        time_each(state, [&] { QTest::keyClick(&edit, Qt::Key_X); }, *edit.viewport());
    } else {
        time_each(state, [&] { edit.setPlainText(text); }, *edit.viewport());
    }
}

void open_word_wrap(benchmark::State &state) { bare(state, Box::word_wrap, false); }
void open_no_wrap(benchmark::State &state) { bare(state, Box::no_wrap, false); }
void open_floor(benchmark::State &state) { bare(state, Box::floor, false); }
void key_word_wrap(benchmark::State &state) { bare(state, Box::word_wrap, true); }
void key_no_wrap(benchmark::State &state) { bare(state, Box::no_wrap, true); }
void key_floor(benchmark::State &state) { bare(state, Box::floor, true); }

void lengths(benchmark::internal::Benchmark *b, int64_t longest)
{
    b->ArgName("bytes");
    for (int64_t size : {int64_t{16} << 10, int64_t{64} << 10, int64_t{256} << 10, int64_t{1} << 20, int64_t{4} << 20}) {
        if (size <= longest)
            b->Arg(size);
    }
    b->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void all_lengths(benchmark::internal::Benchmark *b) { lengths(b, int64_t{4} << 20); }
void up_to_256k(benchmark::internal::Benchmark *b) { lengths(b, int64_t{256} << 10); }

} // namespace

BENCHMARK(open_product)->Name("long_line_open/product")->Apply(all_lengths);
BENCHMARK(open_word_wrap)->Name("long_line_open/word_wrap")->Apply(up_to_256k);
BENCHMARK(open_no_wrap)->Name("long_line_open/no_wrap")->Apply(all_lengths);
BENCHMARK(open_floor)->Name("long_line_open/floor")->Apply(all_lengths);
BENCHMARK(key_product)->Name("long_line_key/product")->Apply(all_lengths);
BENCHMARK(key_elsewhere)->Name("long_line_key/elsewhere")->Apply(all_lengths);
BENCHMARK(key_word_wrap)->Name("long_line_key/word_wrap")->Apply(up_to_256k);
BENCHMARK(key_no_wrap)->Name("long_line_key/no_wrap")->Apply(all_lengths);
BENCHMARK(key_floor)->Name("long_line_key/floor")->Apply(all_lengths);
