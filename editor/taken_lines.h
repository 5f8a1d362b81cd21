#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Lines that left the script, latest last, to be found again by their text:
// file lines by their number, and lines encoded anew by their text's hash
// and length (keeping the text of every line a key changed would cost that
// line again at each key). A line that comes back is the latest that left
// with its text: a file line again, or a line encoded anew.
class TakenLines {
public:
    struct Line {
        qint32 id;        // a file line's number, or -1 for a line encoded anew
        int taken_back = 0; // kept with a line encoded anew, given back with it
    };

    // when: a number that grows with each line that leaves, in all lists.
    void add_file_line(qint32 id, qint64 when);
    void add_changed_line(const QString &text, int taken_back, qint64 when);
    void clear();

    // When the latest line of text left, or -1 when none did. text_of(id) is
    // a file line's text.
    template <class TextOf>
    qint64 latest(const QString &text, const TextOf &text_of);
    // That line, taken out; nothing when none of that text left.
    template <class TextOf>
    std::optional<Line> take(const QString &text, const TextOf &text_of);

private:
    struct Changed {
        size_t hash;
        qsizetype length;
        int taken_back;
    };

    // The latest line of text: its places among those of its hash, and
    // which of them it is; places null when none.
    struct Found {
        QList<qsizetype> *places = nullptr;
        qsizetype at = -1;
    };
    template <class TextOf>
    Found find(const QString &text, const TextOf &text_of);

    // >= 0 a file line, -1 where one came back, < -1 changed_[-(entry + 2)].
    QList<qint32> entries_;
    QList<qint64> when_; // by entry
    QList<Changed> changed_;
    // Where in entries_ lines of a text stand, by the text's hash; built when needed.
    QHash<size_t, QList<qsizetype>> by_text_;
    qsizetype indexed_ = 0;
};

template <class TextOf>
TakenLines::Found TakenLines::find(const QString &text, const TextOf &text_of)
{
    if (text.isEmpty())
        return {}; // no file line is empty
    for (; indexed_ < entries_.size(); ++indexed_) {
        const qint32 entry = entries_[indexed_];
        if (entry >= 0)
            by_text_[qHash(text_of(entry))].append(indexed_);
        else if (entry < -1)
            by_text_[changed_[-(entry + 2)].hash].append(indexed_);
    }
    const auto found = by_text_.find(qHash(text));
    if (found == by_text_.end())
        return {};
    QList<qsizetype> &places = found.value();
    for (qsizetype i = places.size() - 1; i >= 0; --i) {
        const qint32 entry = entries_[places[i]];
        if (entry >= 0 ? text_of(entry) == text : changed_[-(entry + 2)].length == text.size())
            return {&places, i};
    }
    return {};
}

template <class TextOf>
qint64 TakenLines::latest(const QString &text, const TextOf &text_of)
{
    const Found found = find(text, text_of);
    return found.places ? when_[(*found.places)[found.at]] : -1;
}

template <class TextOf>
std::optional<TakenLines::Line> TakenLines::take(const QString &text, const TextOf &text_of)
{
    const Found found = find(text, text_of);
    if (!found.places)
        return std::nullopt;
    const qint32 entry = std::exchange(entries_[(*found.places)[found.at]], -1);
    found.places->remove(found.at);
    if (entry >= 0)
        return Line{entry};
    return Line{-1, changed_[-(entry + 2)].taken_back};
}
