#include "run/recorded_host.h"

std::optional<qint64> RecordedHost::next_event() const
{
    if (hung_up_ || ended_)
        return std::nullopt;
    if (next_ < recording_.output.size())
        return recording_.output[next_].at_us;
    return recording_.host_ended_us;
}

void RecordedHost::deliver(qint64 now_us, ScriptRun &run)
{
    // One piece at a time, as it came: the run may act between two pieces of the same time.
    if (next_ < recording_.output.size() && recording_.output[next_].at_us <= now_us) {
        const QByteArray &bytes = recording_.output[next_++].bytes;
        if (on_output)
            on_output(now_us, bytes);
        run.receive(bytes, now_us);
        return;
    }
    if (next_ == recording_.output.size() && recording_.host_ended_us && *recording_.host_ended_us <= now_us) {
        ended_ = true;
        run.host_ended(now_us);
        if (on_ended)
            on_ended(now_us);
    }
}

void RecordedHost::send(QByteArrayView bytes)
{
    if (on_input)
        on_input(now(), bytes);
}
