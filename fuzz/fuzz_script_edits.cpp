// Random edits (typing, deleting, splitting, joining, pasting, undoing, opening
// another file over the script) on the lines of a random file: a line that no
// edit touched is saved with its bytes as read, a line saved with a file
// line's bytes shows that line's text, and what a save writes reads back as
// the text. Then every edit is undone, as the text box's undo reports it: the
// save is the first file's body byte for byte, also where lines of one text
// have different bytes (ED 40 and FA 5C); redone, it is what it was before.
#include "editor/script_format.h"
#include "editor/script_lines.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QSet>

#include <cstdint>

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
    };
    return all;
}

// A file's bytes: as they come, or made of pieces, so that lines of one
// text, in the same bytes or in others, are common. Each byte of a recipe is
// a piece and its form, or the end of a line.
QByteArray file_from(FuzzedDataProvider &input)
{
    const std::string given = input.ConsumeRandomLengthString(256);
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

// The text beside the model, each character with the file line it came from
// (numbered across all files opened, as read) and its place there, or -1 when typed.
struct Origin {
    qint32 line = -1;
    qint32 column = -1;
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
        }
        return {text, origins};
    }

    const QString &text() const { return text_; }

    QList<Origin> origins(qsizetype at, qsizetype count) const { return origins_.mid(at, count); }

    void replace(qsizetype at, qsizetype removed, const QString &added, const QList<Origin> &came_from)
    {
        for (const Origin &o : origins_.mid(at, removed))
            spoil(o.line);
        text_.replace(at, removed, added);
        origins_.remove(at, removed);
        for (qsizetype i = 0; i < added.size(); ++i)
            origins_.insert(at + i, i < came_from.size() ? came_from[i] : Origin{});
        // A file line whose characters now share a line with others is touched.
        qsizetype start = 0;
        while (start <= text_.size()) {
            qsizetype end = text_.indexOf(u'\n', start);
            if (end < 0)
                end = text_.size();
            const qint32 first = end > start ? origins_[start].line : -1;
            bool alone = first >= 0 && end - start == lengths_[first];
            for (qsizetype i = start; i < end; ++i)
                alone = alone && origins_[i].line == first && origins_[i].column == i - start;
            if (!alone) {
                for (qsizetype i = start; i < end; ++i)
                    spoil(origins_[i].line);
            }
            start = end + 1;
        }
    }

    // The file line that line i still is, untouched, or -1.
    qint32 untouched(qsizetype line) const
    {
        qsizetype start = 0;
        for (qsizetype i = 0; i < line; ++i)
            start = text_.indexOf(u'\n', start) + 1;
        const qsizetype end = text_.indexOf(u'\n', start) < 0 ? text_.size() : text_.indexOf(u'\n', start);
        if (end == start || origins_[start].line < 0 || spoiled_.contains(origins_[start].line))
            return -1;
        const qint32 first = origins_[start].line;
        if (end - start != lengths_[first])
            return -1;
        for (qsizetype i = start; i < end; ++i) {
            if (origins_[i].line != first || origins_[i].column != i - start)
                return -1;
        }
        return first;
    }

private:
    void spoil(qint32 line)
    {
        if (line >= 0)
            spoiled_.insert(line);
    }

    QString text_;
    QList<Origin> origins_;
    QList<qsizetype> lengths_;
    QSet<qint32> spoiled_;
};

// The reading rules, on text: which lines a file keeps.
bool kept_by_reading(QStringView line)
{
    return !line.isEmpty() && line != u"### PILOT START ### 3" && line != u"### PILOT END ###" && !line.startsWith(u"CHCK_");
}

// What a save writes, and which lines it could not store.
struct Saved {
    QByteArray bytes;
    QList<qsizetype> unstorable;

    bool operator==(const Saved &) const = default;
};

struct Change {
    qsizetype at;
    QString removed;
    QList<Origin> removed_origins;
    QString added;
    QList<Origin> added_origins;
    bool typing = false; // keys typed into no selection, which the next keys join
};

class Session {
public:
    explicit Session(const ReadScript &script)
    {
        const auto [text, origins] = reference_.add_file(script);
        reference_.replace(0, 0, text, origins);
        files_.append(script);
        ReadScript copy = script;
        lines_.open(std::move(copy));
    }

    qsizetype size() const { return reference_.text().size(); }
    const QString &text() const { return reference_.text(); }

    void edit(qsizetype at, qsizetype removed, const QString &added, const QList<Origin> &came_from = {},
              bool typing = false)
    {
        removed = std::min(removed, size() - at);
        Change change{at, text().mid(at, removed), reference_.origins(at, removed), added, came_from,
                      typing && removed == 0};
        apply(at, removed, added, came_from, ScriptLines::Edit::typed);
        clipboard_ = {change.removed, change.removed_origins};
        history_.append(std::move(change));
        redo_.clear();
    }

    // Typing on where the last typing ended: the text box's undo takes both as one.
    void type_on(const QString &typed)
    {
        if (history_.isEmpty() || !redo_.isEmpty() || !history_.last().typing) {
            edit(size(), 0, typed, {}, true);
            return;
        }
        Change &last = history_.last();
        apply(last.at + last.added.size(), 0, typed, {}, ScriptLines::Edit::typed);
        last.added += typed;
        last.added_origins.resize(last.added.size());
    }

    void paste(qsizetype at) { edit(at, 0, clipboard_.first, clipboard_.second); }

    // Another file over the script, as one change the undo takes back. Into
    // an empty box with nothing to undo the text box records nothing: not done.
    void open(const ReadScript &script)
    {
        if (text().isEmpty() && history_.isEmpty())
            return;
        const auto [added, origins] = reference_.add_file(script);
        Change change{0, text(), reference_.origins(0, size()), added, origins};
        files_.append(script);
        ReadScript copy = script;
        lines_.open(std::move(copy), true);
        reference_.replace(0, size(), added, origins);
        history_.append(std::move(change));
        redo_.clear();
    }

    bool undo()
    {
        if (history_.isEmpty())
            return false;
        Change change = history_.takeLast();
        apply(change.at, change.added.size(), change.removed, change.removed_origins, ScriptLines::Edit::undone);
        redo_.append(std::move(change));
        return true;
    }

    bool redo()
    {
        if (redo_.isEmpty())
            return false;
        Change change = redo_.takeLast();
        apply(change.at, change.removed.size(), change.added, change.added_origins, ScriptLines::Edit::redone);
        history_.append(std::move(change));
        return true;
    }

    // A change that leaves the text as it was, as a format change reports it.
    void reformat(qsizetype at, qsizetype length)
    {
        length = std::min(length, size() - at);
        const auto [line, column] = place(at);
        lines_.replace(line, column, length, text().mid(at, length));
    }

    Saved saved() const
    {
        const ScriptBodyBuilder body = lines_.body();
        Saved saved{body.bytes(), {}};
        for (const UnstorableLine &line : body.unstorable())
            saved.unstorable.append(line.line);
        return saved;
    }

    // The first file's lines, each followed by CR LF.
    Saved first_file() const
    {
        Saved saved;
        for (qsizetype line = 0; line < files_.first().lines.size(); ++line)
            saved.bytes += files_.first().line_bytes(line).toByteArray() + "\r\n";
        return saved;
    }

    void check() const
    {
        FUZZ_REQUIRE(lines_.text() == text());
        const QStringList shown = text().split(u'\n');
        FUZZ_REQUIRE(lines_.line_count() == shown.size());
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QByteArrayView kept = lines_.kept_bytes(i);
            // Bytes kept are those of a line showing the same text.
            if (!kept.isNull())
                FUZZ_REQUIRE(ReadScript::decode_line(kept) == shown[i]);
            const qint32 file_line = reference_.untouched(i);
            if (file_line >= 0)
                FUZZ_REQUIRE(kept == file_line_bytes(file_line));
        }

        const ScriptBodyBuilder body = lines_.body();
        if (!body.unstorable().isEmpty())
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
    QByteArrayView file_line_bytes(qint32 id) const
    {
        qsizetype file = 0;
        for (; id >= files_[file].lines.size(); ++file)
            id -= static_cast<qint32>(files_[file].lines.size());
        return files_[file].line_bytes(id);
    }

    std::pair<qsizetype, qsizetype> place(qsizetype at) const
    {
        const QStringView before = QStringView(text()).first(at);
        return {before.count(u'\n'), at - (before.lastIndexOf(u'\n') + 1)};
    }

    void apply(qsizetype at, qsizetype removed, const QString &added, const QList<Origin> &came_from,
               ScriptLines::Edit kind)
    {
        const auto [line, column] = place(at);
        lines_.replace(line, column, removed, added, kind);
        reference_.replace(at, removed, added, came_from);
    }

    ScriptLines lines_;
    Reference reference_;
    QList<ReadScript> files_; // all opened, the first first
    QList<Change> history_;
    QList<Change> redo_;
    std::pair<QString, QList<Origin>> clipboard_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const ReadScript script = parse_script(file_from(input));
    Session session(script);
    session.check();

    for (int step = 0; step < 24 && input.remaining_bytes() > 0; ++step) {
        const qsizetype at = input.ConsumeIntegralInRange<qsizetype>(0, session.size());
        // No drag of lines within the box: Qt reports it as one merged change, which may swap lines of one text.
        switch (input.ConsumeIntegralInRange(0, 9)) {
        case 0: { // typing
            QString typed;
            for (int n = input.ConsumeIntegralInRange(1, 3); n > 0; --n)
                typed += typeable[input.ConsumeIntegralInRange<qsizetype>(0, typeable.size() - 1)];
            if (input.ConsumeBool())
                session.type_on(typed);
            else
                session.edit(at, input.ConsumeIntegralInRange(0, 2), typed, {}, true);
            break;
        }
        case 1: // deleting a selection, or a composed line put in
            if (input.ConsumeBool())
                session.edit(at, input.ConsumeIntegralInRange(1, 12), QString());
            else
                session.edit(at, 0, u"O:\n"_s);
            break;
        case 2: // Enter
            session.edit(at, 0, u"\n"_s);
            break;
        case 3: { // joining at the next line break
            const qsizetype join = session.text().indexOf(u'\n', at);
            if (join >= 0)
                session.edit(join, 1, QString());
            break;
        }
        case 4:
            session.paste(at);
            break;
        case 5:
            session.undo();
            break;
        case 6:
            session.redo();
            break;
        case 7:
            session.reformat(at, input.ConsumeIntegralInRange(1, 20));
            break;
        case 8: // the whole text cleared, or cut
            session.edit(0, session.size(), QString());
            break;
        case 9:
            session.open(parse_script(file_from(input)));
            break;
        }
        session.check();
    }

    // A redo may give a line of one text as another the bytes of the other
    // (ED 40 for FA 5C): only its text is certain.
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
