/*
 * Builds drag data of addresses, text, both or neither, and checks that dropped_file() gives a
 * name for exactly one local file and nothing otherwise.
 */
#include "common/file_names.h"
#include "editor/dropped_file.h"

#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// Which drags stand for a file to open.
class tst_dropped_file : public QObject {
    Q_OBJECT
private slots:
    void finds_one_local_file_data();
    void finds_one_local_file();
};

void tst_dropped_file::finds_one_local_file_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    // The name expected; empty where the drag must not count as a file.
    QTest::addColumn<QString>("file");
    const QUrl menu = QUrl::fromLocalFile(u"/home/u/menu.TXT"_s);
    QTest::newRow("one file") << QList<QUrl>{menu} << QString() << u"/home/u/menu.TXT"_s;
    // File managers send the address as text too.
    QTest::newRow("one file, with its address as text") << QList<QUrl>{menu} << menu.toString() << u"/home/u/menu.TXT"_s;
    QTest::newRow("a name with blanks and kana") << QList<QUrl>{QUrl::fromLocalFile(u"/tmp/ﾒﾆｭｰ 1.TXT"_s)} << QString()
                                                 << u"/tmp/ﾒﾆｭｰ 1.TXT"_s;
    // A file manager sends the name's bytes percent-encoded, a Shift-JIS テスト as %83e%83X%83g.
    QTest::newRow("a name in Shift-JIS") << QList<QUrl>{QUrl::fromEncoded("file:///tmp/%83e%83X%83g.TXT")} << QString()
                                         << file_names::from_bytes("/tmp/\x83" "e\x83X\x83g.TXT");
    // Two files give no name at all, not the first of them.
    QTest::newRow("two files") << QList<QUrl>{menu, QUrl::fromLocalFile(u"/tmp/b.TXT"_s)} << QString() << QString();
    QTest::newRow("a web address") << QList<QUrl>{QUrl(u"https://example.org/menu.TXT"_s)}
                                   << u"https://example.org/menu.TXT"_s << QString();
    // The text looks like a path, but without an address it does not stand for a file.
    QTest::newRow("text only") << QList<QUrl>{} << u"/home/u/menu.TXT"_s << QString();
    QTest::newRow("nothing") << QList<QUrl>{} << QString() << QString();
}

void tst_dropped_file::finds_one_local_file()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QFETCH(QString, file);
    QMimeData data;
    // Each format is set only when the row has something for it, so the last row's data has no
    // format at all rather than empty ones.
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    // No file and an empty name compare alike here, which lets the rows write both as an empty
    // string.
    QCOMPARE(dropped_file(data).value_or(QString()), file);
}

QTEST_GUILESS_MAIN(tst_dropped_file)
#include "tst_dropped_file.moc"
