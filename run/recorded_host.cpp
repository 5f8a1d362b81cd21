#include "run/recorded_host.h"

std::optional<qint64> RecordedHost::next_event() const
{
    if (hung_up_ || ended_)
        return std::nullopt;
    if (next_ < recording_.output.size())
        return recording_.output[next_].at_ms;
    return recording_.host_ended_ms;
}

void RecordedHost::deliver(qint64 now_ms, ScriptRun &run)
{
    while (next_ < recording_.output.size() && recording_.output[next_].at_ms <= now_ms)
        run.receive(recording_.output[next_++].bytes, now_ms);
    if (next_ == recording_.output.size() && recording_.host_ended_ms && *recording_.host_ended_ms <= now_ms) {
        ended_ = true;
        run.host_ended(now_ms);
    }
}
