#pragma once

// What the user sees, timed from outside the program: whole processes on the
// X server named by DISPLAY (bench/run starts Xvfb), their frames seen as the
// server's damage to the screen, their keys sent as the server's own.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

struct _XDisplay; // Xlib's Display
union _XEvent;    // and XEvent

namespace outside {

using Clock = std::chrono::steady_clock;

// A whole process: its start, its end and its peak memory.
class Process {
public:
    Process() = default;
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process() { stop(); }

    // Starts argv[0] (a path, or a name looked up in PATH) with the platform
    // set to xcb; false when it could not be started.
    bool start(const std::vector<std::string> &argv, const std::string &output_path = "/dev/null");
    // Waits for its end; its exit status, or -1.
    int wait();
    // Ends it and waits, its peak memory read first.
    void stop();
    Clock::time_point started() const { return started_; }
    // The peak resident memory of the process that was stopped, in bytes.
    long long peak_bytes() const { return peak_bytes_; }

private:
    pid_t pid_ = 0;
    std::string state_dir_;
    Clock::time_point started_;
    long long peak_bytes_ = 0;
};

// The screen of the X server, watched for new windows and painted frames.
class Screen {
public:
    Screen();
    ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    // Empty when it works; else why not (no display, no XDamage or XTest).
    const std::string &failure() const { return failure_; }

    // Forgets what came before.
    void drain();
    // The time a new top-level window was mapped, or false at the deadline.
    bool await_map(Clock::time_point deadline, Clock::time_point &at);
    // The frames painted until the screen stayed still for quiet: the time of
    // the first and of the last, and how many (damage that came within a
    // millisecond of the last counts as the same frame). The caret's blink,
    // a rectangle a few pixels wide, is no frame. False when nothing was
    // painted before the deadline.
    struct Frames {
        Clock::time_point first, last;
        int count = 0;
    };
    bool await_frames(std::chrono::milliseconds quiet, Clock::time_point deadline, Frames &frames);

    // The window mapped last of those still shown gets the keyboard.
    void focus_last_window();
    // A key with modifiers ("ctrl", "alt", "shift"), pressed and released.
    Clock::time_point key(const std::string &keysym, const std::vector<std::string> &modifiers = {});

private:
    // Keeps the shown top-level windows up to date.
    void note(const ::_XEvent &event);

    _XDisplay *display_ = nullptr;
    std::string failure_;
    int damage_event_ = 0;
    unsigned long damage_ = 0;
    std::vector<unsigned long> shown_; // in the order they were mapped
};

// Runs a command line to its end as a whole process with output to out_path:
// its seconds, or a negative number when it failed (exit status above 2).
// Its peak memory is counted by time(1), which runs it as a child of its
// own: a child spawned from here would count this process's memory too.
double seconds_of_run(const std::vector<std::string> &argv, long long &peak_bytes, const std::string &out_path = "/dev/null");

} // namespace outside
