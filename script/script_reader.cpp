#include "script/script_reader.h"

#include "common/cp932.h"
#include "common/file_names.h"
#include "common/huge_pages.h"
#include "script/line_table_decoder.h"
#include "script/script_format.h"

#include <QFile>
#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The first byte decides before any comparison: most lines begin with neither.
bool is_dropped_by_reading(QByteArrayView line)
{
    using namespace script_format;
    if (line.isEmpty())
        return true;
    switch (line.front()) {
    case '#': return line == start_marker || line == end_marker;
    case 'C': return line.startsWith(checksum_prefix);
    default: return false;
    }
}

namespace {

// Appends a line's text and returns how many of its bytes were invalid.
qsizetype append_line_text(QString &text, QByteArrayView line)
{
    const qsizetype from = text.size();
    const qsizetype invalid = cp932::append_decoded(text, line);
    if (line.contains('\n')) {
        for (qsizetype i = from; i < text.size(); ++i) {
            if (text[i] == u'\n')
                text[i] = QChar(lone_line_feed);
        }
    }
    return invalid;
}

const LineTableDecoder &line_decoder()
{
    static const LineTableDecoder table;
    return table;
}

} // namespace

QString ReadScript::decode_line(QByteArrayView bytes)
{
    QString shown;
    append_line_text(shown, bytes);
    return shown;
}

qsizetype ReadScript::text_length(qsizetype line) const
{
    const QByteArrayView bytes = line_bytes(line);
    if (bytes.size() >= long_text_bytes)
        return long_text_lengths.value(qint32(line));
    QVarLengthArray<QChar, long_text_bytes + LineTableDecoder::slack> shown(bytes.size() + LineTableDecoder::slack);
    QChar *out = shown.data();
    bool written_back = true;
    if (line_decoder().decode(bytes, source.constData() + source.size(), out, written_back))
        return out - shown.data();
    return decode_line(bytes).size();
}

QString ReadScript::text() const
{
    QString all;
    qsizetype size = 0;
    for (const QString &piece : text_pieces)
        size += piece.size();
    all.reserve(size);
    for (const QString &piece : text_pieces)
        all.append(piece);
    return all;
}

QByteArray ReadScript::editor_bytes() const
{
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i)
        bytes.append(line_bytes(i)).append(script_format::line_break);
    return bytes;
}

namespace {
constexpr qsizetype progress_step = 1 << 20;
constexpr qsizetype read_piece = 4 << 20;
// The text's pieces: small beside the document they go into, large enough
// to take whole huge pages in a large file.
constexpr qsizetype least_text_piece = 1 << 20;
constexpr qsizetype most_text_piece = 4 << 20;
} // namespace

namespace {

// The lines of a file's bytes, one after another: each ends at a CR, and an
// LF right after the CR belongs to the break.
class LineScan {
public:
    explicit LineScan(QByteArrayView all) : all_(all) {}

    // Where the next line starts: how far the scan has come.
    qsizetype position() const { return start_; }

    std::optional<QByteArrayView> next()
    {
        const char *const data = all_.data();
        const qsizetype size = all_.size();
        if (start_ >= size)
            return std::nullopt;
        const auto *cr = static_cast<const char *>(std::memchr(data + start_, '\r', size_t(size - start_)));
        const qsizetype end = cr ? cr - data : size;
        const QByteArrayView line = all_.sliced(start_, end - start_);
        start_ = !cr ? size : (end + 1 < size && data[end + 1] == '\n' ? end + 2 : end + 1);
        return line;
    }

private:
    QByteArrayView all_;
    qsizetype start_ = 0;
};

// The text of the kept lines, written into pieces of whole lines.
class TextPieces {
public:
    TextPieces(QList<QString> &pieces, QByteArrayView all)
        : pieces_(pieces), all_(all), piece_size_(std::clamp(all.size() / 16, least_text_piece, most_text_piece))
    {
    }

    // Where line's text is to be written: room for a character a byte at
    // most, the line's '\n', and the decoder's room to write ahead. A line
    // that would not fit in the piece starts the next one.
    QChar *&room_for(QByteArrayView line)
    {
        const qsizetype needed = line.size() + 1 + LineTableDecoder::slack;
        if (out_ && piece_end_ - out_ >= needed)
            return out_;
        finish();
        // No more than the rest of the file can need.
        const qsizetype rest = all_.size() - (line.data() - all_.data()) + 1 + LineTableDecoder::slack;
        piece_ = QString(std::max(std::min(piece_size_, rest), needed), Qt::Uninitialized);
        prefer_huge_pages(piece_.data(), piece_.size() * qsizetype(sizeof(QChar)));
        out_ = piece_.data();
        piece_end_ = out_ + piece_.size();
        return out_;
    }

    // The piece being written, cut to what it holds, goes to the others.
    void finish()
    {
        if (!out_)
            return;
        piece_.resize(out_ - piece_.constData());
        pieces_.append(std::move(piece_));
        out_ = nullptr;
    }

private:
    QList<QString> &pieces_;
    QByteArrayView all_;
    qsizetype piece_size_;
    QString piece_;
    QChar *out_ = nullptr;
    const QChar *piece_end_ = nullptr;
};

// Every line ends with a byte and a kept one holds one: room for no more
// lines than that, so that the table is never moved while it grows. Pages it
// does not reach cost nothing.
void reserve_line_table(ReadScript &script, bool keep_every_line)
{
    const qsizetype size = script.source.size();
    script.lines.reserve((keep_every_line ? size : size / 2) + 1);
    prefer_huge_pages(script.lines.data(), script.lines.capacity() * qsizetype(sizeof(ReadScript::Span)));
}

// Of the table's last huge page only the part it fills.
void release_unused_line_table(ReadScript &script)
{
    release_unused_pages(script.lines.data(), script.lines.size() * qsizetype(sizeof(ReadScript::Span)),
                         script.lines.capacity() * qsizetype(sizeof(ReadScript::Span)));
}

// Writes the text of the kept line index, and its '\n', from out on, and
// notes what the line needs noted: a mark when a save would not write its
// text back as its bytes, its invalid bytes, the length of a long one. The
// table may look at the bytes up to end.
void decode_kept_line(const LineTableDecoder &table, const char *end, ReadScript &script, qsizetype index,
                      QByteArrayView line, QChar *&out)
{
    const QChar *const line_start = out;
    bool written_back = true;
    if (!table.decode(line, end, out, written_back)) {
        written_back = false;
        // Invalid bytes: the codec's own way, which also finds them.
        QString shown;
        const qsizetype invalid = append_line_text(shown, line);
        if (invalid > 0 && script.first_invalid_line < 0)
            script.first_invalid_line = index;
        script.invalid_bytes += invalid;
        if (shown.size() > line.size()) // never so far: the text holds a character a byte
            qFatal("more characters than bytes in a line");
        out = std::copy(shown.cbegin(), shown.cend(), out);
    }
    if (!written_back)
        script.marked.append(qint32(index));
    if (line.size() >= ReadScript::long_text_bytes)
        script.long_text_lengths.insert(qint32(index), qint32(out - line_start));
    *out++ = QChar(u'\n');
}

// The line scan and the decode of each kept line, in one pass over the bytes.
ReadScript split_and_decode(QByteArray bytes, bool keep_every_line, const ByteProgress &progress)
{
    const LineTableDecoder &table = line_decoder();
    ReadScript script;
    script.source = std::move(bytes);
    const QByteArrayView all(script.source);
    reserve_line_table(script, keep_every_line);
    TextPieces text(script.text_pieces, all);
    LineScan scan(all);
    qsizetype longest = -1;
    qsizetype next_report = progress_step;
    while (const std::optional<QByteArrayView> line = scan.next()) {
        if (progress && scan.position() >= next_report && scan.position() < all.size()) {
            progress(scan.position(), all.size());
            next_report = scan.position() + progress_step;
        }
        if (!keep_every_line && is_dropped_by_reading(*line))
            continue;
        const qsizetype index = script.lines.size();
        if (line->size() > longest) {
            longest = line->size();
            script.longest_line = index;
        }
        script.lines.append({quint32(line->data() - all.data()), quint32(line->size())});
        decode_kept_line(table, all.data() + all.size(), script, index, *line, text.room_for(*line));
    }
    text.finish();
    release_unused_line_table(script);
    return script;
}

} // namespace

ReadScript parse_script(QByteArray bytes, const ByteProgress &progress)
{
    return split_and_decode(std::move(bytes), false, progress);
}

ReadScript parse_body(QByteArray body)
{
    const bool ends_with_break = body.endsWith("\r\n");
    ReadScript script = split_and_decode(std::move(body), true, {});
    // The text's last line had no break after it.
    if (!script.lines.isEmpty() && !ends_with_break) {
        script.text_pieces.last().chop(1);
        script.ends_with_break = false;
    }
    return script;
}

ReadRest read_rest(QFile &file, QByteArray &bytes)
{
    for (;;) {
        const QByteArray piece = file.read(read_piece);
        if (file.error() != QFileDevice::NoError)
            return ReadRest::failed;
        if (piece.isEmpty())
            return ReadRest::done;
        bytes.append(piece);
        if (bytes.size() > largest_script_bytes)
            return ReadRest::too_large;
    }
}

ReadOutcome read_script_bytes(const QString &path, const ByteProgress &progress)
{
    ReadOutcome outcome;
    // By the name's bytes, which need not be UTF-8.
    const QByteArray name = file_names::to_bytes(path);
    // Opening a directory succeeds on this platform; reading it does not.
    if (struct stat st {}; ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        outcome.failure = FileFailure::of_system(EISDIR);
        return outcome;
    }
    QFile file;
    const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        outcome.failure = FileFailure::of_system(errno);
        return outcome;
    }
    if (!file.open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        outcome.failure = FileFailure::of_system(errno);
        ::close(handle);
        return outcome;
    }
    const qint64 size = file.size();
    if (size > largest_script_bytes) {
        outcome.failure = FileFailure::of_kind(FileFailure::Kind::too_large);
        return outcome;
    }
    // Straight into one buffer, a piece at a time for the progress.
    QByteArray bytes(size, Qt::Uninitialized);
    prefer_huge_pages(bytes.data(), bytes.size());
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(bytes.data() + done, std::min<qint64>(read_piece, size - done));
        if (got < 0) {
            outcome.failure = FileFailure::of_system(errno);
            return outcome;
        }
        if (got == 0)
            break; // it shrank while being read
        done += got;
        if (progress)
            progress(done, size);
    }
    bytes.resize(done);
    // A file that grew, or one that tells no size (a pipe, a file under /proc).
    switch (read_rest(file, bytes)) {
    case ReadRest::done:
        break;
    case ReadRest::failed:
        outcome.failure = FileFailure::of_system(errno);
        return outcome;
    case ReadRest::too_large:
        outcome.failure = FileFailure::of_kind(FileFailure::Kind::too_large);
        return outcome;
    }
    outcome.script.source = std::move(bytes);
    outcome.ok = true;
    return outcome;
}

ReadOutcome read_script_file(const QString &path, const ByteProgress &progress)
{
    ReadOutcome outcome = read_script_bytes(path, [&](qint64 done, qint64 total) {
        if (progress)
            progress(done, 2 * total);
    });
    if (!outcome.ok)
        return outcome;
    const qint64 read = outcome.script.source.size();
    outcome.script = parse_script(std::move(outcome.script.source), [&](qint64 decoded, qint64) {
        if (progress)
            progress(read + decoded, 2 * read);
    });
    return outcome;
}
