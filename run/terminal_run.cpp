/*
 * Runs a script in the terminal against a live host or a recording, with the host's text on
 * standard output and the steps on standard error. run_in_terminal checks the paths, reads the
 * recording, opens the log, calls replay or live, and closes the log last. replay drives a
 * ScriptRun on a virtual clock; live joins LiveRun and PtyHost by signals in an event loop. When
 * the procedure ends with the host still open, live passes the user's keys on to it. Signal
 * handlers reach that loop through signal_pipe.
 */
#include "run/terminal_run.h"

#include "common/file_names.h"
#include "run/host_command.h"
#include "run/live_run.h"
#include "run/recorded_host.h"
#include "run/run_bytes.h"
#include "run/run_messages.h"
#include "run/session_log.h"
#include "run/shown_steps.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QSocketNotifier>

#include <csignal>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr char hand_back_key = 0x1d; // Ctrl+]

// A write may take fewer bytes than it was given: of 10 bytes with 4 taken, the loop goes on with
// the last 6. An interrupted write took nothing and is tried again.
void write_all(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t put = ::write(fd, bytes.data(), std::size_t(bytes.size()));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return; // a closed stream: the run goes on without it
        bytes = bytes.sliced(put);
    }
}

// A file's name keeps the bytes it was given, as the other modes print it.
void write_text(int fd, const QString &text)
{
    write_all(fd, file_names::to_bytes(text));
}

// The user's terminal, raw while the session is handed over, and given back
// as it was.
class RawTerminal {
public:
    // tcgetattr fails when standard input is no terminal; active_ then stays false and the
    // destructor changes nothing. Raw mode also turns off the signal keys, so Ctrl+C reaches the
    // host as a byte during the hand-over.
    RawTerminal()
    {
        if (::tcgetattr(STDIN_FILENO, &saved_) != 0)
            return;
        termios raw = saved_;
        ::cfmakeraw(&raw);
        active_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    }
    ~RawTerminal()
    {
        if (active_)
            ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }

private:
    termios saved_{};
    bool active_ = false;
};

// Ctrl+C and a terminate request stop the run, which then hangs up and
// waits for the host as at any other end.
int signal_pipe[2] = {-1, -1};

// A handler may call just a few functions, and write is one of them. The byte's value does not
// matter; its arrival wakes the notifier in live.
void on_signal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signal_pipe[1], &byte, 1);
}

// Each step shown goes to standard error and into the log as a marker.
class Steps {
public:
    Steps(const RunProgram &program, SessionLog *log) : program_(program), log_(log) {}
    void operator()(const RunEvent &event)
    {
        const ShownSteps::Shown shown = shown_.take(event);
        // The steps left out are told first, at the time of the last of them, so that times in the
        // log stay in the order of the run.
        if (shown.left_out > 0)
            tell(shown.last_left_out.at_us, run_messages::left_out_line(shown.left_out, shown.last_left_out, program_));
        if (shown.shown)
            tell(event.at_us, run_messages::step_line(event, program_));
    }

private:
    void tell(qint64 at_us, const QString &line) const
    {
        write_text(STDERR_FILENO, line);
        if (log_ != nullptr)
            log_->marker(at_us, line.chopped(1));
    }

    const RunProgram &program_;
    SessionLog *log_;
    ShownSteps shown_;
};

int replay(const TerminalRun &request, const Recording &recording, SessionLog *log)
{
    RecordedHost host(recording);
    HostTextDecoder text(request.options.encoding);
    // The callbacks are set before the run starts, as the output arrives while
    // run_on_virtual_clock is at work. The log gets the raw bytes and decodes them itself.
    host.on_output = [&](qint64 at_us, const QByteArray &bytes) {
        write_text(STDOUT_FILENO, text(bytes));
        if (log != nullptr)
            log->output(at_us, bytes);
    };
    if (log != nullptr) {
        host.on_input = [log](qint64 at_us, QByteArrayView bytes) { log->input(at_us, bytes); };
        host.on_ended = [log](qint64 at_us) { log->marker(at_us, QString::fromLatin1(host_ended_marker)); };
    }
    Steps steps(request.program, log);
    ScriptRun run(request.program, host, request.options.encoding == RunEncoding::cp932,
                  [&steps](const RunEvent &event) { steps(event); });
    run_on_virtual_clock(run, host);
    return exit_status_of(run.outcome());
}

// Device and inode are compared, so a link or another spelling of the path counts as the same
// file. A path that does not exist yet matches nothing, which lets a new log through.
bool same_file(const QString &one, const QString &other)
{
    struct stat a {};
    struct stat b {};
    return ::stat(file_names::to_bytes(one).constData(), &a) == 0 && ::stat(file_names::to_bytes(other).constData(), &b) == 0
        && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The recording, read whole; nothing, with the reason told, when it cannot
// be read or is the log, which would be written over it.
std::optional<Recording> recording_to_replay(const TerminalRun &request)
{
    if (!request.log_path.isEmpty() && same_file(request.log_path, request.replay_path)) {
        write_text(STDERR_FILENO, run_messages::log_is_the_recording(request.log_path));
        return std::nullopt;
    }
    RecordingRead read = read_recording(request.replay_path, request.options.encoding);
    if (!read.ok) {
        // bad_line is 1-based: above 0 the file was read but is no recording, at 0 the system
        // refused it and error says why.
        write_text(STDERR_FILENO, read.bad_line > 0 ? run_messages::not_a_recording(request.replay_path, read.bad_line)
                                                    : run_messages::cannot_read_recording(request.replay_path, read.error));
        return std::nullopt;
    }
    return std::move(read.recording);
}

// The user's own TERM is passed on when standard output is a terminal, which will then draw what
// the host sends. Through a pipe, or with TERM empty or "dumb", the host is told xterm-256color.
QString terminal_type()
{
    const QByteArray term = qgetenv("TERM");
    if (::isatty(STDOUT_FILENO) && !term.isEmpty() && term != "dumb")
        return QString::fromLocal8Bit(term);
    return QStringLiteral("xterm-256color");
}

// Declared after host, run is destroyed before the host it works on. The loop ends when the script
// has ended and the host has finished, in whichever order.
int live(const TerminalRun &request, SessionLog *log, const QString &term)
{
    PtyHost host;
    const QString failure = host.start(request.command, term);
    if (!failure.isEmpty()) {
        write_text(STDERR_FILENO, run_messages::told(run_messages::cannot_start(request.command.value(0), failure)));
        return 2;
    }
    QEventLoop loop;
    LiveRun run(request.program, host, request.options.encoding == RunEncoding::cp932);
    HostTextDecoder text(request.options.encoding);
    Steps steps(request.program, log);
    QObject::connect(&run, &LiveRun::step, &run, [&steps](const RunEvent &event) { steps(event); });
    QObject::connect(&run, &LiveRun::received, &run, [&](const QByteArray &bytes) {
        write_text(STDOUT_FILENO, text(bytes));
        if (log != nullptr)
            log->output(run.now(), bytes);
    });
    QObject::connect(&run, &LiveRun::sent, &run, [&](const QByteArray &bytes) {
        if (log != nullptr)
            log->input(run.now(), bytes);
    });

    std::optional<RawTerminal> raw;
    std::unique_ptr<QSocketNotifier> keys;
    QObject::connect(&run, &LiveRun::ended, &run, [&](ScriptRun::Outcome outcome) {
        if (outcome != ScriptRun::Outcome::procedure_ended || !host.is_open())
            return;
        // Without a terminal nobody can take the session over, so the host is hung up, which lets
        // the loop come to its end.
        if (!::isatty(STDIN_FILENO)) {
            host.hang_up();
            return;
        }
        // Told before raw mode, in which a line break no longer returns to the first column.
        write_text(STDERR_FILENO, run_messages::handed_over());
        raw.emplace();
        keys = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(keys.get(), &QSocketNotifier::activated, &run, [&] {
            char buffer[4096];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) {
                // At the end of input the descriptor stays readable, and an enabled notifier would
                // fire again and again.
                keys->setEnabled(false);
                host.hang_up();
                return;
            }
            QByteArrayView typed(buffer, got);
            const qsizetype back = typed.indexOf(hand_back_key);
            // What was typed before Ctrl+] still goes to the host and the rest is dropped: of
            // "ab", Ctrl+], "cd", back is 2 and "ab" is sent.
            const QByteArrayView to_host = back < 0 ? typed : typed.first(back);
            host.send(to_host);
            if (log != nullptr)
                log->input(run.now(), to_host);
            if (back >= 0) {
                keys->setEnabled(false);
                host.hang_up();
            }
        });
    });
    QObject::connect(&host, &PtyHost::ended, &run, [&] {
        if (log != nullptr)
            log->marker(run.now(), QString::fromLatin1(host_ended_marker));
    });
    // Each of these two handlers checks the other's condition, so the later of the two events
    // quits the loop.
    QObject::connect(&host, &PtyHost::finished, &loop, [&] {
        if (!run.run().running())
            loop.quit();
    });
    // Queued, because a run that ends inside start() would call quit before exec, where it has no
    // effect.
    QObject::connect(&run, &LiveRun::ended, &loop, [&] {
        if (host.is_finished())
            loop.quit();
    }, Qt::QueuedConnection);

    QSocketNotifier interrupted(signal_pipe[0], QSocketNotifier::Read);
    QObject::connect(&interrupted, &QSocketNotifier::activated, &run, [&] {
        char byte;
        // The byte must be taken out, or the notifier would fire again at once. The first signal
        // stops a running script; one that comes after the script's end hangs up the host.
        [[maybe_unused]] const auto got = ::read(signal_pipe[0], &byte, 1);
        if (run.run().running())
            run.stop();
        else
            host.hang_up();
    });

    run.start();
    loop.exec();
    // The notifier goes before the terminal is given back, and the message comes after, when line
    // breaks work as usual. raw is empty once reset, so whether it was in use is noted first.
    keys.reset();
    const bool was_handed_over = raw.has_value();
    raw.reset();
    if (was_handed_over)
        write_text(STDERR_FILENO, run_messages::told(run_messages::hung_up()));
    return exit_status_of(run.run().outcome());
}

} // namespace

int run_in_terminal(const TerminalRun &request)
{
    std::optional<QCoreApplication> application;
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does;
    // hence static.
    static int argc = 1;
    static char name[] = "pelmomen";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        application.emplace(argc, argv);

    // The pair is made before the handlers that write to it are set. Non-blocking, so that a full
    // buffer cannot hold up a handler; close-on-exec, so that the host's program does not inherit
    // it.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signal_pipe) == 0) {
        std::signal(SIGINT, on_signal);
        std::signal(SIGTERM, on_signal);
    }
    // With SIGPIPE ignored, writing to a closed pipe fails in write_all instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // The script was read before the run; its file is the user's work all the same.
    if (!request.log_path.isEmpty() && same_file(request.log_path, request.script_path)) {
        write_text(STDERR_FILENO, run_messages::log_is_the_script(request.log_path));
        return 2;
    }
    // The recording is read whole before the log is opened.
    std::optional<Recording> recording;
    if (!request.replay_path.isEmpty() && !(recording = recording_to_replay(request)))
        return 2;

    // A replay writes a fixed TERM in its log, whatever terminal it is run in.
    const QString term = recording ? QStringLiteral("xterm-256color") : terminal_type();
    std::optional<SessionLog> log;
    if (!request.log_path.isEmpty()) {
        log.emplace(request.options.encoding);
        // A replay's log names the host the recording was made with.
        const QString host = recording ? recording->command : join_host_command(request.command);
        const QString failure = log->open(request.log_path, host, request.program.name, term, QDateTime::currentSecsSinceEpoch());
        if (!failure.isEmpty()) {
            write_text(STDERR_FILENO, run_messages::cannot_write_log(request.log_path, failure));
            return 2;
        }
    }
    SessionLog *const log_or_none = log ? &*log : nullptr;
    const int status = recording ? replay(request, *recording, log_or_none) : live(request, log_or_none, term);
    if (log) {
        const QString failure = log->close();
        if (!failure.isEmpty()) {
            write_text(STDERR_FILENO, run_messages::cannot_write_log(request.log_path, failure));
            // A log that could not be finished turns a status of 0 into 2, but a status that
            // already tells of a stop, such as 1 or 130, is kept.
            return status == 0 ? 2 : status;
        }
    }
    return status;
}
