#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The base protocol's framing: a header of "Name: value" lines, each ended by
// CR LF, an empty line, then Content-Length bytes of body.

// One thing the reader took from the stream: a whole body, or a fault that
// cost the bytes it names and that the peer is to be told of.
struct FramedInput {
    enum class Kind { body, bad_header, too_large };
    Kind kind = Kind::body;
    QByteArray body;   // kind body
    QString fault;     // the others: what was wrong, for the peer's log
};

class MessageReader {
public:
    // A body larger than this is skipped without being kept.
    static constexpr qsizetype largest_body = qsizetype(64) * 1024 * 1024;
    // A header that has not ended after this many bytes is given up.
    static constexpr qsizetype largest_header = 64 * 1024;

    // Takes more bytes of the stream; what is complete is then in take().
    void feed(QByteArrayView bytes);
    QList<FramedInput> take();

    // Bytes that were fed but belong to no complete message yet.
    qsizetype pending() const { return buffer_.size() - read_; }
    // Nothing of a message has come that is not yet taken: the next byte begins a header.
    bool between_messages() const { return pending() == 0 && body_size_ < 0 && skipping_ == 0; }

private:
    void parse();
    bool parse_header();

    QByteArray buffer_;
    qsizetype read_ = 0;       // bytes of buffer_ already used
    qsizetype body_size_ = -1; // the body being awaited; -1 while a header is read
    qsizetype skipping_ = 0;   // bytes of a too large body still to drop
    QList<FramedInput> ready_;
};

// A body framed for sending.
QByteArray framed(QByteArrayView body);
