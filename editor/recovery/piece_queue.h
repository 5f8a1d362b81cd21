#pragma once

#include "editor/recovery/recovery_copy.h"

#include <QByteArray>
#include <QMutex>
#include <QWaitCondition>

#include <deque>

// The pieces of a recovery copy handed from the window's thread, which makes
// them, to the worker that writes them: a few at a time, so that the bytes
// waiting stay few beside the script. The giver waits while the queue is
// full; once the taker gives up (a write failed), what is given is dropped.
class PieceQueue final : public RecoveryPieces {
public:
    explicit PieceQueue(qsizetype most_bytes);

    // The giver's side.
    void put(QByteArrayView bytes) override;
    void restart() override;
    // Nothing more comes.
    void close();

    // The taker's side: the next thing given, waiting for it.
    struct Item {
        enum class Kind { bytes, restart, end } kind = Kind::end;
        QByteArray bytes;
    };
    Item take();
    void give_up();

private:
    void give(Item item);

    const qsizetype most_bytes_;
    QMutex mutex_;
    QWaitCondition changed_;
    std::deque<Item> items_;
    qsizetype bytes_ = 0;
    bool given_up_ = false;
};
