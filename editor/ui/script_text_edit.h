#pragma once

#include "editor/script_body_builder.h"
#include "editor/script_lines.h"
#include "editor/script_reader.h"

#include <QPlainTextEdit>

// The script box: plain text that wraps at its width. It reports every change
// of its text to its lines, which know the bytes of the lines read from a file.
class ScriptTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ScriptTextEdit(QWidget *parent = nullptr);

    // Replaces the whole text with the script read from a file, as one step
    // that an undo takes back. With progress, the text goes in piece by piece,
    // telling how much is in; once cancelled answers true, it stops there,
    // leaving the text as it was, and returns false.
    bool load(ReadScript script, const ByteProgress &progress = {}, const std::function<bool()> &cancelled = {});

    // The text as CP932 bytes, lines joined by CR LF; unchanged lines keep their bytes.
    ScriptBodyBuilder body() const { return lines_.body(); }
    const ScriptLines &lines() const { return lines_; }

    // Inserts text from elsewhere at the caret, replacing a selection, as one
    // undo step. Carriers of bytes cannot come in this way.
    void insert_at_caret(const QString &text);
    // Inserts a composed command line on a line of its own, as one undo step.
    void insert_composed_line(const QString &line);

    // Empties the text; the user can undo it.
    void clear_text();

    // Replaces, in each listed line, the well-known twins by their CP932 forms.
    void replace_twins(const QList<UnstorableLine> &lines);

protected:
    // Every Enter, with Shift, Ctrl or from the keypad, breaks the line as Enter does.
    void keyPressEvent(QKeyEvent *event) override;

    // Pastes only plain text, taken from the clipboard's data here: Qt's own
    // paste crashed after a copy from a message box.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void watch(QTextDocument *doc);
    void insert_text(const QString &text);
    void report_change(int position, int removed, int added);
    void draw_carriers();
    // Wraps anywhere once the script holds a long line; see long_lines.h.
    void wrap_for_caret_line();

    ScriptLines lines_;
    bool loading_ = false;
    bool command_added_ = false;
    int undo_steps_ = 0;
};
