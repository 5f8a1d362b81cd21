/*
 * Spawns programs, sends them keys and times what they draw, all on one steady clock so that any
 * two times can be subtracted. Map, unmap and damage events arrive in one X queue; the waiting
 * methods take events out of it and pass each to note(), which keeps the list of shown windows
 * that focus_last_window() picks from. Call drain() before an action to be timed, or older events
 * count towards it. Apart from failure(), a Screen's methods need a working display.
 */
#include "bench/outside.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char **environ;

namespace outside {
namespace {

// The children run on the X server whatever platform this process was
// given, each with a state folder of its own, so that no recovery copy left
// by one that was killed asks the next one a question.
std::vector<std::string> child_environment(const std::string &state_dir)
{
    std::vector<std::string> env;
    for (char **entry = environ; *entry; ++entry) {
        // Inherited settings of these names are dropped because new ones are added below, and with
        // duplicates a lookup could find the old one.
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*entry, "XDG_STATE_HOME=", 15) != 0
            && std::strncmp(*entry, "XDG_CONFIG_HOME=", 16) != 0)
            env.emplace_back(*entry);
    }
    env.emplace_back("QT_QPA_PLATFORM=xcb");
    env.emplace_back("XDG_STATE_HOME=" + state_dir);
    env.emplace_back("XDG_CONFIG_HOME=" + state_dir);
    return env;
}

std::string fresh_state_dir()
{
    char pattern[] = "/tmp/pelmomen-bench-state-XXXXXX";
    const char *made = mkdtemp(pattern);
    return made ? made : "/tmp";
}

// Child windows of the root that a program maps: its windows, not its popups.
bool is_top_level_map(const XEvent &event, Window root)
{
    return event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect;
}

// The caret repaints a rectangle a character wide, when it blinks and again
// a while after a key has moved it; a key's own frame repaints whole lines.
bool is_caret(const XRectangle &area)
{
    // The limit is inclusive: damage 16 pixels wide is passed over whatever drew it, 17 counts as
    // painting.
    return area.width <= 16;
}

} // namespace

bool Process::start(const std::vector<std::string> &argv, const std::string &output_path)
{
    // An earlier child is ended first, while pid_ and state_dir_ still belong to it.
    stop();
    state_dir_ = fresh_state_dir();
    std::vector<std::string> env = child_environment(state_dir_);
    std::vector<char *> envp;
    // The pointers lead into env's own strings, so env must neither grow nor go away before the
    // spawn.
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char *> argp;
    for (std::string &arg : args)
        argp.push_back(arg.data());
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Read before the spawn, so times measured from started() include creating the process.
    started_ = Clock::now();
    const int spawned = posix_spawnp(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With 0 here, wait() and stop() do nothing after a failed start.
    if (spawned != 0)
        pid_ = 0;
    return spawned == 0;
}

int Process::wait()
{
    if (pid_ <= 0)
        return -1;
    int status = 0;
    rusage usage{};
    const pid_t ended = wait4(pid_, &status, 0, &usage);
    // Once reaped, the number may be given to another process, so a later stop() must not signal
    // it.
    pid_ = 0;
    std::error_code ignored;
    std::filesystem::remove_all(state_dir_, ignored);
    if (ended <= 0)
        return -1;
    // A child ended by a signal has no exit status and gives -1, as after the kill in stop().
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Process::stop()
{
    if (pid_ <= 0)
        return;
    // The high-water mark of its own memory, which its end would take away.
    std::FILE *status = std::fopen(("/proc/" + std::to_string(pid_) + "/status").c_str(), "r");
    if (status) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            long long kilobytes = 0;
            if (std::sscanf(line, "VmHWM: %lld kB", &kilobytes) == 1)
                peak_bytes_ = kilobytes * 1024;
        }
        std::fclose(status);
    }
    // SIGKILL cannot be caught or put off, so wait() is not held up by a program that asks
    // something before closing.
    kill(pid_, SIGKILL);
    wait();
}

Screen::Screen()
{
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        failure_ = "no X server (run through bench/run, which starts Xvfb)";
        return;
    }
    int error_base = 0;
    int major = 0, minor = 0;
    // The server assigns the extension's event numbers at run time; await_frames() adds
    // XDamageNotify to this base to recognise damage.
    if (!XDamageQueryExtension(display_, &damage_event_, &error_base)) {
        failure_ = "the X server has no DAMAGE extension";
        return;
    }
    int event_base = 0;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        failure_ = "the X server has no XTEST extension";
        return;
    }
    const Window root = DefaultRootWindow(display_);
    XSelectInput(display_, root, SubstructureNotifyMask);
    // The root's damage is all that is drawn on the screen, every window's.
    damage_ = XDamageCreate(display_, root, XDamageReportRawRectangles);
    // The round trip puts the event selection and the damage object in force before a caller can
    // start a program.
    XSync(display_, False);
}

Screen::~Screen()
{
    if (display_) {
        if (damage_)
            XDamageDestroy(display_, damage_);
        XCloseDisplay(display_);
    }
}

void Screen::note(const XEvent &event)
{
    const Window root = DefaultRootWindow(display_);
    if (is_top_level_map(event, root)) {
        shown_.push_back(event.xmap.window);
    } else if ((event.type == UnmapNotify && event.xunmap.event == root)
               || (event.type == DestroyNotify && event.xdestroywindow.event == root)) {
        const Window gone = event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window;
        // A window destroyed while mapped sends both events; the second finds nothing to erase,
        // and neither does the unmapping of a popup.
        std::erase(shown_, gone);
    }
}

void Screen::drain()
{
    // False keeps the events the round trip brings in, so that note() still sees windows that came
    // or went.
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        note(event);
    }
}

namespace {

// Waits for an event until the deadline; false when none came.
bool next_event(Display *display, Clock::time_point deadline, XEvent &event)
{
    // Xlib may already hold events it has read, for which the socket would not wake poll, so its
    // queue is checked before each wait.
    while (XPending(display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // Waits are cut to a second and the time left is worked out again: 2500 ms becomes about
        // 1000, 1000 and 500. An interrupted poll just goes round the loop.
        poll(&connection, 1, static_cast<int>(std::min<long long>(left, 1000)));
    }
    XNextEvent(display, &event);
    return true;
}

} // namespace

bool Screen::await_map(Clock::time_point deadline, Clock::time_point &at)
{
    const Window root = DefaultRootWindow(display_);
    XEvent event;
    while (next_event(display_, deadline, event)) {
        note(event);
        if (is_top_level_map(event, root)) {
            at = Clock::now();
            return true;
        }
    }
    return false;
}

bool Screen::await_frames(std::chrono::milliseconds quiet, Clock::time_point deadline, Frames &frames)
{
    frames = Frames{};
    XEvent event;
    for (;;) {
        // Until something is painted the whole deadline applies; after that each painting moves
        // the end to quiet after it, but never past the deadline.
        const Clock::time_point until = frames.count > 0 ? std::min(deadline, frames.last + quiet) : deadline;
        if (!next_event(display_, until, event))
            return frames.count > 0;
        const Clock::time_point now = Clock::now();
        note(event);
        if (event.type != damage_event_ + XDamageNotify)
            continue;
        const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
        // Skipped before last is touched, so a blinking caret cannot keep the screen from counting
        // as still.
        if (is_caret(damage.area))
            continue;
        if (frames.count == 0) {
            frames.first = now;
            // The gap is measured from the latest damage, not from the frame's start. Damage at
            // 10.0, 10.4, 11.2 and 30 ms makes two frames, as the gaps are 0.4, 0.8 and 18.8 ms;
            // first is 10.0 and last is 30.
            frames.count = 1;
        } else if (now - frames.last > std::chrono::milliseconds(1)) {
            ++frames.count;
        }
        frames.last = now;
    }
}

void Screen::focus_last_window()
{
    // Brings shown_ up to date, since requests on a window already destroyed would raise an X
    // error.
    drain();
    if (shown_.empty())
        return;
    const Window window = shown_.back();
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    XWarpPointer(display_, None, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
}

Clock::time_point Screen::key(const std::string &keysym, const std::vector<std::string> &modifiers)
{
    std::vector<KeyCode> held;
    for (const std::string &modifier : modifiers) {
        // Any name other than ctrl or alt is taken as shift.
        const char *name = modifier == "ctrl" ? "Control_L" : modifier == "alt" ? "Alt_L" : "Shift_L";
        held.push_back(XKeysymToKeycode(display_, XStringToKeysym(name)));
    }
    // A keysym is only turned into its key: "A" presses the same key as "a", and a capital needs
    // shift among the modifiers.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym.c_str()));
    for (KeyCode modifier : held)
        XTestFakeKeyEvent(display_, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(display_, *it, False, CurrentTime);
    // Sends the keys without waiting for an answer, so the time returned is that of sending, not
    // of the program's response.
    XFlush(display_);
    return Clock::now();
}

double seconds_of_run(const std::vector<std::string> &argv, long long &peak_bytes, const std::string &out_path)
{
    char counted[] = "/tmp/pelmomen-bench-peak-XXXXXX";
    const int counted_fd = mkstemp(counted);
    if (counted_fd < 0)
        return -1;
    // Only the name is needed; time(1) opens the file itself through -o, which keeps its figure
    // out of the command's output.
    close(counted_fd);
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", counted};
    timed.insert(timed.end(), argv.begin(), argv.end());
    Process process;
    if (!process.start(timed, out_path))
        return -1;
    const int status = process.wait();
    const double seconds = std::chrono::duration<double>(Clock::now() - process.started()).count();
    peak_bytes = 0;
    if (std::FILE *file = std::fopen(counted, "r")) {
        long long kilobytes = 0;
        // time(1) writes a line of its own first when the command failed.
        char line[256];
        // The last line wins: after a message that atoll reads as 0, a line "20480" gives 20480 *
        // 1024 = 20971520 bytes.
        while (std::fgets(line, sizeof line, file))
            kilobytes = std::atoll(line);
        peak_bytes = kilobytes * 1024;
        std::fclose(file);
    }
    std::remove(counted);
    // Exit statuses 0 to 2 all give the seconds; a higher one, or -1 from wait(), gives -1.
    return status < 0 || status > 2 ? -1 : seconds;
}

} // namespace outside
