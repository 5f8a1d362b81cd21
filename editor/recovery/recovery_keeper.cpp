#include "editor/recovery/recovery_keeper.h"

#include "editor/recovery/piece_queue.h"
#include "editor/recovery/recovery_store.h"

#include <QElapsedTimer>
#include <QMetaObject>

namespace {
// The bytes of a copy that wait for the worker at most: a few of the body's
// pieces, however long the script.
constexpr qsizetype queued_bytes = 4 * 1024 * 1024;

// A copy due while the last one is still being written waits this long at a
// time, so that the window's thread never waits for the disk.
constexpr int busy_retry_ms = 250;

qint64 steady_now()
{
    // Counts from the first call on and does not follow changes of the wall clock.
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}
} // namespace

RecoveryKeeper::RecoveryKeeper(RecoveryStore &store, Snapshot snapshot, Clock clock, QObject *parent)
    : QObject(parent), store_(store), snapshot_(std::move(snapshot)), clock_(clock ? std::move(clock) : Clock(steady_now))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::write_if_due);
    // One thread, so writes and removals reach the disk in the order given.
    worker_.setMaxThreadCount(1);
}

RecoveryKeeper::~RecoveryKeeper()
{
    // Queued tasks use the store and this object, so they must end before the members go.
    worker_.waitForDone();
}

void RecoveryKeeper::script_changed()
{
    if (!on_)
        return;
    schedule_.changed(clock_());
    arm_timer();
}

void RecoveryKeeper::script_settled()
{
    schedule_.covered();
    timer_.stop();
    RecoveryStore *store = &store_;
    // Queued behind earlier writes, so a write still waiting cannot bring the copy back after its
    // removal.
    worker_.start([store] { store->remove_own(); });
}

void RecoveryKeeper::arm_timer()
{
    const std::optional<qint64> due = schedule_.due_at();
    if (!due) {
        timer_.stop();
        return;
    }
    // A due time already past gives zero: the timer then fires on the next turn of the event loop.
    timer_.start(static_cast<int>(std::max<qint64>(0, *due - clock_())));
}

void RecoveryKeeper::pause()
{
    paused_ = true;
}

void RecoveryKeeper::resume()
{
    paused_ = false;
    if (on_)
        arm_timer();
}

void RecoveryKeeper::write_if_due()
{
    if (!on_ || paused_)
        return;
    if (!schedule_.is_due(clock_())) {
        arm_timer();
        return;
    }
    if (*writing_ > 0) {
        timer_.start(busy_retry_ms);
        return;
    }
    write_now();
}

void RecoveryKeeper::write_now()
{
    if (!on_)
        return;
    schedule_.covered();
    timer_.stop();
    RecoveryStore *store = &store_;
    const auto pieces = std::make_shared<PieceQueue>(queued_bytes);
    ++*writing_;
    worker_.start([this, store, pieces, writing = writing_] {
        if (std::optional<QString> error = store->write(*pieces))
            QMetaObject::invokeMethod(this, [this, reason = *error] { write_failed(reason); }, Qt::QueuedConnection);
        --*writing;
    });
    snapshot_(*pieces);
    pieces->close();
}

void RecoveryKeeper::write_failed(const QString &reason)
{
    // Several queued writes may fail; only the first one reports.
    if (!on_)
        return;
    on_ = false;
    timer_.stop();
    emit turned_off(reason);
}

void RecoveryKeeper::finish()
{
    worker_.waitForDone();
}
