#pragma once

#include "run/receive_buffer.h"
#include "run/run_event.h"
#include "run/run_program.h"

#include <QByteArrayView>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>

// What a run needs of its host: to send it bytes and to hang up.
class RunConnection {
public:
    virtual ~RunConnection() = default;
    virtual void send(QByteArrayView bytes) = 0;
    virtual void hang_up() = 0;
};

// The run of one script, line by line, as a state machine: it is told what
// the host sent, that the host ended, and the time; it says when it next
// wants to be woken (deadline) and reports each step. Times are in
// microseconds, so that a recording keeps the order of what happened. Whoever drives it owns
// the clock, so the same run goes against a pseudo-terminal in real time and
// against a recording or a test double on a clock that does not wait.
class ScriptRun {
public:
    enum class Outcome {
        running,
        finished,        // its last line was run
        procedure_ended, // E:
        hung_up,         // O:
        host_ended,      // the host ended the connection first
        loop_stopped,    // lines ran in a loop without waiting, sending or receiving
        stopped,         // by the user
    };

    // A loop of lines that neither wait, send nor receive is stopped after this many.
    static constexpr qsizetype loop_limit = 10000;

    ScriptRun(RunProgram program, RunConnection &connection, bool double_byte,
              std::function<void(const RunEvent &)> report);

    void start(qint64 now_us);
    void receive(const QByteArray &bytes, qint64 now_us);
    void host_ended(qint64 now_us);
    // Called at or after the deadline.
    void wake(qint64 now_us);
    void stop(qint64 now_us);

    // When the run wants to be woken; none while it waits only for the host, or has ended.
    std::optional<qint64> deadline() const;
    Outcome outcome() const { return outcome_; }
    bool running() const { return outcome_ == Outcome::running; }
    // The index of the line being run, or -1.
    qsizetype current_line() const { return running() ? current_ : -1; }
    const RunProgram &program() const { return program_; }

private:
    enum class State { idle, ready, receiving, pausing, ended };

    void run_lines(qint64 now);
    // Runs one line; false when the run now waits or has ended.
    bool run_line(qint64 now);
    bool try_match(qint64 now);
    void jump_to(qsizetype label_line);
    void end(Outcome outcome, qint64 now);
    // The host ended while the line ran.
    void end_with_host_gone(qint64 now);
    void report(RunEvent event, qint64 now);
    void made_progress();

    RunProgram program_;
    RunConnection &connection_;
    ReceiveBuffer buffer_;
    std::function<void(const RunEvent &)> report_;
    State state_ = State::idle;
    Outcome outcome_ = Outcome::running;
    qsizetype next_ = 0;    // the next line to run
    qsizetype current_ = 0; // the line running or waiting
    qint64 started_ = 0;    // of the run
    qint64 wait_started_ = 0;
    qint64 deadline_ = 0;
    QList<QByteArray> awaited_;
    bool host_gone_ = false;
    // Lines run since the last that waited, sent or received, counted from a jump.
    bool jumped_ = false;
    qsizetype idle_lines_ = 0;
    qsizetype last_jump_ = 0; // the line of the last jump
    QSet<qsizetype> idle_loop_;
};

// The exit status of a finished run on the command line: 0 when the script
// ended, 1 when it was stopped as a loop, 3 when the host ended first, 130
// when the user stopped it (Ctrl+C).
int exit_status_of(ScriptRun::Outcome outcome);
