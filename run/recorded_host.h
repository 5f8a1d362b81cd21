#pragma once

#include "run/session_log.h"
#include "run/virtual_clock.h"

#include <functional>

// A recorded session played back: what arrived, in order and at its time,
// whatever the run sends; the host ends where the recording says it did.
// What it is sent goes nowhere but to on_input.
class RecordedHost : public TimedHost {
public:
    explicit RecordedHost(Recording recording) : recording_(std::move(recording)) {}

    // Told each piece as it is played, before the run gets it.
    std::function<void(qint64 at_us, const QByteArray &bytes)> on_output;
    // Told what the run sends, and that the host ended, after the run was told.
    std::function<void(qint64 at_us, QByteArrayView bytes)> on_input;
    std::function<void(qint64 at_us)> on_ended;

    std::optional<qint64> next_event() const override;
    void deliver(qint64 now_us, ScriptRun &run) override;
    void send(QByteArrayView bytes) override;
    void hang_up() override { hung_up_ = true; }

private:
    Recording recording_;
    qsizetype next_ = 0;
    bool ended_ = false;
    bool hung_up_ = false;
};
