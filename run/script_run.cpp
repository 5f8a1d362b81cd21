/*
 * Runs a script as a state machine driven from outside by start, receive, host_ended, wake and
 * stop, each given the time. run_lines takes line after line through run_line until one has to
 * wait, has sent something or ends the run; a match or a passed deadline then sets next_ and calls
 * run_lines again. Jumps start a count of idle lines and made_progress clears it, which is how an
 * endless loop is told from a retry. Steps are reported before the run is marked as ended.
 */
#include "run/script_run.h"

#include <algorithm>

// The connection is kept by reference and has to outlive the run. report may be empty; the steps
// then go untold.
ScriptRun::ScriptRun(RunProgram program, RunConnection &connection, bool double_byte,
                     std::function<void(const RunEvent &)> report)
    : program_(std::move(program)), connection_(connection), buffer_(double_byte), report_(std::move(report))
{
}

void ScriptRun::start(qint64 now_us)
{
    if (state_ != State::idle)
        return;
    // Set before any line runs, since the time of each event is counted from it.
    started_ = now_us;
    run_lines(now_us);
}

// Bytes are kept in every state but ended, also during a pause or before the start, but they are
// matched only while an R or J waits. What came earlier is tried when the next such line begins.
void ScriptRun::receive(const QByteArray &bytes, qint64 now_us)
{
    if (state_ == State::ended)
        return;
    buffer_.append(bytes);
    if (state_ == State::receiving && try_match(now_us))
        run_lines(now_us);
}

void ScriptRun::host_ended(qint64 now_us)
{
    if (state_ == State::ended || host_gone_)
        return;
    // Remembered even when the run is between lines, so that run_line can end it at the next line
    // that needs the host.
    host_gone_ = true;
    // A run about to take its next line goes on: it may end by itself.
    if (state_ == State::receiving || state_ == State::pausing)
        end_with_host_gone(now_us);
}

// A call before the deadline does nothing while receiving or pausing, so waking too early does no
// harm; a ready run goes on at once.
void ScriptRun::wake(qint64 now_us)
{
    switch (state_) {
    case State::ready:
        run_lines(now_us);
        break;
    case State::receiving:
        if (now_us >= deadline_) {
            const RunLine &line = program_.lines[current_];
            RunEvent event;
            event.kind = RunEvent::Kind::timed_out;
            event.line = current_;
            event.seconds = line.seconds;
            event.elapsed_us = now_us - wait_started_;
            // The next line is the default; jump_to replaces it below if an R names a label. A J
            // that times out always goes on here.
            next_ = current_ + 1;
            if (line.letter == u'R' && !line.jumps.isEmpty()) {
                event.label = line.jumps[0].label;
                event.target = line.jumps[0].line;
            }
            // A loop that waits its seconds for a prompt is a retry, not a runaway.
            if (line.seconds > 0)
                made_progress();
            report(event, now_us);
            if (event.target >= 0)
                jump_to(event.target);
            run_lines(now_us);
        }
        break;
    case State::pausing:
        if (now_us >= deadline_) {
            // Only a pause that has run its time counts as progress.
            made_progress();
            next_ = current_ + 1;
            run_lines(now_us);
        }
        break;
    case State::idle:
    case State::ended:
        break;
    }
}

void ScriptRun::stop(qint64 now_us)
{
    if (state_ == State::ended)
        return;
    RunEvent event;
    event.kind = RunEvent::Kind::stopped;
    event.line = current_;
    report(event, now_us);
    end(Outcome::stopped, now_us);
}

// In the ready state this is the time of the last send, so the run is due at once.
std::optional<qint64> ScriptRun::deadline() const
{
    switch (state_) {
    case State::ready:
    case State::receiving:
    case State::pausing:
        return deadline_;
    case State::idle:
    case State::ended:
        break;
    }
    return std::nullopt;
}

void ScriptRun::run_lines(qint64 now)
{
    state_ = State::ready;
    while (run_line(now)) {
    }
}

// Goes on below the label, so a label at index 4 makes 5 the next line. The label's line is never
// run on this path and is added here so that a loop report still names it.
void ScriptRun::jump_to(qsizetype label_line)
{
    next_ = label_line + 1;
    jumped_ = true;
    last_jump_ = current_;
    idle_loop_.insert(label_line);
}

// Counting begins again only at the next jump, so a long script that never jumps cannot reach the
// loop limit.
void ScriptRun::made_progress()
{
    jumped_ = false;
    idle_lines_ = 0;
    idle_loop_.clear();
}

bool ScriptRun::try_match(qint64 now)
{
    // awaited_ has the order of the line's strings, so the index found also picks the J's text and
    // jump: a result of 1 takes strings[1] and jumps[1].
    const qsizetype matched = buffer_.take_first_match(awaited_);
    if (matched < 0)
        return false;
    const RunLine &line = program_.lines[current_];
    RunEvent event;
    event.kind = RunEvent::Kind::received;
    event.line = current_;
    event.elapsed_us = now - wait_started_;
    next_ = current_ + 1;
    if (line.letter == u'J') {
        event.matched = matched;
        event.strings = {line.strings[matched].text};
        event.label = line.jumps[matched].label;
        event.target = line.jumps[matched].line;
    }
    made_progress();
    report(event, now);
    if (event.target >= 0)
        jump_to(event.target);
    return true;
}

bool ScriptRun::run_line(qint64 now)
{
    if (state_ == State::ended)
        return false;
    // With an empty program the event's line is -1.
    if (next_ >= program_.lines.size()) {
        RunEvent event;
        event.kind = RunEvent::Kind::finished;
        event.line = program_.lines.size() - 1;
        report(event, now);
        end(Outcome::finished, now);
        return false;
    }
    current_ = next_;
    const RunLine &line = program_.lines[current_];
    if (jumped_) {
        idle_loop_.insert(current_);
        // The line that passes the limit is not run. With a comment and an L going round below a
        // label, two lines count each time: after 5000 rounds the comment is number 10001 and the
        // run stops there.
        if (++idle_lines_ > loop_limit) {
            RunEvent event;
            event.kind = RunEvent::Kind::loop_stopped;
            event.line = last_jump_;
            event.loop = QList<qsizetype>(idle_loop_.begin(), idle_loop_.end());
            // A QSet has no order of its own; sorting puts the lines in script order.
            std::sort(event.loop.begin(), event.loop.end());
            report(event, now);
            end(Outcome::loop_stopped, now);
            return false;
        }
    }
    const char16_t letter = line.letter.unicode();
    const bool needs_host = letter == u'S' || letter == u'R' || letter == u'J' || letter == u'W' || letter == u'P';
    // R and J are let through, as text that came before the host ended may still answer them.
    // Lines that need no host go on too, so the script can reach its own end.
    if (host_gone_ && needs_host && !(letter == u'R' || letter == u'J')) {
        end_with_host_gone(now);
        return false;
    }
    RunEvent event;
    event.line = current_;
    event.seconds = line.seconds;
    switch (letter) {
    case u'S': {
        event.kind = RunEvent::Kind::sending;
        event.strings = {line.strings[0].text};
        next_ = current_ + 1;
        const QByteArray &bytes = line.strings[0].bytes;
        // An empty string sends nothing and is no progress, so a loop of such lines still meets
        // the limit.
        if (!bytes.isEmpty())
            made_progress();
        report(event, now);
        if (bytes.isEmpty())
            return true;
        connection_.send(bytes);
        // The driver takes what arrived before the next line: a loop that
        // only sends still lets the user stop it.
        state_ = State::ready;
        // Due at once: the next wake finds the run ready and goes on at next_.
        deadline_ = now;
        return false;
    }
    case u'R':
    case u'J': {
        event.kind = RunEvent::Kind::waiting;
        awaited_.clear();
        for (const RunString &string : line.strings) {
            event.strings.append(string.text);
            awaited_.append(string.bytes);
        }
        report(event, now);
        wait_started_ = now;
        // Widened before multiplying: 3600 seconds are 3600000000 microseconds, more than an int
        // holds.
        deadline_ = now + qint64(line.seconds) * 1000000;
        state_ = State::receiving;
        buffer_.start_wait();
        // Text already in the buffer can end the wait here with an elapsed time of 0, which is why
        // wait_started_ and awaited_ are set first.
        if (try_match(now))
            return true;
        // Nothing more can arrive, so waiting for the deadline would be pointless.
        if (host_gone_)
            end_with_host_gone(now);
        return false;
    }
    case u'W':
    case u'P':
        event.kind = letter == u'W' ? RunEvent::Kind::pausing : RunEvent::Kind::showing;
        if (letter == u'P')
            event.strings = {line.strings[0].text};
        report(event, now);
        if (line.seconds == 0) { // no wait, and so no progress either
            next_ = current_ + 1;
            return true;
        }
        wait_started_ = now;
        deadline_ = now + qint64(line.seconds) * 1000000;
        state_ = State::pausing;
        return false;
    case u'L':
        event.kind = RunEvent::Kind::jumping;
        event.label = line.jumps[0].label;
        event.target = line.jumps[0].line;
        report(event, now);
        jump_to(event.target);
        return true;
    case u'O':
        event.kind = RunEvent::Kind::hanging_up;
        report(event, now);
        connection_.hang_up();
        end(Outcome::hung_up, now);
        return false;
    case u'E':
        event.kind = RunEvent::Kind::procedure_ended;
        report(event, now);
        end(Outcome::procedure_ended, now);
        return false;
    default: // labels, comments, the name and empty lines do nothing
        next_ = current_ + 1;
        return true;
    }
}

void ScriptRun::end_with_host_gone(qint64 now)
{
    RunEvent event;
    event.kind = RunEvent::Kind::host_ended;
    event.line = current_;
    report(event, now);
    end(Outcome::host_ended, now);
}

void ScriptRun::end(Outcome outcome, qint64)
{
    state_ = State::ended;
    outcome_ = outcome;
}

void ScriptRun::report(RunEvent event, qint64 now)
{
    // A run started at 5000000 reports a step at 7500000 as 2500000. The step is idle only if a
    // line has been counted since a jump without progress.
    event.at_us = now - started_;
    event.idle = jumped_ && idle_lines_ > 0;
    if (report_)
        report_(event);
}

int exit_status_of(ScriptRun::Outcome outcome)
{
    switch (outcome) {
    case ScriptRun::Outcome::loop_stopped: return 1;
    case ScriptRun::Outcome::host_ended: return 3;
    case ScriptRun::Outcome::stopped: return 130; // as a shell reports a Ctrl+C
    // Takes in the three ordinary ends, but also a run still going, so ask only after the end.
    default: return 0;
    }
}
