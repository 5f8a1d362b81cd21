#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// The labels of a script by number, with how many lines define each and how
// often lines jump to it: counts, which edits elsewhere leave alone. A line
// keeps a label's number, not its name, and a label nobody defines or jumps
// to any more is forgotten, its number reused.
class LabelTable {
public:
    // The number of a label, made known when it was not.
    qint32 number_of(QStringView name);
    // The number of a known label, or -1.
    qint32 find(QStringView name) const;

    void define(qint32 label) { ++labels_[label].definitions; }
    void undefine(qint32 label);
    void add_jump(qint32 label) { ++labels_[label].jumps; }
    void remove_jump(qint32 label);

    qsizetype definitions(qint32 label) const { return labels_[label].definitions; }
    qsizetype jumps(qint32 label) const { return labels_[label].jumps; }

private:
    // A label's name stands in names_, one after another: a script of a
    // million labels makes no allocation of its own for each.
    struct Label {
        quint32 name_at = 0;
        quint32 name_length = 0;
        qint32 definitions = 0;
        qint32 jumps = 0;
    };

    // The numbers by name, in a flat table of the names' hashes probed in
    // turn: a script of a million lines looks up a label on most of them,
    // and a look-up here touches the table once and the name it finds.
    struct Slot {
        quint32 hash = 0;
        qint32 label = -1; // -1: empty
    };

    static quint32 hash_of(QStringView name);
    QStringView name_of(const Label &label) const { return QStringView(names_).sliced(label.name_at, label.name_length); }
    // The slot that holds the name, or the empty one where it would go.
    qsizetype slot_of(QStringView name, quint32 hash) const;
    void grow();
    void erase_slot(qsizetype slot);
    void forget_if_unused(qint32 label);
    void pack_names();

    QList<Label> labels_;
    QString names_;
    qsizetype forgotten_characters_ = 0; // of names_, no label's any more
    std::vector<Slot> slots_; // a power of two, at most half of them used
    qsizetype used_ = 0;
    QList<qint32> free_;
};
