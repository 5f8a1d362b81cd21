#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <unordered_map>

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
    struct Label {
        QString name;
        qsizetype definitions = 0;
        qsizetype jumps = 0;
    };

    void forget_if_unused(qint32 label);

    struct ViewHash {
        size_t operator()(QStringView name) const noexcept { return qHash(name); }
    };

    QList<Label> labels_;
    // Keyed by views of the labels' own names, whose characters stay where
    // they are while the list grows: a name is looked up without a copy.
    std::unordered_map<QStringView, qint32, ViewHash> numbers_;
    QList<qint32> free_;
};
