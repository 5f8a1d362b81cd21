#include "run/receive_buffer.h"

#include "common/cp932.h"

#include <algorithm>
#include <cstring>

void ReceiveBuffer::append(QByteArrayView bytes)
{
    // Taken bytes are let go once they are most of what is kept.
    if (head_ > 65536 && head_ > bytes_.size() / 2) {
        bytes_.remove(0, head_);
        searched_ -= head_;
        cursor_ -= head_;
        head_ = 0;
    }
    bytes_.append(bytes);
}

qsizetype ReceiveBuffer::find(const QByteArray &text, qsizetype from)
{
    const char *data = bytes_.constData();
    while (from + text.size() <= bytes_.size()) {
        const void *hit = memmem(data + from, std::size_t(bytes_.size() - from), text.constData(), std::size_t(text.size()));
        if (hit == nullptr)
            return -1;
        const qsizetype at = static_cast<const char *>(hit) - data;
        if (starts_character(at))
            return at;
        from = at + 1;
    }
    return -1;
}

bool ReceiveBuffer::starts_character(qsizetype at)
{
    if (!double_byte_)
        return true;
    if (at < cursor_)
        cursor_ = head_; // looked for behind the cursor: walk again from what is kept
    const char *data = bytes_.constData();
    while (cursor_ < at)
        cursor_ += cp932::is_lead_byte(static_cast<unsigned char>(data[cursor_])) ? 2 : 1;
    return cursor_ == at;
}

void ReceiveBuffer::take_to(qsizetype end)
{
    if (double_byte_)
        starts_character(end); // leaves the cursor at the first character from end
    head_ = end;
    cursor_ = std::max(cursor_, end);
    searched_ = end;
}

qsizetype ReceiveBuffer::take_first_match(const QList<QByteArray> &texts)
{
    qsizetype best = -1;
    qsizetype best_end = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QByteArray &text = texts[i];
        if (text.isEmpty()) { // found before anything arrives
            if (best < 0 || head_ < best_end) {
                best = i;
                best_end = head_;
            }
            continue;
        }
        // A text ending in the new bytes may start up to its length before them.
        const qsizetype from = std::max(head_, searched_ - text.size() + 1);
        const qsizetype at = find(text, from);
        if (at < 0)
            continue;
        const qsizetype end = at + text.size();
        if (best < 0 || end < best_end) {
            best = i;
            best_end = end;
        }
    }
    if (best < 0) {
        searched_ = bytes_.size();
        return -1;
    }
    take_to(best_end);
    return best;
}
