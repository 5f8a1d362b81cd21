#pragma once

#include "run/session_log.h"
#include "run/virtual_clock.h"

// A recorded session played back: what arrived, in order and at its time,
// whatever the run sends; the host ends where the recording says it did.
class RecordedHost : public TimedHost {
public:
    explicit RecordedHost(Recording recording) : recording_(std::move(recording)) {}

    std::optional<qint64> next_event() const override;
    void deliver(qint64 now_ms, ScriptRun &run) override;
    void send(QByteArrayView) override {}
    void hang_up() override { hung_up_ = true; }

private:
    Recording recording_;
    qsizetype next_ = 0;
    bool ended_ = false;
    bool hung_up_ = false;
};
