#include "editor/script_lines.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The body a save writes from the script's lines: file lines copied in runs,
// changed lines given to the codec in runs, and where the codec refuses, the
// lines and characters named exactly.
class tst_script_body : public QObject {
    Q_OBJECT
private slots:
    void runs_give_the_lines_bytes_data();
    void runs_give_the_lines_bytes();
    void unstorable_characters_keep_their_lines_data();
    void unstorable_characters_keep_their_lines();
};

namespace {

// The file opened, then text typed at the start of one of its lines.
ScriptLines typed_into(const QByteArray &file, qsizetype line, const QString &typed)
{
    ScriptLines lines;
    lines.open(parse_script(file));
    lines.replace(line, 0, 0, typed);
    return lines;
}

} // namespace

void tst_script_body::runs_give_the_lines_bytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qsizetype>("line");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("body");

    // ED 40 reads as the character whose code is FA 5C: kept, it stays ED 40.
    // Lines apart in the file: by a CR alone, a marker line, an empty line.
    const QByteArray file = "A\r\n\xED\x40\r\nB\rC\r\n### PILOT END ###\r\nD\r\rE\r\n"_ba;
    QTest::newRow("opened, unedited") << file << qsizetype(-1) << QString()
                                      << "A\r\n\xED\x40\r\nB\r\nC\r\nD\r\nE\r\n"_ba;
    QTest::newRow("typed lines between file lines") << file << qsizetype(2) << u"x\nあ\n"_s
                                                    << "A\r\n\xED\x40\r\nx\r\n\x82\xA0\r\nB\r\nC\r\nD\r\nE\r\n"_ba;
    QTest::newRow("typed at the end") << file << qsizetype(6) << u"E:\n\n O:"_s
                                      << "A\r\n\xED\x40\r\nB\r\nC\r\nD\r\nE\r\nE:\r\n\r\n O:"_ba;
    QTest::newRow("typed into an empty script") << QByteArray() << qsizetype(0) << u"S:'\\n'\n\u001A\u007F\nﾃｽﾄ"_s
                                                << "S:'\\n'\r\n\x1A\x7F\r\n\xC3\xBD\xC4"_ba;
}

void tst_script_body::runs_give_the_lines_bytes()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, line);
    QFETCH(QString, typed);
    QFETCH(QByteArray, body);

    ScriptLines lines;
    lines.open(parse_script(file));
    if (line >= 0)
        lines.replace(line, 0, 0, typed);
    QCOMPARE(lines.unedited(), line < 0);
    const ScriptBodyBuilder built = lines.body();
    QVERIFY(built.unstorable().isEmpty());
    QCOMPARE(built.bytes(), body);
}

void tst_script_body::unstorable_characters_keep_their_lines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qsizetype>("line");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<qsizetype>>("lines");
    QTest::addColumn<QStringList>("characters");

    const QByteArray two = "K1\r\nK2\r\n"_ba;
    QTest::newRow("on the first of a run") << QByteArray() << qsizetype(0) << u"é\na\nb"_s
                                           << QList<qsizetype>{0} << QStringList{u"é"_s};
    QTest::newRow("on the last of a run") << QByteArray() << qsizetype(0) << u"a\nb\nc〜"_s
                                          << QList<qsizetype>{2} << QStringList{u"〜"_s};
    QTest::newRow("two lines of one run") << QByteArray() << qsizetype(0) << u"a\né\nb\n😀x😀"_s
                                          << QList<qsizetype>{1, 3} << QStringList{u"é"_s, u"😀"_s};
    QTest::newRow("after file lines") << two << qsizetype(2) << u"a\n¢"_s << QList<qsizetype>{3} << QStringList{u"¢"_s};
    QTest::newRow("between file lines") << two << qsizetype(1) << u"é\n"_s << QList<qsizetype>{1} << QStringList{u"é"_s};
    QTest::newRow("a character twice, named once") << QByteArray() << qsizetype(0) << u"x\néé"_s
                                                   << QList<qsizetype>{1} << QStringList{u"é"_s};
    QTest::newRow("two characters in a line") << QByteArray() << qsizetype(0) << u"−‖"_s
                                              << QList<qsizetype>{0} << QStringList{u"−‖"_s};
}

void tst_script_body::unstorable_characters_keep_their_lines()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, line);
    QFETCH(QString, typed);
    QFETCH(QList<qsizetype>, lines);
    QFETCH(QStringList, characters);

    const ScriptBodyBuilder built = typed_into(file, line, typed).body();
    QCOMPARE(built.unstorable().size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QCOMPARE(built.unstorable()[i].line, lines[i]);
        QCOMPARE(built.unstorable()[i].characters, characters[i]);
    }
}

QTEST_GUILESS_MAIN(tst_script_body)
#include "tst_script_body.moc"
