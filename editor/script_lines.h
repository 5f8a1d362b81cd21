#pragma once

#include "editor/gap_list.h"
#include "editor/script_body_builder.h"
#include "editor/script_reader.h"
#include "editor/taken_lines.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// The lines of the script as the user edits them, and for each whether it is
// still a line of a file as read, to be saved with that line's bytes: bytes
// that the codec would write otherwise (ED 40 reads as the character whose
// code is FA 5C) are kept where the user did not change them.
//
// The text box reports every change of its text. A line stays its file line
// while edits only move it: lines inserted, split off, joined on or deleted
// around it. A line whose own text an edit changed is encoded anew, also when
// changed back by hand, unless an undo, or a paste of whole lines taken out
// before, brings back exactly the text of a file line that left the script:
// it is that line again.
class ScriptLines {
public:
    enum class Edit {
        typed,  // by the user or the program
        undone, // an undo
        redone, // a redo
    };

    ScriptLines();

    // The text now is the file's, every line its own. With keep_earlier, the
    // lines it replaced may come back by an undo.
    void open(ReadScript script, bool keep_earlier = false);

    // At column of line, removed characters went and added came in. A line
    // break counts one character and is '\n' in added. A typed change that
    // leaves the text as it was (a format change) changes nothing.
    void replace(qsizetype line, qsizetype column, qsizetype removed, QStringView added, Edit edit = Edit::typed);

    // True from an open until the text first changes: the body is then the
    // file's lines as read.
    bool unedited() const { return unedited_; }
    // The file read, while unedited.
    const ReadScript *unedited_file() const { return unedited_ ? &sources_.last().script : nullptr; }

    qsizetype line_count() const { return lines_.size(); }
    QString line_text(qsizetype line) const;
    QString text() const; // the lines joined by '\n'
    // The bytes of the file line that line is, or null when it is encoded anew.
    QByteArrayView kept_bytes(qsizetype line) const;

    // The text as CP932 bytes, lines joined by CR LF: what a save writes
    // between the markers.
    ScriptBodyBuilder body() const;

private:
    struct Source {
        ReadScript script;
        qint32 first = 0;      // number of its first line among all files' lines
    };
    struct Place {
        qsizetype line;
        qsizetype column;
    };

    void body_of_unedited(const ReadScript &file, ScriptBodyBuilder &builder) const;
    const Source &source_of(qint32 id) const;
    QString file_line_text(qint32 id) const;
    qsizetype length(qsizetype line) const;
    Place advance(Place from, qsizetype characters) const;
    QString text_between(Place from, qsizetype characters) const;
    qint32 changed_line(QString text, int taken_back = 0);
    void release(qint32 entry, Edit edit);

    QList<Source> sources_;
    qint32 next_id_ = 0;
    // One entry a line: >= 0 a file line by its number, < 0 a line to encode
    // anew, its text in changed_[-(entry + 1)].
    GapList<qint32> lines_;
    QList<QString> changed_;
    QList<int> changed_taken_back_; // by slot: see taken_back_
    QList<qint32> free_slots_;
    // The lines that left by an edit or a redo. An undo takes back from
    // there and gives back only what the edit undone took from there: the
    // lines that edit made go to undone_, for its redo, so that they do not
    // stand for lines of the same text that left before (a line changed back
    // by hand for its file line, a file opened over the script for the
    // earlier one's).
    TakenLines taken_;
    TakenLines undone_;
    qint64 released_ = 0; // lines that left, counted
    // How many times an edit or a redo put a file line in from taken_ that
    // no undo has given back there yet; for a line encoded anew, kept with it.
    QHash<qint32, int> taken_back_;
    bool unedited_ = false;
};
