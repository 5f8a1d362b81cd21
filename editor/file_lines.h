#pragma once

#include "script/script_reader.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>

// The lines of the files opened that a line of the script can stand for:
// those whose text a save would not write back as their bytes (ED 40 reads
// as the character written FA 5C). Every other file line needs nothing: its
// text is written as its own bytes. A tag names one kept line, by its file
// (numbered from 1 as opened) and its place among that file's kept lines.
class FileLines {
public:
    using Tag = qint64; // 0 names nothing

    struct Line {
        QByteArray bytes;
        QString text; // as reading shows it
    };

    // Keeps the marked lines of script as the next file and returns their
    // tags, one for each of script.marked, in its order.
    QList<Tag> add(const ReadScript &script);

    // The number of the file added last; 0 before any.
    qint32 last_file() const { return last_file_; }
    // Lets go of every file, or of one.
    void clear() { files_.clear(); }
    void forget(qint32 file) { files_.remove(file); }

    // True when no file kept holds a line: no tag can name anything.
    bool empty() const { return files_.isEmpty(); }

    // The line tag names, or null when it names none kept.
    const Line *line(Tag tag) const;

private:
    QMap<qint32, QList<Line>> files_; // files without marked lines are not kept
    qint32 last_file_ = 0;
};

// A line of the script and the tag it carries.
struct TaggedLine {
    qsizetype line;
    FileLines::Tag tag;
};

