#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// What the host sent and no wait has taken yet. A wait looks through all of
// it, and then through each piece as it arrives, for the earliest place where
// one of its texts ends; a match takes everything up to its end. Under CP932
// a text matches only where a character starts, so that "A" is not found in
// the second byte of "ア" (83 41).
class ReceiveBuffer {
public:
    explicit ReceiveBuffer(bool double_byte) : double_byte_(double_byte) {}

    void append(QByteArrayView bytes);

    // The next search looks through everything kept, not only what is new.
    void start_wait() { searched_ = head_; }

    // The index of the text that ends first in what is kept (the first listed
    // of those that end at the same byte), taking everything up to its end;
    // -1 when none is there yet.
    qsizetype take_first_match(const QList<QByteArray> &texts);

    qsizetype size() const { return bytes_.size() - head_; }

private:
    qsizetype find(const QByteArray &text, qsizetype from);
    bool starts_character(qsizetype at);
    void take_to(qsizetype end);

    bool double_byte_;
    QByteArray bytes_;
    qsizetype head_ = 0;     // bytes before it are taken
    qsizetype searched_ = 0; // the current wait has looked at every text ending before it
    qsizetype cursor_ = 0;   // a place known to start a character
};
