// Random edits on the real text box over a random file, its document's own
// undo and redo in between: typed keys, Enter, deleting, joining, cutting,
// copying and pasting through the box's own clipboard data, dragging lines as
// Qt's drop does it, and other files opened over the script. Beside the box
// runs a plain text whose every character knows the file line it came from,
// one copy of it for each step Qt's undo can go back to. After every edit: a
// line whose characters are exactly those of one file line, none of which an
// edit ever put beside others, is saved with that line's bytes as read (but
// for lines of an open that no undo or redo can bring back, pasted from the
// clipboard); every saved line reads back as its text. Then every edit is undone: the save is
// the body of the file opened first byte for byte, also where lines of one
// text have different bytes (ED 40 and FA 5C); redone, the text is as before.
#include "editor/ui/script_text_edit.h"
#include "fuzz/fuzz_check.h"
#include "script/script_format.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QSet>
#include <QTextBlock>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

// What the user may type: ASCII, kana and kanji, the twins' characters, and
// characters without a code. A carried byte can come in only by a paste.
const QString typeable = u"O:S'ab 1\\\u3042\u7E8A\u2252\uFF5E\u00E9\uFFFD\u240A"_s;

// Pieces of the lines of a made file, each in every form the file may hold
// it: the forms of one piece read as the same text.
const QList<QList<QByteArray>> &pieces()
{
    static const QList<QList<QByteArray>> all{
        {"'\xED\x40"_ba, "'\xFA\x5C"_ba},             // 纊
        {"\x87\x90"_ba, "\x81\xE0"_ba},               // ≒
        {"\xEE\xF9"_ba, "\xFA\x54"_ba, "\x81\xCA"_ba}, // ￢
        {"\xFA\x4A"_ba, "\x87\x54"_ba},               // Ⅰ
        {"E:"_ba},
        {"O:"_ba},
        {"\x80"_ba}, // carried
        {"\x82\xA0"_ba},
        {"a\nb"_ba, "\x00"_ba}, // a lone LF, a NUL
    };
    return all;
}

// A file's bytes: as they come, or made of pieces, so that lines of one
// text, in the same bytes or in others, are common. Each byte of a recipe is
// a piece and its form, or the end of a line.
QByteArray file_from(FuzzedDataProvider &input)
{
    const std::string given = input.ConsumeRandomLengthString(128);
    if (!input.ConsumeBool())
        return QByteArray(given.data(), static_cast<qsizetype>(given.size()));
    QByteArray file;
    for (const char c : given) {
        const auto b = static_cast<unsigned char>(c);
        const qsizetype piece = b % 16;
        if (piece >= pieces().size()) {
            file += "\r\n";
            continue;
        }
        const QList<QByteArray> &forms = pieces()[piece];
        file += forms[(b / 16) % forms.size()];
    }
    return file + "\r\n";
}

// Where a character came from: a file line (numbered across all files
// opened, as read) and its place there, or -1 when typed.
struct Origin {
    qint32 line = -1;
    qint32 column = -1;
};

// The text as the reference sees it at one step.
struct State {
    QString text;
    QList<Origin> origins;
    QSet<qint32> spoiled; // file lines whose characters an edit put beside others
};

class Reference {
public:
    // The text of a file opened, and where each character came from.
    std::pair<QString, QList<Origin>> add_file(const ReadScript &script)
    {
        QString text;
        QList<Origin> origins;
        for (qsizetype line = 0; line < script.lines.size(); ++line) {
            const QString line_text = script.line_text(line);
            const auto id = static_cast<qint32>(lengths_.size());
            for (qsizetype i = 0; i < line_text.size(); ++i) {
                text.append(line_text[i]);
                origins.append({id, static_cast<qint32>(i)});
            }
            text.append(u'\n');
            origins.append(Origin{});
            lengths_.append(line_text.size());
            bytes_.append(script.line_bytes(line).toByteArray());
        }
        return {text, origins};
    }

    static void replace(State &state, const QList<qsizetype> &lengths, qsizetype at, qsizetype removed,
                        const QString &added, const QList<Origin> &came_from)
    {
        state.text.replace(at, removed, added);
        state.origins.remove(at, removed);
        for (qsizetype i = 0; i < added.size(); ++i)
            state.origins.insert(at + i, i < came_from.size() ? came_from[i] : Origin{});
        // A file line whose characters now share a line with others, or stand
        // on one without all the others, is touched for good.
        qsizetype start = 0;
        while (start <= state.text.size()) {
            qsizetype end = state.text.indexOf(u'\n', start);
            if (end < 0)
                end = state.text.size();
            const qint32 first = end > start ? state.origins[start].line : -1;
            bool alone = first >= 0 && end - start == lengths[first];
            for (qsizetype i = start; i < end; ++i)
                alone = alone && state.origins[i].line == first && state.origins[i].column == i - start;
            if (!alone) {
                for (qsizetype i = start; i < end; ++i) {
                    if (state.origins[i].line >= 0)
                        state.spoiled.insert(state.origins[i].line);
                }
            }
            start = end + 1;
        }
    }

    const QList<qsizetype> &lengths() const { return lengths_; }
    const QByteArray &bytes(qint32 line) const { return bytes_[line]; }

    // The file line that line i of state still is, untouched, or -1.
    qint32 untouched(const State &state, qsizetype start, qsizetype end) const
    {
        if (end == start || state.origins[start].line < 0 || state.spoiled.contains(state.origins[start].line))
            return -1;
        const qint32 first = state.origins[start].line;
        if (end - start != lengths_[first])
            return -1;
        for (qsizetype i = start; i < end; ++i) {
            if (state.origins[i].line != first || state.origins[i].column != i - start)
                return -1;
        }
        return first;
    }

private:
    QList<qsizetype> lengths_;
    QList<QByteArray> bytes_;
};

// The reading rules, on text: which lines a file keeps.
bool kept_by_reading(QStringView line)
{
    return !line.isEmpty() && line != u"### PILOT START ### 3" && line != u"### PILOT END ###" && !line.startsWith(u"CHCK_");
}

class Box : public ScriptTextEdit {
public:
    using ScriptTextEdit::createMimeDataFromSelection;
    using ScriptTextEdit::insertFromMimeData;
};

class Session {
public:
    explicit Session(const ReadScript &script)
    {
        box_.load(ReadScript(script));
        const auto [text, origins] = reference_.add_file(script);
        State start;
        Reference::replace(start, reference_.lengths(), 0, 0, text, origins);
        steps_ = {start};
        first_file_ = body_of(script);
    }

    qsizetype size() const { return state().text.size(); }
    const QString &text() const { return state().text; }

    // Puts the box's caret at at, selecting count characters after it.
    void select(qsizetype at, qsizetype count)
    {
        count = std::min(count, size() - at);
        QTextCursor cursor(box_.document());
        cursor.setPosition(static_cast<int>(at));
        cursor.setPosition(static_cast<int>(at + count), QTextCursor::KeepAnchor);
        box_.setTextCursor(cursor);
    }

    // The caret's selection: where it starts, and how many characters.
    std::pair<qsizetype, qsizetype> selection() const
    {
        const QTextCursor caret = box_.textCursor();
        return {caret.selectionStart(), caret.selectionEnd() - caret.selectionStart()};
    }

    void key(const QString &typed)
    {
        for (const QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier,
                            c == u'\n' ? u"\r"_s : QString(c));
            const qsizetype at = selection().first, count = selection().second;
            edit([&] { QApplication::sendEvent(&box_, &press); },
                 [&](State &s) { Reference::replace(s, reference_.lengths(), at, count, QString(c), {}); });
        }
    }

    void composed_line()
    {
        const qsizetype at = selection().first, count = selection().second;
        edit([&] { box_.insert_at_caret(u"O:\n"_s); },
             [&](State &s) { Reference::replace(s, reference_.lengths(), at, count, u"O:\n"_s, {}); });
    }

    // The selection deleted, or the line break after the caret (a join).
    void remove(qsizetype at, qsizetype count)
    {
        count = std::min(count, size() - at);
        if (count == 0)
            return;
        edit([&] {
                 QTextCursor cursor(box_.document());
                 cursor.setPosition(static_cast<int>(at));
                 cursor.setPosition(static_cast<int>(at + count), QTextCursor::KeepAnchor);
                 cursor.removeSelectedText();
             },
             [&](State &s) { Reference::replace(s, reference_.lengths(), at, count, {}, {}); });
    }

    void copy()
    {
        const qsizetype at = selection().first, count = selection().second;
        if (count == 0)
            return;
        box_.copy();
        // A line an edit had touched when it was copied is pasted as new text:
        // undoing that edit later gives the copy nothing back.
        QList<Origin> origins = state().origins.mid(at, count);
        for (Origin &origin : origins) {
            if (state().spoiled.contains(origin.line))
                origin = Origin{};
        }
        clipboard_ = {text().mid(at, count), origins};
    }

    void cut()
    {
        const qsizetype at = selection().first, count = selection().second;
        if (count == 0)
            return;
        copy();
        edit([&] { box_.cut(); }, [&](State &s) { Reference::replace(s, reference_.lengths(), at, count, {}, {}); });
    }

    void paste()
    {
        if (clipboard_.first.isEmpty())
            return;
        const qsizetype at = selection().first, count = selection().second;
        edit([&] { box_.paste(); }, [&](State &s) {
            Reference::replace(s, reference_.lengths(), at, count, clipboard_.first, clipboard_.second);
        });
    }

    // The selection dropped at to, as Qt's drop does it within the box.
    void drag(qsizetype to)
    {
        const qsizetype from = selection().first, count = selection().second;
        if (count == 0)
            return;
        const QString dragged = text().mid(from, count);
        const QList<Origin> origins = state().origins.mid(from, count);
        // Inside the selection the drop lands where it starts.
        const qsizetype drop = to <= from ? to : (to < from + count ? from : to - count);
        edit([&] {
                 const std::unique_ptr<QMimeData> data(box_.createMimeDataFromSelection());
                 QTextCursor selection = box_.textCursor();
                 QTextCursor insertion(box_.document());
                 insertion.setPosition(static_cast<int>(to));
                 // Setting the caret scrolls to it, which only a laid out text
                 // allows: it goes to the drop before the edit block opens,
                 // as Qt's drop moves it.
                 box_.setTextCursor(insertion);
                 insertion.beginEditBlock();
                 selection.removeSelectedText();
                 box_.insertFromMimeData(data.get());
                 insertion.endEditBlock();
             },
             [&](State &s) {
                 Reference::replace(s, reference_.lengths(), from, count, {}, {});
                 Reference::replace(s, reference_.lengths(), drop, 0, dragged, origins);
             });
    }

    void clear()
    {
        edit([&] { box_.clear_text(); }, [&](State &s) { Reference::replace(s, reference_.lengths(), 0, size(), {}, {}); });
    }

    void open(const ReadScript &script)
    {
        const auto first_line = static_cast<qint32>(reference_.lengths().size());
        const std::pair<QString, QList<Origin>> added = reference_.add_file(script);
        const QByteArray body = body_of(script);
        edit([&] { FUZZ_REQUIRE(box_.load(ReadScript(script))); },
             [&](State &s) { Reference::replace(s, reference_.lengths(), 0, size(), added.first, added.second); });
        // Into an empty box with nothing to undo the open is no step: it is
        // where undoing stops.
        if (!box_.document()->isUndoAvailable()) {
            first_file_ = body;
            for (qint32 line = 0; line < first_line; ++line)
                let_go_.insert(line);
            opens_.clear();
        } else {
            opens_.append({first_line, static_cast<qint32>(reference_.lengths().size()), at_});
        }
    }

    bool undo()
    {
        if (!box_.document()->isUndoAvailable())
            return false;
        FUZZ_REQUIRE(at_ > 0);
        box_.undo();
        --at_;
        return true;
    }

    bool redo()
    {
        if (!box_.document()->isRedoAvailable())
            return false;
        FUZZ_REQUIRE(at_ + 1 < steps_.size());
        box_.redo();
        ++at_;
        return true;
    }

    QByteArray saved() const
    {
        const ScriptBodyBuilder body = box_.body();
        return body.unstorable().isEmpty() ? body.bytes() : QByteArray("<unstorable>");
    }
    const QByteArray &first_file() const { return first_file_; }

    void check() const
    {
        FUZZ_REQUIRE(box_.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n') == text());
        const ScriptBodyBuilder body = box_.body();
        QSet<qsizetype> unstorable;
        for (const UnstorableLine &line : body.unstorable())
            unstorable.insert(line.line);
        // No line's bytes hold a CR: the body splits at CR LF into its lines.
        const QList<QByteArray> saved = body.bytes().split('\r');
        const QStringList shown = text().split(u'\n');
        FUZZ_REQUIRE(saved.size() == shown.size());
        qsizetype start = 0;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QByteArray line = i == 0 ? saved[i] : saved[i].sliced(1); // the LF of CR LF
            if (!unstorable.contains(i))
                FUZZ_REQUIRE(ReadScript::decode_line(line) == shown[i]);
            const qint32 file_line = reference_.untouched(state(), start, start + shown[i].size());
            if (file_line >= 0 && !let_go_.contains(file_line))
                FUZZ_REQUIRE(line == reference_.bytes(file_line));
            start += shown[i].size() + 1;
        }
        if (!unstorable.isEmpty())
            return;
        // The end marker stands on a line of its own, a last line without a
        // line break too.
        QString expected;
        for (const QString &line : std::as_const(shown)) {
            if (kept_by_reading(line))
                expected += line + u'\n';
        }
        FUZZ_REQUIRE(parse_script(make_pilot_text(body.bytes())).text() == expected);
    }

private:
    static QByteArray body_of(const ReadScript &script)
    {
        QByteArray body;
        for (qsizetype line = 0; line < script.lines.size(); ++line)
            body += script.line_bytes(line).toByteArray() + "\r\n";
        return body;
    }

    const State &state() const { return steps_[at_]; }

    // Does an edit on the box as the user's action does it, outside any edit
    // block of the harness: Qt lays out what changed only when the outermost
    // block closes, and a key press scrolls to the caret on the layout it
    // finds. On the reference the edit is a new step of the undo, or part of
    // the step before where Qt joins it to that one (keys typed on, a key
    // typed right after a paste).
    template <class OnBox, class OnReference>
    void edit(const OnBox &on_box, const OnReference &on_reference)
    {
        const int before = box_.document()->availableUndoSteps();
        on_box();
        State next = state();
        on_reference(next);
        const bool joined = box_.document()->availableUndoSteps() == before;
        if (joined && next.text == state().text)
            return; // nothing done
        // An open into an empty box with nothing to undo is no step: it is
        // where undoing stops.
        if (!box_.document()->isUndoAvailable()) {
            steps_ = {next};
            at_ = 0;
            return;
        }
        FUZZ_REQUIRE(!joined || at_ > 0);
        steps_.resize(at_ + 1);
        // An open that no redo can bring back any more: the box lets go of
        // its file, and a line of it pasted from the clipboard is encoded.
        while (!opens_.isEmpty() && opens_.last().step > at_) {
            for (qint32 line = opens_.last().first_line; line < opens_.last().end_line; ++line)
                let_go_.insert(line);
            opens_.removeLast();
        }
        if (joined) {
            steps_[at_] = std::move(next);
            return;
        }
        steps_.append(std::move(next));
        ++at_;
    }

    Box box_;
    Reference reference_;
    QList<State> steps_;
    qsizetype at_ = 0;
    std::pair<QString, QList<Origin>> clipboard_;
    QByteArray first_file_;
    // The undoable opens, by the step each is, and the file lines let go.
    struct Open {
        qint32 first_line;
        qint32 end_line;
        qsizetype step;
    };
    QList<Open> opens_;
    QSet<qint32> let_go_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit Qt's input devices would go after what they need.
    static const QApplication *const app = new QApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Session session(parse_script(file_from(input)));
    session.check();

    for (int step = 0; step < 24 && input.remaining_bytes() > 0; ++step) {
        const qsizetype at = input.ConsumeIntegralInRange<qsizetype>(0, session.size());
        const qsizetype count = input.ConsumeIntegralInRange<qsizetype>(0, 12);
        switch (input.ConsumeIntegralInRange(0, 11)) {
        case 0: { // typing, here or on where the caret is
            QString typed;
            for (int n = input.ConsumeIntegralInRange(1, 3); n > 0; --n)
                typed += typeable[input.ConsumeIntegralInRange<qsizetype>(0, typeable.size() - 1)];
            if (!input.ConsumeBool())
                session.select(at, count % 3);
            session.key(typed);
            break;
        }
        case 1: // Enter, over a selection or not
            session.select(at, count % 4);
            session.key(u"\n"_s);
            break;
        case 2:
            session.select(at, count % 4);
            session.composed_line();
            break;
        case 3:
            session.remove(at, std::max<qsizetype>(count, 1));
            break;
        case 4: { // joining at the next line break
            const qsizetype join = session.text().indexOf(u'\n', at);
            if (join >= 0)
                session.remove(join, 1);
            break;
        }
        case 5:
            session.select(at, count);
            if (input.ConsumeBool())
                session.cut();
            else
                session.copy();
            break;
        case 6:
            session.select(at, count % 3);
            session.paste();
            break;
        case 7:
            session.select(at, count);
            session.drag(input.ConsumeIntegralInRange<qsizetype>(0, session.size()));
            break;
        case 8:
            session.undo();
            break;
        case 9:
            session.redo();
            break;
        case 10:
            session.clear();
            break;
        case 11:
            session.open(parse_script(file_from(input)));
            break;
        }
        session.check();
    }

    const QString edited = session.text();
    int undone = 0;
    for (; session.undo(); ++undone)
        session.check();
    FUZZ_REQUIRE(session.saved() == session.first_file());
    for (; undone > 0; --undone) {
        session.redo();
        session.check();
    }
    FUZZ_REQUIRE(session.text() == edited);
    return 0;
}
