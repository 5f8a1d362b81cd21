#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// A line that cannot be stored in CP932, and the characters that stop it.
struct UnstorableLine {
    qsizetype line;     // 0-based
    QString characters; // each distinct character once, in order of appearance
    QList<qsizetype> columns; // 0-based, in characters, where each of them first stands
};

// Builds the editor text's CP932 bytes line by line: a line the user did not
// change keeps the bytes it was read with; a changed line is encoded.
class ScriptBodyBuilder {
public:
    // Room for about this many bytes, asked for at once.
    void reserve(qsizetype bytes);

    void add_kept_line(QByteArrayView original);
    // count lines of a file as read, with CR LF between them there: copied whole.
    void add_kept_lines(QByteArrayView original, qsizetype count);
    void add_edited_line(QStringView text);
    // Changed lines joined by CR LF: the codec takes them in one call, and
    // only when it refuses, or a line carries bytes, are they taken line by
    // line, to name the lines and characters it cannot store.
    void add_edited_lines(QStringView joined, qsizetype count);

    const QByteArray &bytes() const { return bytes_; }
    QByteArray take_bytes() { return std::move(bytes_); }
    const QList<UnstorableLine> &unstorable() const { return unstorable_; }

private:
    void start_line();

    QByteArray bytes_;
    qsizetype lines_ = 0;
    QList<UnstorableLine> unstorable_;
};
