#pragma once

#include "common/cp932_table.h"

#include <QByteArrayView>
#include <QChar>

#include <array>
#include <vector>

// The text that reading shows for a kept line's bytes, through the codec's own
// table (Cp932Table): one look-up a character instead of a call of the codec.
class LineTableDecoder {
public:
    // Up to this many characters past the line's are written over (and later
    // overwritten): the buffer must have room for them.
    static constexpr qsizetype slack = 16;

    // Whether decode tells which lines a save writes back as their bytes:
    // the reader must know; a check need not, and the tables that tell it
    // cost a few milliseconds of the codec's time a process.
    enum class WrittenBack { told, not_told };

    explicit LineTableDecoder(WrittenBack written_back = WrittenBack::told);

    // Writes the line's characters from out on, at most one a byte, and moves
    // out past them; false, with out where it was, when a byte is not in the
    // table (an invalid one): that line is for the codec itself. Bytes up to
    // buffer_end may be looked at, none beyond. written_back is set false when
    // a save would not write the line's text back as these bytes (ED 40 reads
    // as the character written FA 5C), or when the line holds a NUL or an LF;
    // always when the decoder was made with WrittenBack::not_told.
    bool decode(QByteArrayView line, const char *buffer_end, QChar *&out, bool &written_back) const;
    bool decode(QByteArrayView line, const char *buffer_end, QChar *&out) const
    {
        bool written_back = true;
        return decode(line, buffer_end, out, written_back);
    }

private:
    const Cp932Table &table_;
    std::array<char16_t, 256> single_; // the table's, an LF as its symbol
    std::array<bool, 256> single_written_back_{};
    std::vector<bool> pair_written_back_; // by lead index * 256 + trail
    bool printable_is_ascii_ = true;   // 20-7E, as in every CP932 codec: widened whole
};
