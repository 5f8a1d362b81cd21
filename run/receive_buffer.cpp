#include "run/receive_buffer.h"

#include "common/cp932.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

void ReceiveBuffer::append(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    pieces_.append({end_, bytes});
    end_ += bytes.size();
}

// The index of the piece that holds the byte at `at`.
qsizetype ReceiveBuffer::piece_at(qsizetype at) const
{
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), at,
                                        [](qsizetype place, const Piece &piece) { return place < piece.start; });
    return (after - pieces_.begin()) - 1;
}

unsigned char ReceiveBuffer::byte_at(qsizetype at) const
{
    const Piece &piece = pieces_[piece_at(at)];
    return static_cast<unsigned char>(piece.bytes[at - piece.start]);
}

void ReceiveBuffer::copy_out(qsizetype from, qsizetype to, char *out) const
{
    for (qsizetype index = piece_at(from); from < to; ++index) {
        const Piece &piece = pieces_[index];
        const qsizetype take = std::min(to, piece.start + piece.bytes.size()) - from;
        std::memcpy(out, piece.bytes.constData() + (from - piece.start), std::size_t(take));
        out += take;
        from += take;
    }
}

// Whether the text's first byte stands in the piece before from `from` on:
// else no place that starts there can hold the text. A piece too short to
// tell answers yes.
bool ReceiveBuffer::may_start_in(qsizetype index, qsizetype from, char first) const
{
    const Piece &piece = pieces_[index];
    if (from < piece.start)
        return true;
    const qsizetype offset = from - piece.start;
    return std::memchr(piece.bytes.constData() + offset, first, std::size_t(piece.bytes.size() - offset)) != nullptr;
}

// A byte that cannot lead a character ends one, whatever it is (a character
// of one byte or a trail byte): a character starts right after it. From the
// last such byte before at, the bytes that can lead go in pairs.
bool ReceiveBuffer::starts_character(qsizetype at) const
{
    if (!double_byte_)
        return true;
    qsizetype from = at;
    while (from > head_ && cp932::is_lead_byte(byte_at(from - 1)))
        --from;
    return (at - from) % 2 == 0;
}

// Where text first stands from `from` on, at the start of a character; -1
// when it is not there (yet).
qsizetype ReceiveBuffer::find(const QByteArray &text, qsizetype from) const
{
    const qsizetype length = text.size();
    if (pieces_.isEmpty() || from + length > end_)
        return -1;
    for (qsizetype index = piece_at(from); index < pieces_.size(); ++index) {
        const Piece &piece = pieces_[index];
        // The places that start before this piece and end in it.
        const qsizetype span_from = std::max(from, piece.start - length + 1);
        const qsizetype span_to = std::min(piece.start + length - 1, end_);
        if (span_from < piece.start && span_to - span_from >= length && may_start_in(index - 1, span_from, text[0])) {
            QVarLengthArray<char, 256> joined(span_to - span_from);
            copy_out(span_from, span_to, joined.data());
            for (qsizetype at = 0; at + length <= joined.size();) {
                const void *hit = memmem(joined.constData() + at, std::size_t(joined.size() - at), text.constData(), std::size_t(length));
                if (hit == nullptr)
                    break;
                at = static_cast<const char *>(hit) - joined.constData();
                if (span_from + at >= piece.start)
                    break; // inside the piece: found below
                if (starts_character(span_from + at))
                    return span_from + at;
                ++at;
            }
        }
        // The places inside it.
        const char *data = piece.bytes.constData();
        qsizetype offset = std::max(from, piece.start) - piece.start;
        while (offset + length <= piece.bytes.size()) {
            const void *hit = memmem(data + offset, std::size_t(piece.bytes.size() - offset), text.constData(), std::size_t(length));
            if (hit == nullptr)
                break;
            const qsizetype at = static_cast<const char *>(hit) - data;
            if (starts_character(piece.start + at))
                return piece.start + at;
            offset = at + 1;
        }
    }
    return -1;
}

void ReceiveBuffer::take_to(qsizetype end)
{
    head_ = end;
    searched_ = end;
    // Pieces wholly taken are let go.
    while (!pieces_.isEmpty() && pieces_.constFirst().start + pieces_.constFirst().bytes.size() <= head_)
        pieces_.removeFirst();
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
        const qsizetype at = find(text, std::max(head_, searched_ - text.size() + 1));
        if (at < 0)
            continue;
        const qsizetype end = at + text.size();
        if (best < 0 || end < best_end) {
            best = i;
            best_end = end;
        }
    }
    if (best < 0) {
        searched_ = end_;
        return -1;
    }
    take_to(best_end);
    return best;
}
