#pragma once

#include <QByteArray>
#include <QList>

// What the host sent and no wait has taken yet, kept as the pieces it came
// in (shared, not copied). A wait looks through all of it, and then through
// each piece as it arrives, for the earliest place where one of its texts
// ends; a match takes everything up to its end, and a text may span pieces.
// Under CP932 a text matches only where a character starts, so that "A" is
// not found in the second byte of "ア" (83 41).
class ReceiveBuffer {
public:
    explicit ReceiveBuffer(bool double_byte) : double_byte_(double_byte) {}

    void append(const QByteArray &bytes);

    // The next search looks through everything kept, not only what is new.
    void start_wait() { searched_ = head_; }

    // The index of the text that ends first in what is kept (the first listed
    // of those that end at the same byte), taking everything up to its end;
    // -1 when none is there yet.
    qsizetype take_first_match(const QList<QByteArray> &texts);

    qsizetype size() const { return end_ - head_; }

private:
    struct Piece {
        qsizetype start; // where its first byte stands in the stream
        QByteArray bytes;
    };

    qsizetype piece_at(qsizetype at) const;
    unsigned char byte_at(qsizetype at) const;
    // The bytes from `from` to `to`, which are kept, into out.
    void copy_out(qsizetype from, qsizetype to, char *out) const;
    qsizetype find(const QByteArray &text, qsizetype from) const;
    bool may_start_in(qsizetype index, qsizetype from, char first) const;
    bool starts_character(qsizetype at) const;
    void take_to(qsizetype end);

    bool double_byte_;
    QList<Piece> pieces_;
    // Places in the stream: bytes before head_ are taken; the current wait has
    // looked at every text ending before searched_; end_ follows the last byte.
    qsizetype head_ = 0;
    qsizetype searched_ = 0;
    qsizetype end_ = 0;
};
