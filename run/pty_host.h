#pragma once

#include "run/script_run.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

#include <sys/types.h>

// A host program on a pseudo-terminal of its own, 80 by 24, with TERM set:
// the command and its arguments are run as they are, through no shell unless
// the command is one. Hanging up closes the terminal and sends the program's
// process group a hang-up; a program still there two seconds later is
// killed. The program is always waited for: none is left behind.
class PtyHost : public QObject, public RunConnection {
    Q_OBJECT
public:
    static constexpr int columns = 80;
    static constexpr int rows = 24;
    static constexpr int grace_ms = 2000;

    explicit PtyHost(QObject *parent = nullptr);
    ~PtyHost() override;

    // Starts the command; empty when it runs, else why it could not start.
    QString start(const QStringList &command, const QString &term = QStringLiteral("xterm-256color"));

    void send(QByteArrayView bytes) override;
    void hang_up() override;

    // True from start until the terminal is closed, by either side.
    bool is_open() const { return master_ >= 0; }
    // True once the program has been waited for.
    bool is_finished() const { return finished_; }
    pid_t pid() const { return pid_; }

signals:
    void received(const QByteArray &bytes);
    // The program ended or closed its terminal; what it wrote has all been received.
    void ended();
    // The program has been waited for.
    void finished();

private:
    void read_ready();
    void write_ready();
    void close_terminal();
    void reap();

    int master_ = -1;
    pid_t pid_ = -1;
    bool finished_ = false;
    QByteArray unwritten_;
    std::unique_ptr<QSocketNotifier> reader_;
    std::unique_ptr<QSocketNotifier> writer_;
    QTimer reaper_;
    qint64 kill_at_ms_ = 0;
};
