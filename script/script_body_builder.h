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

    // As the first lines: count lines of file, as read, that are all of
    // within, CR LF between them. They are the body until another line
    // follows, and are not copied until then.
    void keep_file_lines(const QByteArray &file, QByteArrayView within, qsizetype count);
    void add_kept_line(QByteArrayView original);
    // count lines of a file as read, with CR LF between them there: copied whole.
    void add_kept_lines(QByteArrayView original, qsizetype count);
    // A changed line, encoded through the table asked of the codec once, or
    // by the codec where the table leaves it (a carried byte, a character
    // without a code).
    void add_edited_line(QStringView text);

    // For a body given in pieces as it is made: the bytes so far, with the
    // CR LF before the next line, which must follow; the next line goes
    // after start_piece, which lets go of them (their room is kept). No
    // character is split between two pieces.
    QByteArrayView end_piece();
    void start_piece();
    qsizetype size() const { return keeps_file_ ? kept_.size() : size_; }
    qsizetype lines() const { return lines_; }

    // The body's bytes, valid while the builder is unchanged.
    QByteArrayView view() const { return keeps_file_ ? kept_ : QByteArrayView(bytes_).first(size_); }
    QByteArray bytes() const { return view().toByteArray(); }
    QByteArray take_bytes();
    const QList<UnstorableLine> &unstorable() const { return unstorable_; }

private:
    void take_in_file_lines();
    void start_line();
    void add_through_codec(QStringView text);
    // Room for size more bytes at the end of those made, where they go.
    char *room(qsizetype size);
    void append(QByteArrayView bytes);

    QByteArray bytes_; // the body's bytes are its first size_, the rest room for more
    qsizetype size_ = 0;
    // While the body is only a file's lines: that file and where they stand in it.
    bool keeps_file_ = false;
    QByteArray file_;
    QByteArrayView kept_;
    qsizetype lines_ = 0;
    bool break_written_ = false; // the CR LF before the next line ended the last piece
    QList<UnstorableLine> unstorable_;
};
