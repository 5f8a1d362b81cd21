/*
 * Writes a run to an asciicast file and reads such a file back for a replay. Opening a log writes
 * the header line; output, input and marker then add JSON lines through event, and close returns
 * the first failure that event or close itself met. read_recording keeps the output events and the
 * host's end and passes over the rest, so logged input and steps have no part in a replay. Times
 * are microseconds in memory and seconds in the file.
 */
#include "run/session_log.h"

#include "common/file_names.h"
#include "common/system_reasons.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

using namespace Qt::StringLiterals;

QString SessionLog::open(const QString &path, const QString &command, const QString &title, const QString &term, qint64 unix_time)
{
    const int fd = ::open(file_names::to_bytes(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return system_reason(errno);
    // An existing file keeps its mode through O_CREAT: make it the user's alone.
    if (::fchmod(fd, 0600) != 0) {
        // The reason is taken before ::close, which may overwrite errno.
        const QString reason = system_reason(errno);
        ::close(fd);
        return reason;
    }
    // On success file_ owns fd and closes it; on failure fd is still ours to close.
    if (!file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file_.errorString();
    }
    QJsonObject header{{u"version"_s, 2}, {u"width"_s, 80}, {u"height"_s, 24}, {u"timestamp"_s, unix_time},
                       {u"command"_s, command}, {u"title"_s, title},
                       {u"env"_s, QJsonObject{{u"TERM"_s, term}}}};
    file_.write(QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n');
    return {};
}

void SessionLog::event(qint64 at_us, const char *code, const QString &text)
{
    // Bytes that decode to no text add no line, and neither does an event on a log that is not
    // open.
    if (!file_.isOpen() || text.isEmpty())
        return;
    // Microseconds become seconds: 1500000 is written as 1.5.
    const QJsonArray line{double(at_us) / 1e6, QString::fromLatin1(code), text};
    if (file_.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n') < 0 && failure_.isEmpty())
        failure_ = file_.errorString();
}

void SessionLog::output(qint64 at_us, QByteArrayView bytes)
{
    event(at_us, "o", output_text_(bytes));
}

void SessionLog::input(qint64 at_us, QByteArrayView bytes)
{
    event(at_us, "i", input_text_(bytes));
}

void SessionLog::marker(qint64 at_us, const QString &text)
{
    event(at_us, "m", text);
}

QString SessionLog::close()
{
    if (!file_.isOpen())
        return failure_;
    if (!file_.flush() && failure_.isEmpty())
        failure_ = file_.errorString();
    // The order matters: flush moves QFile's own buffer to the system, fsync then moves it to the
    // disk, and the handle is gone after close.
    if (::fsync(file_.handle()) != 0 && failure_.isEmpty())
        failure_ = system_reason(errno);
    file_.close();
    return failure_;
}

RecordingRead read_recording(const QString &path, RunEncoding encoding)
{
    RecordingRead read;
    const int fd = ::open(file_names::to_bytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        read.error = system_reason(errno);
        return read;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        read.error = file.errorString();
        return read;
    }
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        read.error = file.errorString();
        return read;
    }
    const QList<QByteArray> lines = all.split('\n');
    const QJsonDocument header = QJsonDocument::fromJson(lines.value(0));
    if (!header.isObject() || header.object().value(u"version"_s).toInt() != 2) {
        read.bad_line = 1;
        return read;
    }
    read.recording.command = header.object().value(u"command"_s).toString();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        // A line that is not a JSON array gives an empty one here, which the size test refuses.
        const QJsonArray event = QJsonDocument::fromJson(lines[i]).array();
        if (event.size() < 3 || !event[0].isDouble() || !event[1].isString() || !event[2].isString()) {
            // The header is index 0, so a bad third line has i = 2 and is told as 3.
            read.bad_line = i + 1;
            return read;
        }
        // Rounded, since the product can fall just below the whole microsecond and a plain cast
        // would lose it.
        const qint64 at = qRound64(event[0].toDouble() * 1e6);
        const QString code = event[1].toString();
        if (code == u"o")
            read.recording.output.append({at, host_bytes(event[2].toString(), encoding)});
        else if (code == u"m" && event[2].toString() == QLatin1StringView(host_ended_marker))
            read.recording.host_ended_us = at;
    }
    read.ok = true;
    return read;
}
