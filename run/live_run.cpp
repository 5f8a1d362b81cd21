/*
 * Joins a script run to a host and the clock. Host bytes, the host's end, the timer and a stop
 * each enter the run with the current time, and settle follows to set the next wake-up or report
 * the end once.
 */
#include "run/live_run.h"

LiveRun::LiveRun(RunProgram program, PtyHost &host, bool double_byte, QObject *parent)
    : QObject(parent), host_(host),
      run_(std::move(program), *this, double_byte, [this](const RunEvent &event) { emit step(event); })
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        run_.wake(now());
        settle();
    });
    connect(&host_, &PtyHost::received, this, [this](const QByteArray &bytes) {
        emit received(bytes);
        run_.receive(bytes, now());
        settle();
    });
    connect(&host_, &PtyHost::ended, this, [this] {
        run_.host_ended(now());
        settle();
    });
}

void LiveRun::start()
{
    clock_.start();
    run_.start(0);
    settle();
}

void LiveRun::stop()
{
    run_.stop(now());
    settle();
}

void LiveRun::send(QByteArrayView bytes)
{
    host_.send(bytes);
    emit sent(bytes.toByteArray());
}

void LiveRun::hang_up()
{
    host_.hang_up();
}

void LiveRun::settle()
{
    if (!run_.running()) {
        timer_.stop();
        // Host output can bring settle here again after the end; the flag is set before the
        // signal, so ended is emitted once.
        if (!ended_) {
            ended_ = true;
            if (run_.outcome() != ScriptRun::Outcome::procedure_ended)
                host_.hang_up();
            emit ended(run_.outcome());
        }
        return;
    }
    // Microseconds are rounded up to milliseconds, so 1500 left waits 2 and does not wake early. A
    // deadline already past gives 0; one over a day away wakes after a day and is set again.
    if (const std::optional<qint64> deadline = run_.deadline())
        timer_.start(int(std::clamp<qint64>((*deadline - now() + 999) / 1000, 0, 24 * 3600 * 1000)));
    else
        timer_.stop();
}
