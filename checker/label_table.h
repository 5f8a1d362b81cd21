#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// The labels of a script by number, with the lines that define each and how
// often lines jump to it. A line keeps a label's number, not its name, and a
// label nobody defines or jumps to any more is forgotten, its number reused.
class LabelTable {
public:
    // The number of a label, made known when it was not.
    qint32 number_of(const QString &name);
    // The number of a known label, or -1.
    qint32 find(QStringView name) const;

    void define(qint32 label, qsizetype line);
    void undefine(qint32 label, qsizetype line);
    void add_jump(qint32 label) { ++labels_[label].jumps; }
    void remove_jump(qint32 label);

    // The defining lines, in order.
    const QList<qsizetype> &definitions(qint32 label) const { return labels_[label].definitions; }
    qsizetype jumps(qint32 label) const { return labels_[label].jumps; }

    // Lines from `from` on moved by delta.
    void shift_lines(qsizetype from, qsizetype delta);

private:
    struct Label {
        QString name;
        QList<qsizetype> definitions;
        qsizetype jumps = 0;
    };

    void forget_if_unused(qint32 label);

    QList<Label> labels_;
    QHash<QString, qint32> numbers_;
    QList<qint32> free_;
};
