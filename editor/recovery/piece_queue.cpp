#include "editor/recovery/piece_queue.h"

#include <algorithm>

PieceQueue::PieceQueue(qsizetype most_bytes) : most_bytes_(most_bytes) {}

void PieceQueue::give(Item item)
{
    QMutexLocker locker(&mutex_);
    // A piece larger than the whole room still goes, alone.
    while (!given_up_ && bytes_ > 0 && bytes_ + item.bytes.size() > most_bytes_)
        changed_.wait(&mutex_);
    if (given_up_)
        return;
    bytes_ += item.bytes.size();
    items_.push_back(std::move(item));
    changed_.wakeAll();
}

void PieceQueue::put(QByteArrayView bytes)
{
    // A long piece (a whole file's body) goes in slices, so that no more
    // than the room of the queue is copied at a time.
    const qsizetype slice = std::max<qsizetype>(1, most_bytes_ / 4);
    for (qsizetype at = 0; at < bytes.size(); at += slice)
        give({Item::Kind::bytes, bytes.sliced(at, std::min(slice, bytes.size() - at)).toByteArray()});
}

void PieceQueue::restart()
{
    give({Item::Kind::restart, {}});
}

void PieceQueue::close()
{
    give({Item::Kind::end, {}});
}

PieceQueue::Item PieceQueue::take()
{
    QMutexLocker locker(&mutex_);
    while (items_.empty())
        changed_.wait(&mutex_);
    Item item = std::move(items_.front());
    items_.pop_front();
    bytes_ -= item.bytes.size();
    changed_.wakeAll();
    return item;
}

void PieceQueue::give_up()
{
    QMutexLocker locker(&mutex_);
    given_up_ = true;
    items_.clear();
    bytes_ = 0;
    changed_.wakeAll();
}
