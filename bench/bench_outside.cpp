// The figures as the user meets them, timed from outside the program: whole
// processes on the X server, the time from their start or from a key sent
// through the server to the frames the server is given to show (its DAMAGE
// extension), and the command-line modes as whole processes.
//   startup_frame: from the spawn to the first painted frame.
//   startup_frame_captions: the same, against bare widgets drawing the
//                  window's seventeen captions in its layout.
//   open_frame:    `pelmomen FILE` to the last frame of the open (the text on
//                  screen), with the process's peak memory.
//   key_frame:     a key that changes a mark in a 100,000-line script to the
//                  last frame it brings, and how many frames it takes.
//   save_frame:    Return in the Save As dialog to the file replaced on disk.
//   cli_*:         --check, --unpack and --pack against iconv and a bare pass.
// The floors are a bare window, a bare QPlainTextEdit given the same text
// (bench/bare_editor.cpp) and iconv; FeatherPad, from Debian, is the peer,
// given the same text as UTF-8 since it cannot be told Shift-JIS.
#include "bench/outside.h"
#include "bench/script_data.h"
#include "bench/sizes.h"
#include "common/cp932.h"
#include "script/script_format.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <sys/inotify.h>
#include <poll.h>
#include <unistd.h>

#include <map>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using outside::Clock;

constexpr auto start_deadline = 60s;
// Still this long, the screen shows the program's last frame: an open shows
// its progress dialog half a second after it starts, and moves it at least
// every few hundred milliseconds.
constexpr auto settled = 1500ms;
constexpr auto key_settled = 150ms;

std::string path_of(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// The scripts the rows open, written once a run.
QString script_file(qsizetype size)
{
    static std::map<qsizetype, QString> made;
    if (!made.count(size))
        made[size] = script_data::write_temporary(u"outside-%1.TXT"_s.arg(size), script_data::file_of_size(size));
    return made[size];
}

QString utf8_file(qsizetype size)
{
    static std::map<qsizetype, QString> made;
    if (!made.count(size)) {
        const QByteArray body = script_data::body_of_size(size);
        made[size] = script_data::write_temporary(u"outside-%1.txt"_s.arg(size), script_data::bare_decode(body).toUtf8());
    }
    return made[size];
}

// A correct script whose second line is "W:30", where the keys are typed.
QByteArray correct_body(qsizetype lines)
{
    QByteArray body = script_data::correct_body(lines - 1);
    body.insert(body.indexOf("\r\n") + 2, "W:30\r\n");
    return body;
}

QString correct_file(qsizetype size_or_lines, bool by_lines)
{
    static std::map<std::pair<qsizetype, bool>, QString> made;
    const auto key = std::pair(size_or_lines, by_lines);
    if (!made.count(key)) {
        QByteArray body;
        if (by_lines) {
            body = correct_body(size_or_lines);
        } else {
            for (qsizetype lines = 1000; body.size() < size_or_lines; lines *= 2)
                body = correct_body(lines);
            // Whole lines up to the size.
            body.truncate(body.lastIndexOf("\r\n", size_or_lines) + 2);
        }
        made[key] = script_data::write_temporary(u"correct-%1-%2.TXT"_s.arg(size_or_lines).arg(by_lines), make_pilot_text(body));
    }
    return made[key];
}

bool usable(benchmark::State &state, const outside::Screen &screen)
{
    if (screen.failure().empty())
        return true;
    state.SkipWithError(screen.failure().c_str());
    return false;
}

// --- start-up and open ------------------------------------------------------

// The program started; its first painted frame (first) or the last frame
// before it stood still (last), from the spawn.
void window_frames(benchmark::State &state, const std::vector<std::string> &argv, bool to_last)
{
    outside::Screen screen;
    if (!usable(state, screen))
        return;
    long long peak = 0;
    for (auto _ : state) {
        screen.drain();
        outside::Process process;
        if (!process.start(argv)) {
            state.SkipWithError("the program could not be started");
            break;
        }
        const Clock::time_point deadline = Clock::now() + start_deadline;
        Clock::time_point mapped;
        outside::Screen::Frames frames;
        if (!screen.await_map(deadline, mapped) || !screen.await_frames(settled, deadline, frames)) {
            state.SkipWithError("the program painted no window");
            break;
        }
        const Clock::time_point at = to_last ? frames.last : frames.first;
        state.SetIterationTime(std::chrono::duration<double>(at - process.started()).count());
        process.stop();
        peak = std::max(peak, process.peak_bytes());
    }
    state.counters["peak_bytes"] = static_cast<double>(peak);
}

void startup_product(benchmark::State &state) { window_frames(state, {PELMOMEN_EDITOR_PROGRAM}, false); }
void startup_floor(benchmark::State &state) { window_frames(state, {PELMOMEN_BARE_WINDOW_PROGRAM}, false); }
void startup_captions(benchmark::State &state) { window_frames(state, {PELMOMEN_BARE_CAPTIONS_PROGRAM}, false); }
void startup_peer(benchmark::State &state) { window_frames(state, {"featherpad"}, false); }

void open_product(benchmark::State &state)
{
    window_frames(state, {PELMOMEN_EDITOR_PROGRAM, path_of(script_file(state.range(0)))}, true);
}
void open_floor(benchmark::State &state)
{
    window_frames(state, {PELMOMEN_BARE_EDITOR_PROGRAM, path_of(script_file(state.range(0)))}, true);
}
void open_peer(benchmark::State &state)
{
    window_frames(state, {"featherpad", path_of(utf8_file(state.range(0)))}, true);
}

// --- a key ------------------------------------------------------------------

// Starts the program and waits until its window stands still; the window
// then gets the keys.
bool started_and_settled(benchmark::State &state, outside::Screen &screen, outside::Process &process,
                         const std::vector<std::string> &argv)
{
    if (!usable(state, screen))
        return false;
    if (!process.start(argv)) {
        state.SkipWithError("the program could not be started");
        return false;
    }
    Clock::time_point mapped;
    outside::Screen::Frames frames;
    if (!screen.await_map(Clock::now() + start_deadline, mapped)
        || !screen.await_frames(settled, Clock::now() + start_deadline, frames)) {
        state.SkipWithError("the program painted no window");
        return false;
    }
    screen.focus_last_window();
    return true;
}

// A running program with the caret at the end of "W:30"; each iteration
// types 0 or takes it away again, which makes the line's mark or mends it.
void key_frames(benchmark::State &state, const std::vector<std::string> &argv, int lines_above)
{
    outside::Screen screen;
    outside::Process process;
    if (!started_and_settled(state, screen, process, argv))
        return;
    outside::Screen::Frames frames;
    screen.key("Home", {"ctrl"});
    for (int i = 0; i < lines_above; ++i)
        screen.key("Down");
    screen.key("End");
    screen.await_frames(settled, Clock::now() + 10s, frames);
    long long frame_count = 0;
    bool typed = false;
    for (auto _ : state) {
        screen.drain();
        const Clock::time_point sent = screen.key(typed ? "BackSpace" : "0");
        typed = !typed;
        if (!screen.await_frames(key_settled, Clock::now() + 10s, frames)) {
            state.SkipWithError("the key painted nothing");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(frames.last - sent).count());
        frame_count += frames.count;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frame_count), benchmark::Counter::kAvgIterations);
}

void key_product(benchmark::State &state)
{
    key_frames(state, {PELMOMEN_EDITOR_PROGRAM, path_of(correct_file(state.range(0), true))}, 1);
}
void key_floor(benchmark::State &state)
{
    // The bare box shows the whole file, its start marker above the name.
    key_frames(state, {PELMOMEN_BARE_EDITOR_PROGRAM, path_of(correct_file(state.range(0), true))}, 2);
}

// --- saving -----------------------------------------------------------------

// Waits until path is put in place (renamed over, or written and closed).
bool await_replaced(int watch_fd, const QString &name, Clock::time_point deadline)
{
    alignas(inotify_event) char buffer[4096];
    const QByteArray wanted = QFile::encodeName(name);
    while (Clock::now() < deadline) {
        pollfd ready{watch_fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        const ssize_t got = read(watch_fd, buffer, sizeof buffer);
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->len > 0 && wanted == event->name)
                return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

void save_product(benchmark::State &state)
{
    const QString path = script_data::write_temporary(u"saved-%1.TXT"_s.arg(state.range(0)), script_data::file_of_size(state.range(0)));
    outside::Screen screen;
    outside::Process process;
    if (!started_and_settled(state, screen, process, {PELMOMEN_EDITOR_PROGRAM, path_of(path)}))
        return;
    Clock::time_point mapped;
    outside::Screen::Frames frames;
    const int watch = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch, path_of(QFileInfo(path).absolutePath()).c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_CREATE);
    for (auto _ : state) {
        // A change to save (typing goes to the end of the script), then the
        // dialog, which offers the file's own name.
        screen.key("E", {"shift"});
        screen.await_frames(key_settled, Clock::now() + 10s, frames);
        screen.drain();
        screen.key("s", {"alt"});
        if (!screen.await_map(Clock::now() + 30s, mapped)) {
            state.SkipWithError("no Save As dialog came");
            break;
        }
        screen.await_frames(settled, Clock::now() + 30s, frames);
        screen.focus_last_window();
        char drained[4096];
        pollfd pending{watch, POLLIN, 0};
        while (poll(&pending, 1, 0) > 0 && read(watch, drained, sizeof drained) > 0) {
        }
        const Clock::time_point sent = screen.key("Return");
        if (!await_replaced(watch, QFileInfo(path).fileName(), Clock::now() + 60s)) {
            state.SkipWithError("the file was not saved");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - sent).count());
        screen.await_frames(settled, Clock::now() + 30s, frames);
        screen.focus_last_window();
    }
    close(watch);
}

// --- the command line -------------------------------------------------------

void cli(benchmark::State &state, const std::vector<std::string> &argv, const std::string &out = "/dev/null")
{
    long long peak = 0;
    for (auto _ : state) {
        long long bytes = 0;
        const double seconds = outside::seconds_of_run(argv, bytes, out);
        if (seconds < 0) {
            state.SkipWithError("the command failed");
            break;
        }
        state.SetIterationTime(seconds);
        peak = std::max(peak, bytes);
    }
    state.counters["peak_bytes"] = static_cast<double>(peak);
}

std::string script_of(benchmark::State &state) { return path_of(script_file(state.range(0))); }

void check_product(benchmark::State &state) { cli(state, {PELMOMEN_EDITOR_PROGRAM, "--check", script_of(state)}); }
void check_correct(benchmark::State &state)
{
    cli(state, {PELMOMEN_EDITOR_PROGRAM, "--check", path_of(correct_file(state.range(0), false))});
}
void check_bare(benchmark::State &state) { cli(state, {PELMOMEN_BARE_PASS_PROGRAM, script_of(state)}); }
void check_floor(benchmark::State &state) { cli(state, {"iconv", "-f", "CP932", "-t", "UTF-8", script_of(state)}); }
void unpack_product(benchmark::State &state) { cli(state, {PELMOMEN_EDITOR_PROGRAM, "--unpack", script_of(state)}); }
void pack_product(benchmark::State &state)
{
    cli(state, {PELMOMEN_EDITOR_PROGRAM, "--pack", path_of(utf8_file(state.range(0))), path_of(script_data::temporary_path(u"packed.TXT"_s))});
}
void pack_floor(benchmark::State &state)
{
    cli(state, {"iconv", "-f", "UTF-8", "-t", "CP932", path_of(utf8_file(state.range(0)))});
}

void launches(benchmark::internal::Benchmark *b)
{
    b->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void opened_sizes(benchmark::internal::Benchmark *b)
{
    b->ArgName("bytes")->Arg(bench_sizes::megabyte)->Arg(10 * bench_sizes::megabyte);
    b->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void keys(benchmark::internal::Benchmark *b)
{
    b->ArgName("lines")->Arg(100000);
    b->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void saves(benchmark::internal::Benchmark *b)
{
    b->ArgName("bytes")->Arg(10 * bench_sizes::megabyte);
    b->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void cli_sizes(benchmark::internal::Benchmark *b)
{
    b->ArgName("bytes")->Arg(bench_sizes::megabyte)->Arg(10 * bench_sizes::megabyte)->Arg(100 * bench_sizes::megabyte);
    b->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(startup_product)->Name("startup_frame/product")->Apply(launches);
BENCHMARK(startup_floor)->Name("startup_frame/floor")->Apply(launches);
BENCHMARK(startup_peer)->Name("startup_frame/featherpad")->Apply(launches);
BENCHMARK(startup_product)->Name("startup_frame_captions/product")->Apply(launches);
BENCHMARK(startup_captions)->Name("startup_frame_captions/floor")->Apply(launches);
BENCHMARK(open_product)->Name("open_frame/product")->Apply(opened_sizes);
BENCHMARK(open_floor)->Name("open_frame/floor")->Apply(opened_sizes);
BENCHMARK(open_peer)->Name("open_frame/featherpad")->Apply(opened_sizes);
BENCHMARK(key_product)->Name("key_frame/product")->Apply(keys);
BENCHMARK(key_floor)->Name("key_frame/floor")->Apply(keys);
BENCHMARK(save_product)->Name("save_frame/product")->Apply(saves);
BENCHMARK(check_product)->Name("cli_check/product")->Apply(cli_sizes);
BENCHMARK(check_correct)->Name("cli_check/correct")->Apply(cli_sizes);
BENCHMARK(check_bare)->Name("cli_check/bare_pass")->Apply(cli_sizes);
BENCHMARK(check_floor)->Name("cli_check/floor")->Apply(cli_sizes);
BENCHMARK(unpack_product)->Name("cli_unpack/product")->Apply(cli_sizes);
BENCHMARK(check_floor)->Name("cli_unpack/floor")->Apply(cli_sizes);
BENCHMARK(pack_product)->Name("cli_pack/product")->Apply(cli_sizes);
BENCHMARK(pack_floor)->Name("cli_pack/floor")->Apply(cli_sizes);
