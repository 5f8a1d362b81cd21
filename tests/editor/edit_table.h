#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// The table of edits that the text box's test runs on the real box: each row
// a file (kept_lines.TXT, or lines of one text in other bytes), a few edits
// and the lines a save then writes.
namespace edit_table {

// One thing the user does. Places are those of the text before the step.
struct Step {
    // type inserts text as the composer does; keys types it key by key, as
    // the user does; clear empties the text as the clear button does.
    enum Kind { type, keys, enter, cut, copy, paste, drag, open, clear, undo, redo, undo_all, redo_all };
    Kind kind = type;
    qsizetype line = 0;
    qsizetype column = 0;
    qsizetype selected = 0; // characters selected from there (a line break counts one)
    QString text;           // typed over the selection
    qsizetype to_line = 0;  // where a drag drops, in the text before it
    qsizetype to_column = 0;
    QByteArray file;        // opened over the script
};
using Steps = QList<Step>;

// The file's bytes, and its five lines as read.
QByteArray fixture_file();

// Adds the columns "file" (QByteArray), "steps" (Steps) and "saved"
// (QList<QByteArray>, the lines a save writes between the markers) and the rows.
void add_rows();

// The body that a save of these lines writes: each line followed by CR LF.
QByteArray body_of(const QList<QByteArray> &lines);

} // namespace edit_table

Q_DECLARE_METATYPE(edit_table::Steps)
