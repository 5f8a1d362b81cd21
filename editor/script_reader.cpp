#include "editor/script_reader.h"

#include "common/cp932.h"
#include "common/file_names.h"
#include "common/huge_pages.h"
#include "common/system_reasons.h"
#include "editor/editor_messages.h"
#include "editor/line_table_decoder.h"
#include "editor/script_format.h"

#include <QFile>
#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>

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

ReadScript split_and_decode(QByteArray bytes, bool keep_every_line, const ByteProgress &progress)
{
    const LineTableDecoder &table = line_decoder();
    ReadScript script;
    script.source = std::move(bytes);
    const QByteArrayView all(script.source);
    const char *const data = all.data();
    const qsizetype size = all.size();
    // Every line ends with a byte and a kept one holds one: never more than
    // this, so the table is never moved while it grows. Pages it does not
    // reach cost nothing.
    const qsizetype most_lines = (keep_every_line ? size : size / 2) + 1;
    script.lines.reserve(most_lines);
    prefer_huge_pages(script.lines.data(), script.lines.capacity() * qsizetype(sizeof(ReadScript::Span)));

    // A character a byte at most, the line's '\n', and the decoder's room to
    // write ahead: a line that would not fit in the piece starts the next one.
    const qsizetype piece_size = std::clamp(size / 16, least_text_piece, most_text_piece);
    QString piece;
    QChar *out = nullptr;
    const QChar *piece_end = nullptr;
    const auto make_room = [&](QByteArrayView line) {
        const qsizetype needed = line.size() + 1 + LineTableDecoder::slack;
        if (out && piece_end - out >= needed)
            return;
        if (out) {
            piece.resize(out - piece.constData());
            script.text_pieces.append(std::move(piece));
        }
        // No more than the rest of the file can need.
        const qsizetype rest = size - (line.data() - data) + 1 + LineTableDecoder::slack;
        piece = QString(std::max(std::min(piece_size, rest), needed), Qt::Uninitialized);
        prefer_huge_pages(piece.data(), piece.size() * qsizetype(sizeof(QChar)));
        out = piece.data();
        piece_end = out + piece.size();
    };

    qsizetype longest = -1;
    qsizetype start = 0;
    qsizetype next_report = progress_step;
    while (start < size) {
        if (progress && start >= next_report) {
            progress(start, size);
            next_report = start + progress_step;
        }
        const auto *cr = static_cast<const char *>(std::memchr(data + start, '\r', size_t(size - start)));
        const qsizetype end = cr ? cr - data : size;
        const QByteArrayView line = all.sliced(start, end - start);
        start = !cr ? size : (end + 1 < size && data[end + 1] == '\n' ? end + 2 : end + 1);
        if (!keep_every_line && is_dropped_by_reading(line))
            continue;
        const qsizetype index = script.lines.size();
        if (line.size() > longest) {
            longest = line.size();
            script.longest_line = index;
        }
        script.lines.append({quint32(line.data() - data), quint32(line.size())});
        make_room(line);
        const QChar *const line_start = out;
        bool written_back = true;
        if (!table.decode(line, data + size, out, written_back)) {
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
    if (out) {
        piece.resize(out - piece.constData());
        script.text_pieces.append(std::move(piece));
    }
    // Of the table's last huge page only the part it fills.
    release_unused_pages(script.lines.data(), script.lines.size() * qsizetype(sizeof(ReadScript::Span)),
                         script.lines.capacity() * qsizetype(sizeof(ReadScript::Span)));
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

namespace {

// Why file failed: the system's reason by its number, in the program's
// language, where the system gave one.
QString reason_of(const QFile &file)
{
    return errno != 0 ? system_reason(errno) : file.errorString();
}

} // namespace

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
        outcome.error = system_reason(EISDIR);
        return outcome;
    }
    QFile file;
    const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        outcome.error = system_reason(errno);
        return outcome;
    }
    if (!file.open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        outcome.error = file.errorString();
        return outcome;
    }
    const qint64 size = file.size();
    if (size > largest_script_bytes) {
        outcome.error = editor_messages::too_large(largest_script_bytes);
        outcome.too_large = true;
        return outcome;
    }
    // Straight into one buffer, a piece at a time for the progress.
    QByteArray bytes(size, Qt::Uninitialized);
    prefer_huge_pages(bytes.data(), bytes.size());
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(bytes.data() + done, std::min<qint64>(read_piece, size - done));
        if (got < 0) {
            outcome.error = reason_of(file);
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
        outcome.error = reason_of(file);
        return outcome;
    case ReadRest::too_large:
        outcome.error = editor_messages::too_large(largest_script_bytes);
        outcome.too_large = true;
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
