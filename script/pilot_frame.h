#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The frame of a script file whose body comes in pieces, one after another:
// the start marker's line before them, and after them the end marker's line
// and the checksum line, the sum taken on the way. A piece must not end in
// the middle of a character (BodyWalk's end after a line's CR LF).
class PilotFrame {
public:
    static QByteArray head();
    void add(QByteArrayView piece);
    // Whether the body's last line is left open: without a break after it
    // the end marker would continue that line, and read back as part of it.
    // A lone CR ends a line as CR LF does.
    bool last_line_open() const { return open_; }
    // The end marker's line and the checksum line, after the CR LF that
    // closes a last line left open (the checksum counts its CR).
    QByteArray tail() const;

private:
    quint16 sum_ = 0;
    bool open_ = false;
    unsigned lone_lead_ = 0; // a lead byte that ends the body, with no trail after it
};
