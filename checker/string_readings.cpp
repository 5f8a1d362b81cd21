#include "checker/string_readings.h"

#include "checker/line_texts.h"

#include <vector>

namespace {

constexpr QChar quote = u'\'';

// Why no string can be read from at.
ReadingFault string_fault(QStringView line, qsizetype at)
{
    if (at >= line.size() || line[at] != quote)
        return {ProblemDetail::no_opening_quote, at};
    const qsizetype last = line.lastIndexOf(quote);
    if (last <= at)
        return {ProblemDetail::no_closing_quote, line.size()};
    return {ProblemDetail::text_after_string, last + 1};
}

} // namespace

ClosedString read_closed_string(QStringView line, qsizetype at)
{
    ClosedString read;
    if (at < line.size() && line[at] == quote && line.size() - 1 > at && line.back() == quote) {
        read.string = {at + 1, line.size() - 1 - (at + 1)};
        return read;
    }
    read.fault = string_fault(line, at);
    return read;
}

// The string ends at the last quote that leaves either nothing or "," and a
// label after it; a label may then hold quotes too. Of those readings the
// first whose string has no bad escape is taken, else the last quote's.
ReceiveReading read_receive(QStringView line, qsizetype at)
{
    ReceiveReading read;
    if (at >= line.size() || line[at] != quote) {
        read.fault = string_fault(line, at);
        return read;
    }
    qsizetype chosen = -1;
    for (qsizetype q = line.size() - 1; q > at; --q) {
        if (line[q] != quote || (q + 1 < line.size() && line[q + 1] != u','))
            continue;
        if (chosen < 0)
            chosen = q;
        if (bad_escapes(line, {at + 1, q - at - 1}).isEmpty()) {
            chosen = q;
            break;
        }
    }
    if (chosen < 0) {
        read.fault = string_fault(line, at);
        return read;
    }
    read.string = {at + 1, chosen - at - 1};
    read.has_label = chosen + 1 < line.size();
    if (read.has_label)
        read.label = {chosen + 2, line.size() - chosen - 2};
    return read;
}

namespace {

// J's pairs. A label holds no quote, and a string ends at the first quote
// that lets the rest of the line parse. Taking the last such quote instead
// would read any number of pairs as one string ("YES',OK,'NO") and no line
// could ever have too many targets; strings hold "'" far more often than
// labels do.
class PairReader {
public:
    PairReader(QStringView line) : line_(line), dead_(line.size() + 1, false) {}

    // Depth first over the pairs, without recursion: a long line holds
    // thousands of them.
    bool read_from(qsizetype start, QVarLengthArray<StringAndLabel, 12> &pairs)
    {
        furthest_ = start;
        if (start >= line_.size() || line_[start] != quote)
            return false;
        struct Frame {
            qsizetype at; // the pair's opening quote
            qsizetype q;  // the closing quote tried last
        };
        QVarLengthArray<Frame, 16> stack{{start, start}};
        while (!stack.empty()) {
            const qsizetype at = stack.back().at;
            furthest_ = std::max(furthest_, at);
            bool deeper = false;
            for (qsizetype q = index_of(line_, quote.unicode(), stack.back().q + 1); q >= 0; q = index_of(line_, quote.unicode(), q + 1)) {
                if (--budget_ < 0)
                    return false;
                if (q + 1 >= line_.size() || line_[q + 1] != u',')
                    continue;
                const qsizetype label = q + 2;
                const qsizetype next = index_of(line_, quote.unicode(), label);
                if (next < 0) {
                    if (label >= line_.size())
                        continue;
                    pairs.append(StringAndLabel{{at + 1, q - at - 1}, {label, line_.size() - label}});
                    return true;
                }
                if (line_[next - 1] != u',' || next - 1 <= label || dead_[next])
                    continue;
                stack.back().q = q;
                pairs.append(StringAndLabel{{at + 1, q - at - 1}, {label, next - 1 - label}});
                stack.push_back({next, next});
                deeper = true;
                break;
            }
            if (deeper)
                continue;
            dead_[at] = true;
            stack.pop_back();
            if (!stack.empty())
                pairs.removeLast();
        }
        return false;
    }

    qsizetype furthest() const { return furthest_; }

private:
    QStringView line_;
    QVarLengthArray<bool, 256> dead_; // no reading of pairs starts at these quotes
    qsizetype furthest_ = 0;
    qsizetype budget_ = qsizetype(1) << 22; // quotes looked at, at most
};

} // namespace

PairsReading read_pairs(QStringView line, qsizetype at)
{
    PairsReading read;
    PairReader reader(line);
    if (reader.read_from(at, read.pairs)) {
        // The last label runs to the end of the line: a comma there asked for
        // another pair that never came, and is no part of the label.
        const LineSpan &label = read.pairs.last().label;
        if (line[label.position + label.length - 1] == u',') {
            read.pairs.clear();
            read.fault = {ProblemDetail::trailing_comma, line.size() - 1};
        }
        return read;
    }
    read.pairs.clear();
    const qsizetype stuck = reader.furthest();
    const qsizetype last = line.lastIndexOf(quote);
    if (stuck >= line.size() || line[stuck] != quote || last <= stuck) {
        read.fault = string_fault(line, stuck);
    } else if (last == line.size() - 1 && line.indexOf(u"',", stuck + 1) < 0) {
        read.fault = {ProblemDetail::string_without_label, last};
    } else {
        read.fault = {ProblemDetail::pairs_not_in_form, stuck};
    }
    return read;
}
