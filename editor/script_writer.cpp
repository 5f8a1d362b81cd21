#include "editor/script_writer.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {
// Small pieces: on a full disk a large write() can come back short without an
// error, and the save file would then commit a truncated file.
constexpr qsizetype piece_size = 64 * 1024;
} // namespace

WriteOutcome write_script_file(const QString &path, QByteArrayView content,
                               const std::function<void(qint64 done, qint64 total)> &progress)
{
    WriteOutcome outcome;
    QSaveFile file(path);
    // Unbuffered, so that each piece goes to the file in its own write() and a
    // short one is seen here: from Qt's write buffer it would only show at
    // flush(), with no reason but "Unknown error".
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        outcome.error = file.errorString();
        return outcome;
    }
    for (qsizetype at = 0; at < content.size(); at += piece_size) {
        const qsizetype size = std::min(piece_size, content.size() - at);
        const qint64 written = file.write(content.data() + at, size);
        if (written != size) {
            outcome.error = file.error() != QFileDevice::NoError ? file.errorString() : QString::fromLocal8Bit(std::strerror(ENOSPC));
            file.cancelWriting();
            return outcome;
        }
        if (progress && (at / piece_size) % 16 == 15)
            progress(at + size, content.size());
    }
    if (!file.commit()) {
        outcome.error = file.errorString();
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}
