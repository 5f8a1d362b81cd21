// Random edits (typing, deleting, splitting, joining, pasting, undoing) on the
// lines of a random file: a line that no edit touched is saved with its bytes
// as read, a line saved with a file line's bytes shows that line's text, and
// what a save writes reads back as the text.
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

// The text beside the model, each character with the file line it came from
// and its place there, or -1 when typed.
struct Origin {
    qint32 line = -1;
    qint32 column = -1;
};

class Reference {
public:
    explicit Reference(const ReadScript &script)
    {
        for (qsizetype line = 0; line < script.lines.size(); ++line) {
            const QString text = script.line_text(line);
            for (qsizetype i = 0; i < text.size(); ++i) {
                text_.append(text[i]);
                origins_.append({static_cast<qint32>(line), static_cast<qint32>(i)});
            }
            text_.append(u'\n');
            origins_.append(Origin{});
            lengths_.append(text.size());
        }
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

struct Change {
    qsizetype at;
    QString removed;
    QList<Origin> removed_origins;
    QString added;
    QList<Origin> added_origins;
};

class Session {
public:
    Session(const ReadScript &script) : reference_(script)
    {
        ReadScript copy = script;
        lines_.open(std::move(copy));
    }

    qsizetype size() const { return reference_.text().size(); }
    const QString &text() const { return reference_.text(); }

    void edit(qsizetype at, qsizetype removed, const QString &added, const QList<Origin> &came_from = {})
    {
        removed = std::min(removed, size() - at);
        Change change{at, text().mid(at, removed), reference_.origins(at, removed), added, came_from};
        apply(at, removed, added, came_from, ScriptLines::Edit::typed);
        clipboard_ = {change.removed, change.removed_origins};
        history_.append(std::move(change));
        redo_.clear();
    }

    void paste(qsizetype at) { edit(at, 0, clipboard_.first, clipboard_.second); }

    void undo()
    {
        if (history_.isEmpty())
            return;
        Change change = history_.takeLast();
        apply(change.at, change.added.size(), change.removed, change.removed_origins, ScriptLines::Edit::undone);
        redo_.append(std::move(change));
    }

    void redo()
    {
        if (redo_.isEmpty())
            return;
        Change change = redo_.takeLast();
        apply(change.at, change.removed.size(), change.added, change.added_origins, ScriptLines::Edit::redone);
        history_.append(std::move(change));
    }

    // A change that leaves the text as it was, as a format change reports it.
    void reformat(qsizetype at, qsizetype length)
    {
        length = std::min(length, size() - at);
        const auto [line, column] = place(at);
        lines_.replace(line, column, length, text().mid(at, length));
    }

    void check(const ReadScript &script) const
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
                FUZZ_REQUIRE(kept == script.line_bytes(file_line));
        }

        const ScriptBodyBuilder body = lines_.body();
        if (!body.unstorable().isEmpty())
            return;
        // A last line without a line break runs into the end marker.
        QStringList written = shown;
        written.last() += u"### PILOT END ###"_s;
        QString expected;
        for (const QString &line : std::as_const(written)) {
            if (kept_by_reading(line))
                expected += line + u'\n';
        }
        FUZZ_REQUIRE(parse_script(make_pilot_text(body.bytes())).text() == expected);
    }

private:
    std::pair<qsizetype, qsizetype> place(qsizetype at) const
    {
        const qsizetype line = QStringView(text()).first(at).count(u'\n');
        return {line, at - (text().lastIndexOf(u'\n', at - 1) + 1)};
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
    QList<Change> history_;
    QList<Change> redo_;
    std::pair<QString, QList<Origin>> clipboard_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string file = input.ConsumeRandomLengthString(256);
    const ReadScript script = parse_script(QByteArray(file.data(), static_cast<qsizetype>(file.size())));
    Session session(script);
    session.check(script);

    for (int step = 0; step < 24 && input.remaining_bytes() > 0; ++step) {
        const qsizetype at = input.ConsumeIntegralInRange<qsizetype>(0, session.size());
        switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0: { // typing
            QString typed;
            for (int n = input.ConsumeIntegralInRange(1, 3); n > 0; --n)
                typed += typeable[input.ConsumeIntegralInRange<qsizetype>(0, typeable.size() - 1)];
            session.edit(at, input.ConsumeIntegralInRange(0, 2), typed);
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
        }
        session.check(script);
    }
    return 0;
}
