#pragma once

#include "editor/file_lines.h"
#include "editor/script_body.h"
#include "editor/script_box.h"
#include "script/script_body_builder.h"
#include "script/script_reader.h"

#include <QPlainTextEdit>

#include <memory>

// The script box: plain text that wraps at its width. A line read from a file
// whose text a save would not write back as its bytes carries a tag naming
// that file line in its block format, where Qt's own undo keeps it: a delete,
// a split, a join, their undo and redo put back the formats with the text.
class ScriptTextEdit : public QPlainTextEdit, public ScriptBox {
    Q_OBJECT
public:
    explicit ScriptTextEdit(QWidget *parent = nullptr);

    // Replaces the whole text with the script read from a file, as one step
    // that an undo takes back. With progress, the text goes in piece by piece,
    // telling how much is in; once cancelled answers true, it stops there,
    // leaving the text as it was, and returns false.
    bool load(ReadScript script, const ByteProgress &progress = {}, const std::function<bool()> &cancelled = {}) override;

    // The text as CP932 bytes, lines joined by CR LF: a line that carries a
    // tag and shows its file line's text is written as that line's bytes.
    ScriptBodyBuilder body() const;
    // The same bytes made in pieces of about piece_bytes as they are read;
    // the text must stay unchanged until the walk is done.
    std::unique_ptr<BodyWalk> walk_body(qsizetype piece_bytes) const override;
    // About how many bytes the body holds.
    qint64 body_size_hint() const override;
    // The lines a save would refuse: the body walked without keeping it.
    QList<UnstorableLine> unstorable_lines() const override;

    // The block format property that holds a line's tag.
    static constexpr int tag_property = QTextFormat::UserProperty;

    // Inserts text from elsewhere at the caret, replacing a selection, as one
    // undo step. Carriers of bytes cannot come in this way.
    void insert_at_caret(const QString &text);
    // Inserts a composed command line on a line of its own, as one undo step.
    void insert_composed_line(const QString &line) override;

    // Empties the text; the user can undo it.
    void clear_text();

    // Replaces, in each listed line, the well-known twins by their CP932 forms.
    void replace_twins(const QList<UnstorableLine> &lines) override;

    QString line_text(qsizetype line) const override;
    bool last_line_has_text() const override;
    void set_line_texts(const QList<RecoveryCopy::TextLine> &lines) override;
    void show_end() override;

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
    struct Load {
        qint32 file;
        int undo_steps; // the document's, once the open was in
    };

    // Puts text in place of the selection as one undo step, the lines of it
    // that tags lists with their tags; see the definition.
    void insert_text(const QString &text, const QList<TaggedLine> &tags = {});
    void let_go_of_unreachable_files();
    bool unedited() const;
    std::unique_ptr<BodyLines> lines() const;
    void draw_carriers();
    // Wraps anywhere once the script holds a long line; see long_lines.h.
    void wrap_for_caret_line();

    FileLines files_;
    QList<Load> loads_;
    // Until the first edit after an open: the file's bytes, and where in
    // them the body stands whole, its lines CR LF apart as in the file
    // (else nothing is kept and the save walks the lines as after an edit).
    QByteArray unedited_file_;
    QByteArrayView unedited_body_;
    qsizetype unedited_lines_ = 0;
    int unedited_revision_ = 0; // the document's, and its undo steps, just after the open
    int unedited_steps_ = 0;
    // Names this box in what it copies: tags mean nothing in another.
    quint64 box_id_;
};
