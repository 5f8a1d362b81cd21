#pragma once

#include "run/run_bytes.h"
#include "run/run_options.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A session recorded in asciicast v2, as `asciinema play` plays it: a header
// line, then one JSON array a line, [seconds, "o" | "i" | "m", text]. What the
// host sent is "o", what the run or the user sent "i", each step a marker "m".
// The host ending the connection is the marker host_ended_marker.
inline constexpr auto host_ended_marker = "host-ended";

class SessionLog {
public:
    SessionLog(RunEncoding encoding) : output_text_(encoding), input_text_(encoding) {}

    // Creates or truncates the file readable by the user alone: what was sent
    // can hold a password. command: the host's, as a shell would read it.
    // Empty when it worked, else the system's reason.
    QString open(const QString &path, const QString &command, const QString &title, const QString &term, qint64 unix_time);
    void output(qint64 at_us, QByteArrayView bytes);
    void input(qint64 at_us, QByteArrayView bytes);
    void marker(qint64 at_us, const QString &text);
    // Empty when everything was written, else the system's reason.
    QString close();

private:
    void event(qint64 at_us, const char *code, const QString &text);

    QFile file_;
    HostTextDecoder output_text_;
    HostTextDecoder input_text_;
    QString failure_;
};

// What a recording holds for a replay: the host's output in order, and when
// the host ended, if it did.
struct Recording {
    struct Output {
        qint64 at_us;
        QByteArray bytes;
    };
    QList<Output> output;
    std::optional<qint64> host_ended_us;
    QString command; // the host's, as the header names it
};

struct RecordingRead {
    bool ok = false;
    QString error;        // the system's reason, when the file could not be read
    qsizetype bad_line = 0; // 1-based, when the file is not a recording
    Recording recording;
};

// The output is encoded back into the run's encoding.
RecordingRead read_recording(const QString &path, RunEncoding encoding);
