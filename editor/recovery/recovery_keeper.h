#pragma once

#include "editor/recovery/recovery_copy.h"
#include "editor/recovery/recovery_schedule.h"

#include <QByteArray>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class RecoveryStore;

// Keeps the recovery copy of a changed script up to date: told of every
// change, it takes a snapshot when the schedule says so and writes it on a
// worker thread, so that typing never waits for the disk. A copy that cannot
// be written turns recovery off, and says so once.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<qint64()>;
    using Snapshot = std::function<void(RecoveryPieces &out)>;

    // snapshot puts the copy's bytes for the script as it is now into out,
    // as they are made; a worker writes them meanwhile.
    RecoveryKeeper(RecoveryStore &store, Snapshot snapshot, Clock clock = {}, QObject *parent = nullptr);
    ~RecoveryKeeper() override;

    void script_changed();
    // The script is saved, or the user gave it up: its copy goes.
    void script_settled();
    // While the window replaces its text (a long open), no snapshot is taken:
    // the text is half the earlier script and half the new one. A copy that
    // falls due meanwhile is written once resumed.
    void pause();
    void resume();
    // Writes the copy now if it is due and not paused (the timer calls this);
    // while the last copy is still being written, a little later.
    void write_if_due();
    // Writes the copy now, due or not.
    void write_now();
    // Waits until every write and removal handed to the worker is done.
    void finish();

    bool is_on() const { return on_; }

signals:
    void turned_off(const QString &reason);

private:
    void arm_timer();
    void write_failed(const QString &reason);

    RecoveryStore &store_;
    Snapshot snapshot_;
    Clock clock_;
    RecoverySchedule schedule_;
    QTimer timer_;
    QThreadPool worker_;
    bool on_ = true;
    bool paused_ = false;
    // Copies handed to the worker and not yet written.
    std::shared_ptr<std::atomic<int>> writing_ = std::make_shared<std::atomic<int>>(0);
};
