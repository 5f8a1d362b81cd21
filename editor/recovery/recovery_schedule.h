#pragma once

#include <QtGlobal>

#include <optional>

// When the recovery copy of a changed script is due: after a short quiet
// spell, and at the latest a fixed time after the first change it lacks, so
// that a user who never pauses is covered too. Times are milliseconds on any
// steady clock.
class RecoverySchedule {
public:
    static constexpr qint64 quiet_ms = 2000;
    static constexpr qint64 longest_wait_ms = 30000;

    // The script changed at now.
    void changed(qint64 now);
    // A copy of everything changed so far was written (or the script was saved).
    void covered();

    // When the next copy is due; nothing while every change is covered.
    std::optional<qint64> due_at() const;
    bool is_due(qint64 now) const;

private:
    std::optional<qint64> first_uncovered_;
    qint64 last_change_ = 0;
};
