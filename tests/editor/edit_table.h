#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// The table of edits on kept_lines.TXT that both the line model's test and the
// text box's test run: each row a few edits and the lines a save then writes.
namespace edit_table {

// One thing the user does. Places are those of the text before the step.
struct Step {
    enum Kind { type, cut, paste, undo_all, redo_all };
    Kind kind = type;
    qsizetype line = 0;
    qsizetype column = 0;
    qsizetype selected = 0; // characters selected from there (a line break counts one)
    QString text;           // typed over the selection
};
using Steps = QList<Step>;

// The file's bytes, and its five lines as read.
QByteArray fixture_file();

// Adds the columns "steps" (Steps) and "saved" (QList<QByteArray>, the lines
// a save writes between the markers) and the rows.
void add_rows();

// The body that a save of these lines writes: each line followed by CR LF.
QByteArray body_of(const QList<QByteArray> &lines);

} // namespace edit_table

Q_DECLARE_METATYPE(edit_table::Steps)
