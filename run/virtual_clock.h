#pragma once

#include "run/script_run.h"

#include <optional>

// A host whose every event has its time: a recording or a test double. The
// run goes against it on a clock that does not wait, jumping from each event
// to the next.
class TimedHost : public RunConnection {
public:
    // The time of the host's next event; none when it sends nothing more and stays.
    virtual std::optional<qint64> next_event() const = 0;
    // Hands the run the events due at now.
    virtual void deliver(qint64 now_us, ScriptRun &run) = 0;

    // The clock's time, for what the host does when it is sent something.
    qint64 now() const { return now_; }
    void set_now(qint64 now_us) { now_ = now_us; }

private:
    qint64 now_ = 0;
};

// Runs the script to its end; of a host's event and the run's deadline at the
// same time, the host's comes first. Returns the time the run ended at.
qint64 run_on_virtual_clock(ScriptRun &run, TimedHost &host, qint64 start_us = 0);
