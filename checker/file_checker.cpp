#include "checker/file_checker.h"

#include "checker/script_checker.h"
#include "script/line_table_decoder.h"
#include "script/script_format.h"
#include "script/script_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Where a line stands in the file's bytes.
struct Span {
    quint32 offset;
    quint32 length;
};

const LineTableDecoder &line_decoder()
{
    static const LineTableDecoder table(LineTableDecoder::WrittenBack::not_told);
    return table;
}

// The file's lines as the reader splits them: at CR, an LF right after it
// belonging to the same break. Calls f(line, bytes, next) for each, next
// being where the line after it starts.
template <class F>
void for_each_file_line(QByteArrayView bytes, F f)
{
    const char *const data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype line = 0;
    for (qsizetype start = 0; start < size; ++line) {
        const auto *cr = static_cast<const char *>(std::memchr(data + start, '\r', size_t(size - start)));
        const qsizetype end = cr ? cr - data : size;
        const qsizetype next = !cr ? size : (end + 1 < size && data[end + 1] == '\n' ? end + 2 : end + 1);
        f(line, bytes.sliced(start, end - start), next);
        start = next;
    }
}

// The line of the file that starts at offset: up to its CR, or the end.
Span line_at(QByteArrayView bytes, qsizetype offset)
{
    if (offset >= bytes.size())
        return {quint32(offset), 0};
    const auto *cr = static_cast<const char *>(std::memchr(bytes.data() + offset, '\r', size_t(bytes.size() - offset)));
    return {quint32(offset), quint32((cr ? cr - bytes.data() : bytes.size()) - offset)};
}

QByteArrayView bytes_of(QByteArrayView bytes, Span span)
{
    return bytes.sliced(span.offset, span.length);
}

// A line's text as the reader shows it, written over text, whose room is
// used again when no one else holds it.
void decode_into(QString &text, QByteArrayView bytes, Span span)
{
    const QByteArrayView line = bytes_of(bytes, span);
    text.resize(line.size() + LineTableDecoder::slack);
    QChar *out = text.data();
    if (!line_decoder().decode(line, bytes.data() + bytes.size(), out)) {
        text = ReadScript::decode_line(line);
        return;
    }
    text.resize(out - text.constData());
}

QString text_of(QByteArrayView bytes, Span span)
{
    QString text;
    decode_into(text, bytes, span);
    return text;
}

// The script's lines, decoded a batch at a time into one buffer and handed
// to the checker together: the text of the whole script never stands in
// memory, nor a string a line.
class LineBatches {
public:
    LineBatches(QByteArrayView bytes, ScriptChecker &checker) : bytes_(bytes), checker_(checker) {}
    ~LineBatches() { flush(); }

    void add(QByteArrayView line)
    {
        QChar *begin = room_for(line.size() + LineTableDecoder::slack);
        QChar *out = begin;
        if (!line_decoder().decode(line, bytes_.data() + bytes_.size(), out)) {
            // Invalid bytes: the codec's own way, which carries them.
            const QString shown = ReadScript::decode_line(line);
            begin = room_for(shown.size());
            out = std::copy(shown.cbegin(), shown.cend(), begin);
            carried_ = true;
        }
        views_.append(QStringView(begin, out));
        used_ = out - buffer_.data();
    }

    void flush()
    {
        // The table decodes no byte to a carrier: only the codec's lines need looking at.
        if (!views_.isEmpty())
            checker_.replace_lines(checker_.line_count(), 0, views_,
                                   carried_ ? LineSource::decoded : LineSource::decoded_without_carriers);
        views_.clear();
        used_ = 0;
        carried_ = false;
    }

private:
    static constexpr qsizetype batch_characters = 1 << 18;

    // Where `needed` characters may be written: after the batch's lines, or
    // at the start of a fresh batch.
    QChar *room_for(qsizetype needed)
    {
        if (used_ + needed > qsizetype(buffer_.size())) {
            flush();
            buffer_.resize(size_t(std::max(needed, batch_characters)));
        }
        return buffer_.data() + used_;
    }

    QByteArrayView bytes_;
    ScriptChecker &checker_;
    std::vector<QChar> buffer_;
    qsizetype used_ = 0;
    QList<QStringView> views_;
    bool carried_ = false; // a line of the batch went to the codec
};

Problem frame_problem(qsizetype line, ProblemCode code, ProblemDetail detail)
{
    Problem problem;
    problem.line = line;
    problem.code = code;
    problem.detail = detail;
    return problem;
}

bool is_hex_digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A problem of the frame, and where its line stands.
struct FrameProblem {
    Problem problem;
    Span span;
};

// The marker and checksum lines, seen as the file's lines pass.
class Frame {
public:
    void see(qsizetype line, QByteArrayView text, qsizetype offset, qsizetype next)
    {
        using namespace script_format;
        const Span span{quint32(offset), quint32(text.size())};
        if (start_ < 0 && text == start_marker) {
            start_ = line;
            after_start_ = next;
        }
        // The checksum line is the last one; the end marker follows the body
        // directly, the last line ending with it before the checksum line
        // (after a last line without a break it ends that line).
        // Most lines are neither: their first and last bytes tell.
        if (text.startsWith(checksum_prefix.front()) && text.startsWith(checksum_prefix)) {
            checksum_ = line;
            checksum_span_ = span;
            end_ = last_end_;
            end_span_ = last_end_span_;
        }
        if (text.endsWith(end_marker.back()) && text.endsWith(end_marker)) {
            last_end_ = line;
            last_end_span_ = span;
        }
        last_line_ = line;
        last_span_ = span;
        empty_lines_ += text.isEmpty() ? 1 : 0;
    }

    qsizetype start() const { return start_; }
    qsizetype end() const { return checksum_ >= 0 ? end_ : last_end_; }
    qsizetype checksum() const { return checksum_; }
    // Whether a line may be empty or stand outside the markers: in most
    // files none does but the checksum line, which reading drops, and no
    // line's place needs looking at.
    bool may_have_lines_out_of_place() const
    {
        qsizetype after = -1; // the first line past the end of the frame
        if (end() >= 0)
            after = end() + 1;
        if (checksum_ >= 0)
            after = after < 0 ? checksum_ + 1 : std::min(after, checksum_ + 1);
        const bool lines_after = after >= 0 && after <= last_line_ && !(after == last_line_ && checksum_ == last_line_);
        return empty_lines_ > 0 || start_ > 0 || lines_after;
    }

    // The problems of the markers and of the checksum, by line; order is the
    // place of each among those of its line: the markers', the lines'
    // places', the checksum's.
    QList<std::pair<FrameProblem, int>> problems(QByteArrayView bytes) const
    {
        using namespace script_format;
        QList<std::pair<FrameProblem, int>> out;
        const auto add = [&](qsizetype line, Span span, ProblemCode code, ProblemDetail detail, int order) {
            out.append({{frame_problem(line, code, detail), span}, order});
        };
        if (start_ < 0)
            add(0, line_at(bytes, 0), ProblemCode::markers, ProblemDetail::start_marker_missing, 0);
        if (end() < 0) {
            if (checksum_ >= 0)
                add(checksum_, checksum_span_, ProblemCode::markers, ProblemDetail::end_marker_missing, 0);
            else
                add(last_line_, last_span_, ProblemCode::markers, ProblemDetail::end_marker_missing, 0);
        }
        add_checksum_problem(bytes, [&](qsizetype line, Span span, ProblemDetail detail, int number) {
            add(line, span, ProblemCode::checksum, detail, 2);
            out.last().first.problem.number = number;
        });
        std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
            return a.first.problem.line != b.first.problem.line ? a.first.problem.line < b.first.problem.line
                                                                : a.second < b.second;
        });
        return out;
    }

private:
    template <class Add>
    void add_checksum_problem(QByteArrayView bytes, Add add) const
    {
        using namespace script_format;
        if (checksum_ < 0) {
            add(last_line_, last_span_, ProblemDetail::checksum_missing, -1);
            return;
        }
        const QByteArrayView digits = bytes_of(bytes, checksum_span_).sliced(checksum_prefix.size());
        if (digits.size() != 4 || !std::all_of(digits.begin(), digits.end(), is_hex_digit)) {
            add(checksum_, checksum_span_, ProblemDetail::checksum_malformed, -1);
            return;
        }
        const Span end_span = checksum_ >= 0 ? end_span_ : last_end_span_;
        const qsizetype body_start = start_ >= 0 && start_ < checksum_ ? after_start_ : 0;
        const qsizetype body_end = end() >= 0 ? end_span.offset + end_span.length - end_marker.size() : checksum_span_.offset;
        const QByteArrayView body = bytes.sliced(std::min(body_start, body_end), std::max<qsizetype>(body_end - body_start, 0));
        const quint16 sum = script_checksum(body);
        if (sum != digits.toByteArray().toUShort(nullptr, 16))
            add(checksum_, checksum_span_, ProblemDetail::checksum_mismatch, sum);
    }

    qsizetype start_ = -1;
    qsizetype after_start_ = 0; // where the line after the start marker starts
    qsizetype checksum_ = -1;
    Span checksum_span_{};
    qsizetype end_ = -1; // the end marker before the checksum line
    Span end_span_{};
    qsizetype last_end_ = -1; // the last line ending with the end marker so far
    Span last_end_span_{};
    qsizetype last_line_ = 0;
    Span last_span_{};
    qsizetype empty_lines_ = 0;
};

// Lines that a save and an open do not keep where they stand: an empty line
// is dropped, and a line before the start marker or after the end marker or
// the checksum line is moved inside the markers. Found one at a time, the
// file walked again, since an empty line each may be half a script.
class LinePlaces {
public:
    LinePlaces(QByteArrayView bytes, const Frame &frame)
        : bytes_(bytes), frame_(frame), at_(frame.may_have_lines_out_of_place() ? 0 : bytes.size())
    {
    }

    std::optional<FrameProblem> next()
    {
        const char *const data = bytes_.data();
        const qsizetype size = bytes_.size();
        while (at_ < size) {
            const Span span = line_at(bytes_, at_);
            const qsizetype end = span.offset + span.length;
            at_ = end >= size ? size : (end + 1 < size && data[end + 1] == '\n' ? end + 2 : end + 1);
            const qsizetype i = line_++;
            const bool outside = (frame_.start() >= 0 && i < frame_.start()) || (frame_.end() >= 0 && i > frame_.end())
                                 || (frame_.checksum() >= 0 && i > frame_.checksum());
            if (span.length == 0 && !outside)
                return FrameProblem{frame_problem(i, ProblemCode::empty_line, ProblemDetail::none), span};
            if (outside && !is_dropped_by_reading(bytes_of(bytes_, span)))
                return FrameProblem{frame_problem(i, ProblemCode::outside_frame, ProblemDetail::none), span};
        }
        return std::nullopt;
    }

private:
    QByteArrayView bytes_;
    const Frame &frame_;
    qsizetype at_ = 0;
    qsizetype line_ = 0;
};

// Every problem of the frame in the order of the lines: those of the markers
// and the checksum merged with those of the lines' places.
class FrameProblems {
public:
    FrameProblems(QByteArrayView bytes, const Frame &frame) : fixed_(frame.problems(bytes)), places_(bytes, frame)
    {
        place_ = places_.next();
    }

    // A file of LF line ends has this one problem instead.
    explicit FrameProblems(const FrameProblem &only, QByteArrayView bytes, const Frame &frame)
        : fixed_({{only, 0}}), places_(bytes, frame)
    {
    }

    const FrameProblem *peek() const
    {
        if (next_fixed_ < fixed_.size()) {
            const auto &[fixed, order] = fixed_[next_fixed_];
            if (!place_ || fixed.problem.line < place_->problem.line || (fixed.problem.line == place_->problem.line && order == 0))
                return &fixed;
        }
        return place_ ? &*place_ : nullptr;
    }

    void pop()
    {
        if (next_fixed_ < fixed_.size() && peek() == &fixed_[next_fixed_].first)
            ++next_fixed_;
        else
            place_ = places_.next();
    }

private:
    QList<std::pair<FrameProblem, int>> fixed_;
    qsizetype next_fixed_ = 0;
    LinePlaces places_;
    std::optional<FrameProblem> place_;
};

// A whole file passes through here: memchr skips the bytes between, where
// a count of every byte would look at each in turn.
qsizetype count_line_feeds(QByteArrayView bytes)
{
    qsizetype count = 0;
    const char *const end = bytes.data() + bytes.size();
    for (const char *at = bytes.data(); at < end; ++at, ++count) {
        at = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)));
        if (!at)
            break;
    }
    return count;
}

bool has_line_feed(QByteArrayView text)
{
    return !text.isEmpty() && std::memchr(text.data(), '\n', size_t(text.size())) != nullptr;
}

// How the line ends of a file are written, counted as its lines pass: a
// file whose line ends are mostly LF alone the reader, which ends lines at
// CR, takes as a few long lines.
struct LineEnds {
    qsizetype carriage_returns = 0;
    qsizetype cr_lf = 0;

    void see(qsizetype text_end, qsizetype next, qsizetype size)
    {
        carriage_returns += text_end < size ? 1 : 0;
        cr_lf += next - text_end == 2 ? 1 : 0;
    }
    // Every other LF stands within a line, with no CR before it: counted in
    // one pass over the file rather than a search in each line.
    bool are_lf(QByteArrayView bytes) const
    {
        const qsizetype lone_line_feeds = count_line_feeds(bytes) - cr_lf;
        return lone_line_feeds > 0 && lone_line_feeds > carriage_returns;
    }
};

// The script lines' numbers in the file: a script line's own index and the
// file's lines that reading dropped before it (markers, the checksum line,
// empty lines), noted as they pass.
class FileLineNumbers {
public:
    // A file line dropped before the script line with this index.
    void dropped_before(qsizetype script_line) { dropped_.push_back(quint32(script_line)); }

    qsizetype operator[](qsizetype line) const
    {
        return line + (std::upper_bound(dropped_.cbegin(), dropped_.cend(), quint32(line)) - dropped_.cbegin());
    }

private:
    std::vector<quint32> dropped_;
};

bool names_a_line(const Problem &problem)
{
    return problem.code == ProblemCode::duplicate_label || problem.code == ProblemCode::duplicate_name;
}

// The script problem first when both stand at one place: the order in which
// the two kinds were always listed.
bool comes_before(const Problem &frame, const Problem &script)
{
    return frame.line != script.line ? frame.line < script.line : frame.position < script.position;
}

} // namespace

bool check_script_file(const QByteArray &bytes, const FileProblemReport &report)
{
    const QByteArrayView all(bytes);
    // Where each script line starts: four bytes a line, its end and its
    // number in the file found again for the few lines with problems.
    QList<quint32> offsets;
    offsets.reserve(bytes.size() / 16 + 1);
    FileLineNumbers numbers;
    LineEnds line_ends;
    // The line last read, which the problems of that line read again.
    qsizetype read_line = -1;
    QString read_text;
    const auto text_of_line = [&](qsizetype line) {
        if (line != read_line) {
            // A problem line each time, of thousands: decoded into the last one's room.
            decode_into(read_text, all, line_at(all, offsets[line]));
            read_line = line;
        }
        return read_text;
    };
    ScriptChecker checker(text_of_line, LineSource::decoded);
    Frame frame;
    {
        LineBatches batches(all, checker);
        for_each_file_line(all, [&](qsizetype line, QByteArrayView text, qsizetype next) {
            const qsizetype offset = text.data() - all.data();
            frame.see(line, text, offset, next);
            line_ends.see(offset + text.size(), next, all.size());
            if (is_dropped_by_reading(text)) {
                numbers.dropped_before(offsets.size());
                return;
            }
            offsets.append(quint32(offset));
            batches.add(text);
        });
    }

    // Of a file of LF line ends, one problem at its first line feed: those
    // of the lines that hold one, and of the frame, would only be the line
    // ends' (a wall of them on one line).
    const bool lf_line_ends = line_ends.are_lf(all);
    std::optional<FrameProblems> frame_problems;
    if (lf_line_ends) {
        FrameProblem only{frame_problem(0, ProblemCode::lf_line_ends, ProblemDetail::none), line_at(all, 0)};
        qsizetype first_line_feed = 0; // the first script line holding an LF
        while (first_line_feed < offsets.size() && !has_line_feed(bytes_of(all, line_at(all, offsets[first_line_feed]))))
            ++first_line_feed;
        if (first_line_feed < offsets.size()) {
            only.problem.line = numbers[first_line_feed];
            only.span = line_at(all, offsets[first_line_feed]);
            only.problem.position = text_of(all, only.span).indexOf(QChar(lone_line_feed));
            only.problem.length = 1;
        }
        frame_problems.emplace(only, all, frame);
    } else {
        frame_problems.emplace(all, frame);
    }
    const auto report_frame_before = [&](const Problem *script) {
        while (const FrameProblem *at = frame_problems->peek()) {
            if (script && !comes_before(at->problem, *script))
                return true;
            if (!report(at->problem, text_of(all, at->span)))
                return false;
            frame_problems->pop();
        }
        return true;
    };
    const bool reported = checker.for_each_line_with_problems([&](qsizetype line) {
        const QList<Problem> problems = checker.problems_at(line);
        const QString text = text_of_line(line);
        if (lf_line_ends && text.contains(QChar(lone_line_feed)))
            return true;
        for (Problem problem : problems) {
            problem.line = numbers[line];
            if (names_a_line(problem))
                problem.number = numbers[problem.number];
            if (!report_frame_before(&problem) || !report(problem, text))
                return false;
        }
        return true;
    });
    return reported && report_frame_before(nullptr);
}

FileCheck check_script_file(const QByteArray &bytes)
{
    FileCheck check;
    check_script_file(bytes, [&check](const Problem &problem, QStringView) {
        check.problems.append(problem);
        return true;
    });
    const QByteArrayView all(bytes);
    for_each_file_line(all, [&](qsizetype line, QByteArrayView text, qsizetype) {
        if (!is_dropped_by_reading(text))
            check.texts.insert(line, text_of(all, {quint32(text.data() - all.data()), quint32(text.size())}));
    });
    return check;
}
