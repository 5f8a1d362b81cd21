#pragma once

#include "checker/checked_line.h"

#include <QHash>
#include <QList>

#include <vector>

// The checker's lines in chunks of a few hundred: an edit moves only the
// lines of its own chunk and the start numbers of the chunks after it, so
// that its cost does not grow with the script. Each chunk counts the labels
// it defines and its "#" lines, so that the first of them is found chunk by
// chunk, and no line number needs keeping elsewhere, to be shifted by edits.
class CheckedLines {
public:
    qsizetype size() const { return size_; }
    const CheckedLine &operator[](qsizetype line) const;

    // Replaces `removed` lines from `first` by `fresh`.
    void replace(qsizetype first, qsizetype removed, const QList<CheckedLine> &fresh);

    // The first line that defines the label, or -1.
    qsizetype first_definition(qint32 label) const;
    // The first "#" line, or -1.
    qsizetype first_name_line() const;

    // Calls f(line, record) for every line in order, until it returns false;
    // false then.
    template <class F>
    bool for_each(F f) const
    {
        for (size_t chunk = 0; chunk < chunks_.size(); ++chunk) {
            const QList<CheckedLine> &lines = chunks_[chunk].lines;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (!f(starts_[chunk] + i, lines[i]))
                    return false;
            }
        }
        return true;
    }

    // Calls f on every line's jumps, which it may rewrite.
    template <class F>
    void for_each_jumps(F f)
    {
        for (Chunk &chunk : chunks_) {
            for (CheckedLine &line : chunk.lines)
                f(line.jumps);
        }
    }

private:
    struct Chunk {
        QList<CheckedLine> lines;
        QHash<qint32, qint32> labels; // defined here, and how often
        qint32 names = 0;             // "#" lines here
    };

    qsizetype chunk_of(qsizetype line) const;
    static void count_in(Chunk &chunk, const CheckedLine &line);
    static void count_out(Chunk &chunk, const CheckedLine &line);
    void remove(qsizetype first, qsizetype count);
    void insert(qsizetype at, const CheckedLine *fresh, qsizetype count);
    void split(qsizetype chunk);
    void merge_around(qsizetype chunk);
    void number_from(qsizetype chunk);

    std::vector<Chunk> chunks_;
    std::vector<qsizetype> starts_; // the first line of each chunk
    qsizetype size_ = 0;
};
