// Start-up to the window shown: whole processes on the X server named by
// DISPLAY (bench/run starts Xvfb), timed from the spawn until the server maps
// the program's first top-level window. The editor and a bare Qt Widgets
// window are measured the same way.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace {

// The children run on the X server whatever platform this process was given.
std::vector<std::string> child_environment()
{
    std::vector<std::string> env;
    for (char **entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*entry);
    }
    env.emplace_back("QT_QPA_PLATFORM=xcb");
    return env;
}

// Seconds from the spawn to the first MapNotify of a child of the root window,
// or a negative number when the program failed to start or never showed one.
double seconds_until_mapped(Display *display, const char *program)
{
    const Window root = DefaultRootWindow(display);
    XSync(display, True); // drops what earlier children left behind

    std::vector<std::string> env = child_environment();
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    double seconds = -1;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (seconds < 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root && seconds < 0)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (seconds < 0 && poll(&connection, 1, 10000) <= 0)
            break;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return seconds;
}

void startup(benchmark::State &state, const char *program)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X server (run through bench/run, which starts Xvfb)");
        return;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    for (auto _ : state) {
        const double seconds = seconds_until_mapped(display, program);
        if (seconds < 0) {
            state.SkipWithError("the program showed no window");
            break;
        }
        state.SetIterationTime(seconds);
    }
    XCloseDisplay(display);
}

void startup_product(benchmark::State &state) { startup(state, PELMOMEN_EDITOR_PROGRAM); }
void startup_floor(benchmark::State &state) { startup(state, PELMOMEN_BARE_WINDOW_PROGRAM); }

void launches(benchmark::internal::Benchmark *b)
{
    b->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(startup_product)->Name("startup/product")->Apply(launches);
BENCHMARK(startup_floor)->Name("startup/floor")->Apply(launches);
