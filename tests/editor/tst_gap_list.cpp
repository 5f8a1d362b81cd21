/*
 * Makes the same edits to a GapList<int> and to a plain QList<int> and requires equal contents, so
 * the plain list is the model of what replace() has to give. One test takes chosen edits from a
 * table and compares the values after each edit. The other draws 2000 edits from a seeded
 * generator, comparing the sizes after each edit and the values once at the end.
 */
#include "editor/gap_list.h"

#include <QList>
#include <QRandomGenerator>
#include <QTest>

namespace {

struct Edit {
    qsizetype first;
    qsizetype removed;
    QList<int> added;
};

QList<int> values_of(const GapList<int> &list)
{
    QList<int> values;
    for (qsizetype i = 0; i < list.size(); ++i)
        values.append(list[i]);
    return values;
}

QList<int> numbers(int from, int count)
{
    QList<int> values;
    for (int i = 0; i < count; ++i)
        values.append(from + i);
    return values;
}

} // namespace

Q_DECLARE_METATYPE(QList<Edit>)

class tst_gap_list : public QObject {
    Q_OBJECT
private slots:
    void edits_read_back_as_a_plain_list_data();
    void edits_read_back_as_a_plain_list();
    void random_edits_read_back_as_a_plain_list();
};

void tst_gap_list::edits_read_back_as_a_plain_list_data()
{
    QTest::addColumn<QList<Edit>>("edits");
    // Positions count in the list as the earlier edits left it: the last edit here takes out the
    // 102 just put in at 7.
    QTest::newRow("typing at one place") << QList<Edit>{{5, 0, {100}}, {6, 0, {101}}, {7, 0, {102}}, {7, 1, {}}};
    QTest::newRow("an edit before the last one") << QList<Edit>{{8, 0, {100, 101}}, {2, 1, {102}}, {1, 0, {103}}};
    QTest::newRow("an edit after the last one") << QList<Edit>{{1, 0, {100}}, {9, 2, {101, 102, 103}}};
    QTest::newRow("at the start and the end") << QList<Edit>{{0, 0, {100}}, {11, 0, {101}}, {0, 1, {}}, {10, 1, {}}};
    QTest::newRow("more put in than the gap holds") << QList<Edit>{{4, 0, numbers(100, 500)}, {300, 0, numbers(600, 70)}};
    QTest::newRow("everything taken out and put in again") << QList<Edit>{{0, 10, {}}, {0, 0, {1, 2, 3}}};
    QTest::newRow("a line replaced by itself") << QList<Edit>{{3, 1, {3}}};
}

void tst_gap_list::edits_read_back_as_a_plain_list()
{
    QFETCH(QList<Edit>, edits);
    GapList<int> list;
    list.assign(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    QList<int> plain = numbers(0, 10);
    for (const Edit &edit : edits) {
        list.replace(edit.first, edit.removed, std::span(edit.added.constData(), size_t(edit.added.size())));
        plain.remove(edit.first, edit.removed);
        for (qsizetype i = 0; i < edit.added.size(); ++i)
            plain.insert(edit.first + i, edit.added[i]);
        QCOMPARE(values_of(list), plain);
    }
}

void tst_gap_list::random_edits_read_back_as_a_plain_list()
{
    QRandomGenerator random(15);
    GapList<int> list;
    QList<int> plain;
    for (int edit = 0; edit < 2000; ++edit) {
        const auto size = int(plain.size());
        const int first = random.bounded(size + 1);
        // The range stays inside the list: with size 100 and first 70, min(30, 40) + 1 = 31 gives
        // 0 to 30 removed. The + 1 also keeps the bound above zero when first is the end.
        const int removed = random.bounded(std::min(size - first, 40) + 1);
        // At most 40 values from edit * 100 on, so no number is added twice and a misplaced one
        // shows.
        const QList<int> added = numbers(edit * 100, random.bounded(41));
        list.replace(first, removed, std::span(added.constData(), size_t(added.size())));
        plain.remove(first, removed);
        for (qsizetype i = 0; i < added.size(); ++i)
            plain.insert(first + i, added[i]);
        QCOMPARE(list.size(), plain.size());
    }
    QCOMPARE(values_of(list), plain);
}

QTEST_APPLESS_MAIN(tst_gap_list)
#include "tst_gap_list.moc"
