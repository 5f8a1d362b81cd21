#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <span>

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

    // As the first lines: count lines of file, as read, that are all of
    // within, CR LF between them. They are the body until another line
    // follows, and are not copied until then.
    void keep_file_lines(const QByteArray &file, QByteArrayView within, qsizetype count);
    void add_kept_line(QByteArrayView original);
    // count lines of a file as read, with CR LF between them there: copied whole.
    void add_kept_lines(QByteArrayView original, qsizetype count);
    void add_edited_line(QStringView text);
    // Changed lines, encoded through the table asked of the codec once; a line
    // the table leaves to the codec (a carried byte, a character without a
    // code) goes to add_edited_line. Room for all of them is asked for at
    // once: best given a few thousand characters at a time.
    void add_edited_lines(std::span<const QStringView> lines);

    // The body's bytes, valid while the builder is unchanged.
    QByteArrayView view() const { return keeps_file_ ? kept_ : QByteArrayView(bytes_); }
    QByteArray bytes() const { return keeps_file_ ? kept_.toByteArray() : bytes_; }
    QByteArray take_bytes();
    const QList<UnstorableLine> &unstorable() const { return unstorable_; }

private:
    void take_in_file_lines();
    void start_line();

    QByteArray bytes_;
    // While the body is only a file's lines: that file and where they stand in it.
    bool keeps_file_ = false;
    QByteArray file_;
    QByteArrayView kept_;
    qsizetype lines_ = 0;
    QList<UnstorableLine> unstorable_;
};
