#include "run/virtual_clock.h"

qint64 run_on_virtual_clock(ScriptRun &run, TimedHost &host, qint64 start_us)
{
    qint64 now = start_us;
    host.set_now(now);
    run.start(now);
    while (run.running()) {
        const std::optional<qint64> host_at = host.next_event();
        const std::optional<qint64> run_at = run.deadline();
        if (!host_at && !run_at)
            break; // cannot happen: every wait has its time
        if (host_at && (!run_at || *host_at <= *run_at)) {
            now = std::max(now, *host_at);
            host.set_now(now);
            host.deliver(now, run);
        } else {
            now = std::max(now, *run_at);
            host.set_now(now);
            run.wake(now);
        }
    }
    return now;
}
