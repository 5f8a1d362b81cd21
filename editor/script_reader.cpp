#include "editor/script_reader.h"

#include "common/cp932.h"
#include "editor/script_format.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

bool is_dropped(QByteArrayView line)
{
    using namespace script_format;
    return line.isEmpty() || line == start_marker || line == end_marker || line.startsWith(checksum_prefix);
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
    QString text;
    append_line_text(text, line_bytes(line));
    return text;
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

ReadScript parse_script(QByteArray bytes, const ByteProgress &progress)
{
    ReadScript script;
    script.source = std::move(bytes);
    const QByteArrayView all(script.source);
    script.text.reserve(all.size());

    qsizetype start = 0;
    qsizetype next_report = progress_step;
    while (start < all.size()) {
        if (progress && start >= next_report) {
            progress(start, all.size());
            next_report = start + progress_step;
        }
        qsizetype end = all.indexOf('\r', start);
        const qsizetype next = end < 0 ? all.size() : (end + 1 < all.size() && all[end + 1] == '\n' ? end + 2 : end + 1);
        if (end < 0)
            end = all.size();
        const QByteArrayView line = all.sliced(start, end - start);
        if (!is_dropped(line)) {
            const qsizetype invalid = append_line_text(script.text, line);
            if (invalid > 0 && script.first_invalid_line < 0)
                script.first_invalid_line = script.lines.size();
            script.invalid_bytes += invalid;
            if (script.longest_line < 0 || end - start > script.lines[script.longest_line].length)
                script.longest_line = script.lines.size();
            script.text.append(u'\n');
            script.lines.append({start, end - start});
        }
        start = next;
    }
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
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.error = file.errorString();
        return outcome;
    }
    const qint64 size = file.size();
    if (size > largest_script_bytes) {
        outcome.error = too_large();
        return outcome;
    }
    QByteArray bytes;
    bytes.reserve(size);
    while (!file.atEnd() || bytes.size() < size) {
        const QByteArray piece = file.read(read_piece);
        if (file.error() != QFileDevice::NoError) {
            outcome.error = file.errorString();
            return outcome;
        }
        if (piece.isEmpty())
            break;
        bytes.append(piece);
        if (bytes.size() > largest_script_bytes) { // it grew while being read
            outcome.error = too_large();
            return outcome;
        }
        if (progress)
            progress(bytes.size(), 2 * size);
    }
    const qint64 read = bytes.size();
    outcome.script = parse_script(std::move(bytes), [&](qint64 done, qint64) {
        if (progress)
            progress(read + done, 2 * read);
    });
    outcome.ok = true;
    return outcome;
}
