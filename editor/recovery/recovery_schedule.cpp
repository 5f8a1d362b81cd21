/*
 * Works out when a copy is due from two times: the first change not yet covered and the latest
 * one.
 */
#include "editor/recovery/recovery_schedule.h"

#include <algorithm>

void RecoverySchedule::changed(qint64 now)
{
    if (!first_uncovered_)
        first_uncovered_ = now;
    last_change_ = now;
}

void RecoverySchedule::covered()
{
    first_uncovered_.reset();
}

std::optional<qint64> RecoverySchedule::due_at() const
{
    if (!first_uncovered_)
        return std::nullopt;
    // With a first change at 0 and the latest at 29000, quiet would end at 31000, so the longest
    // wait wins with 30000.
    return std::min(last_change_ + quiet_ms, *first_uncovered_ + longest_wait_ms);
}

bool RecoverySchedule::is_due(qint64 now) const
{
    const std::optional<qint64> at = due_at();
    return at && now >= *at;
}
