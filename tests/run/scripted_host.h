#pragma once

#include "run/virtual_clock.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A host played from a plan, on the test clock. The plan is pieces split at
// "|": "T>bytes" sends the bytes at T ms, "T!" ends the connection at T ms,
// "?sent=>reply" sends the reply 10 ms after bytes holding `sent` arrive.
class ScriptedHost : public TimedHost {
public:
    explicit ScriptedHost(const QByteArray &plan);

    std::optional<qint64> next_event() const override;
    void deliver(qint64 now_us, ScriptRun &run) override;
    void send(QByteArrayView bytes) override;
    void hang_up() override;

    // What the run sent, each piece as "T:bytes", joined by "|"; and when it hung up (-1: never).
    QByteArray sent() const { return sent_.join('|'); }
    qint64 hung_up_at() const { return hung_up_at_; }

private:
    struct Output {
        qint64 at;
        QByteArray bytes; // empty with ends: the connection ends
        bool ends = false;
    };
    struct Reply {
        QByteArray when;
        QByteArray reply;
    };

    QList<Output> outputs_; // kept in time order
    QList<Reply> replies_;
    QList<QByteArray> sent_;
    qint64 hung_up_at_ = -1;
    bool ended_ = false;
};
