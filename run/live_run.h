#pragma once

#include "run/pty_host.h"
#include "run/script_run.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// A run in real time against a host on a pseudo-terminal: the host's output
// and its end go to the run as they come, and a timer wakes it at its
// deadlines. At every end but E: the host is hung up on; after E: it stays
// open for the user, and what it sends is still passed on.
class LiveRun : public QObject, private RunConnection {
    Q_OBJECT
public:
    LiveRun(RunProgram program, PtyHost &host, bool double_byte, QObject *parent = nullptr);

    void start();
    void stop();

    const ScriptRun &run() const { return run_; }
    // Microseconds since the run started.
    qint64 now() const { return clock_.nsecsElapsed() / 1000; }

signals:
    void step(const RunEvent &event);
    void received(const QByteArray &bytes);
    void sent(const QByteArray &bytes);
    void ended(ScriptRun::Outcome outcome);

private:
    void send(QByteArrayView bytes) override;
    void hang_up() override;
    void settle();

    PtyHost &host_;
    ScriptRun run_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool ended_ = false;
};
