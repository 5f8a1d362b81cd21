#include "editor/script_reader.h"

#include "common/cp932.h"
#include "editor/script_format.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// The first byte decides before any comparison: most lines begin with neither.
bool is_dropped(QByteArrayView line)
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

// Appends a line's text and returns how many of its bytes were invalid.
qsizetype append_line_text(QString &text, QByteArrayView line)
{
    const qsizetype from = text.size();
    const qsizetype invalid = cp932::append_decoded(text, line);
    if (line.contains('\n')) {
        for (qsizetype i = from; i < text.size(); ++i) {
            if (text[i] == u'\n')
                text[i] = QChar(lone_line_feed_symbol);
        }
    }
    return invalid;
}

} // namespace

QString ReadScript::line_text(qsizetype line) const
{
    QString shown;
    append_line_text(shown, line_bytes(line));
    return shown;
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

QString too_large()
{
    return QStringLiteral("ファイルが大きすぎます（上限 %1 MB）。").arg(largest_script_bytes >> 20);
}
} // namespace

namespace {

constexpr qsizetype longest_run_bytes = 1 << 20;

// Decodes the kept lines [first, first + count), which stand next to each
// other in the file, in one call of the codec: its cost per call is far more
// than a short line's. The breaks between them come out as CR or CR LF and
// are turned into '\n'; an LF inside a line into its symbol. A run with
// invalid bytes is decoded line by line, to find where they are.
void decode_run(ReadScript &script, qsizetype first, qsizetype count)
{
    if (count == 0)
        return;
    const ReadScript::Span &last = script.lines[first + count - 1];
    const qsizetype begin = script.lines[first].offset;
    const QByteArrayView run = QByteArrayView(script.source).sliced(begin, last.offset + last.length - begin);
    QString &text = script.text;
    const qsizetype from = text.size();

    if (cp932::append_decoded(text, run) > 0) {
        text.resize(from);
        for (qsizetype line = first; line < first + count; ++line) {
            const qsizetype invalid = append_line_text(text, script.line_bytes(line));
            if (invalid > 0 && script.first_invalid_line < 0)
                script.first_invalid_line = line;
            script.invalid_bytes += invalid;
            text.append(u'\n');
        }
        return;
    }
    if (run.contains('\r') || run.contains('\n')) {
        QChar *const data = text.data();
        const qsizetype size = text.size();
        qsizetype to = from;
        for (qsizetype at = from; at < size; ++at) {
            const char16_t c = data[at].unicode();
            if (c == u'\r') {
                data[to++] = QChar(u'\n');
                if (at + 1 < size && data[at + 1] == u'\n')
                    ++at;
            } else {
                data[to++] = QChar(c == u'\n' ? lone_line_feed_symbol : c);
            }
        }
        text.resize(to);
    }
    text.append(u'\n');
}

} // namespace

namespace {

ReadScript split_and_decode(QByteArray bytes, bool keep_every_line, const ByteProgress &progress)
{
    ReadScript script;
    script.source = std::move(bytes);
    const QByteArrayView all(script.source);
    const char *const data = all.data();
    const qsizetype size = all.size();
    script.text.reserve(size);
    // Every line ends with a byte and a kept one holds one: never more than
    // this, so the table is never moved while it grows. Pages it does not
    // reach cost nothing.
    script.lines.reserve((keep_every_line ? size : size / 2) + 1);

    qsizetype run_first = 0;      // first kept line of the run not yet decoded
    qsizetype run_continues = -1; // where the next line must start to join the run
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
        const qsizetype next = !cr ? size : (end + 1 < size && data[end + 1] == '\n' ? end + 2 : end + 1);
        if (keep_every_line || !is_dropped(all.sliced(start, end - start))) {
            const qsizetype index = script.lines.size();
            if (start != run_continues || start - script.lines[run_first].offset > longest_run_bytes) {
                decode_run(script, run_first, index - run_first);
                run_first = index;
            }
            if (end - start > longest) {
                longest = end - start;
                script.longest_line = index;
            }
            script.lines.append({quint32(start), quint32(end - start)});
            run_continues = next;
        }
        start = next;
    }
    decode_run(script, run_first, script.lines.size() - run_first);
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
    if (!script.lines.isEmpty() && !ends_with_break)
        script.text.chop(1);
    return script;
}

ReadOutcome read_script_file(const QString &path, const ByteProgress &progress)
{
    ReadOutcome outcome;
    // Opening a directory succeeds on this platform; reading it does not.
    if (QFileInfo(path).isDir()) {
        outcome.error = QString::fromLocal8Bit(std::strerror(EISDIR));
        return outcome;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        outcome.error = file.errorString();
        return outcome;
    }
    const qint64 size = file.size();
    if (size > largest_script_bytes) {
        outcome.error = too_large();
        return outcome;
    }
    // Straight into one buffer, a piece at a time for the progress.
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(bytes.data() + done, std::min<qint64>(read_piece, size - done));
        if (got < 0) {
            outcome.error = file.errorString();
            return outcome;
        }
        if (got == 0)
            break; // it shrank while being read
        done += got;
        if (progress)
            progress(done, 2 * size);
    }
    bytes.resize(done);
    // A file that grew, or one that tells no size (a pipe), is read to its end.
    while (!file.atEnd()) {
        const QByteArray piece = file.read(read_piece);
        if (file.error() != QFileDevice::NoError) {
            outcome.error = file.errorString();
            return outcome;
        }
        if (piece.isEmpty())
            break;
        bytes.append(piece);
        if (bytes.size() > largest_script_bytes) {
            outcome.error = too_large();
            return outcome;
        }
    }
    const qint64 read = bytes.size();
    outcome.script = parse_script(std::move(bytes), [&](qint64 decoded, qint64) {
        if (progress)
            progress(read + decoded, 2 * read);
    });
    outcome.ok = true;
    return outcome;
}
