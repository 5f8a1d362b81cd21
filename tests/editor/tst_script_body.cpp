#include "common/cp932.h"
#include "editor/file_lines.h"

#include <QMap>
#include <vector>
#include <QTest>

using namespace Qt::StringLiterals;

// The body a save writes from the script's lines: a tagged line that shows its
// file line's text as that line's bytes, every other line given to the codec
// in runs, and where the codec refuses, the lines and characters named exactly.
class tst_script_body : public QObject {
    Q_OBJECT
private slots:
    void runs_give_the_lines_bytes_data();
    void runs_give_the_lines_bytes();
    void unstorable_characters_keep_their_lines_data();
    void unstorable_characters_keep_their_lines();
    void a_tag_gives_bytes_only_to_the_text_of_its_line();
    void a_line_joined_to_a_carried_lead_byte_is_not_stored();
};

namespace {

// The file opened, its marked lines tagged, then text typed at the start of
// one of its lines (none for -1): the body a save writes.
ScriptBodyBuilder typed_into(const QByteArray &file, qsizetype line, const QString &typed)
{
    const ReadScript script = parse_script(file);
    FileLines files;
    const QList<FileLines::Tag> tags = files.add(script);
    QString text = script.text();
    std::vector<TaggedLine> tagged;
    const qsizetype added = line < 0 ? 0 : typed.count(u'\n');
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const qsizetype at = script.marked[i];
        tagged.push_back({at >= line && line >= 0 ? at + added : at, tags[i]});
    }
    if (line >= 0) {
        qsizetype at = 0;
        for (qsizetype i = 0; i < line; ++i)
            at = text.indexOf(u'\n', at) + 1;
        text.insert(at, typed);
    }
    return script_body(text, u'\n', tagged, files);
}

// count typed lines, far more characters than the codec is given in one
// call, each "<number>:あ" (82 A0) but where special gives another line and
// its bytes: the text, joined by '\n', and the bytes, joined by CR LF.
std::pair<QString, QByteArray> many_lines(qsizetype count, const QMap<qsizetype, std::pair<QString, QByteArray>> &special)
{
    QStringList text;
    QByteArrayList bytes;
    for (qsizetype i = 0; i < count; ++i) {
        if (special.contains(i)) {
            text.append(special[i].first);
            bytes.append(special[i].second);
        } else {
            text.append(QString::number(i) + u":あ"_s);
            bytes.append(QByteArray::number(i) + ":\x82\xA0"_ba);
        }
    }
    return {text.join(u'\n'), bytes.join("\r\n")};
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

    // Controls the codec swaps, a carried byte, a lone LF and a line longer
    // than a batch, among many typed lines.
    const QString long_line = QString(5000, u'ｱ');
    const auto [text, bytes] = many_lines(6000, {
        {10, {u"\u001Aあ\u007F\u001C"_s, "\x1A\x82\xA0\x7F\x1C"_ba}},
        {3000, {u"'"_s + cp932::carrier_of(0x80) + u"あ"_s, "'\x80\x82\xA0"_ba}},
        {4000, {u"S:"_s + QChar(lone_line_feed) + u"ア"_s, "S:\n\x83\x41"_ba}},
        {4500, {long_line, QByteArray(5000, '\xB1')}},
        {5999, {u"E:"_s, "E:"_ba}},
    });
    QTest::newRow("many typed lines") << QByteArray() << qsizetype(0) << text << bytes;
    QTest::newRow("many typed lines between file lines") << file << qsizetype(2) << text + u'\n'
                                                         << "A\r\n\xED\x40\r\n"_ba + bytes + "\r\nB\r\nC\r\nD\r\nE\r\n"_ba;
}

void tst_script_body::runs_give_the_lines_bytes()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, line);
    QFETCH(QString, typed);
    QFETCH(QByteArray, body);

    const ScriptBodyBuilder built = typed_into(file, line, typed);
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
    const auto [text, bytes] = many_lines(6000, {
        {2, {u"é"_s, {}}},
        {4100, {u"x〜"_s, {}}},
        {4101, {QString(5000, u'x') + u"😀"_s, {}}},
        {5999, {u"\uF86F"_s, {}}}, // the codec writes it as the bytes of U+2116
    });
    QTest::newRow("in batches of many lines") << QByteArray() << qsizetype(0) << text << QList<qsizetype>{2, 4100, 4101, 5999}
                                              << QStringList{u"é"_s, u"〜"_s, u"😀"_s, u"\uF86F"_s};
}

void tst_script_body::unstorable_characters_keep_their_lines()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, line);
    QFETCH(QString, typed);
    QFETCH(QList<qsizetype>, lines);
    QFETCH(QStringList, characters);

    const ScriptBodyBuilder built = typed_into(file, line, typed);
    QCOMPARE(built.unstorable().size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QCOMPARE(built.unstorable()[i].line, lines[i]);
        QCOMPARE(built.unstorable()[i].characters, characters[i]);
    }
}

// ED 40 and FA 5C read as one character: the tag, not the text, tells which.
void tst_script_body::a_tag_gives_bytes_only_to_the_text_of_its_line()
{
    const ReadScript script = parse_script("'\xED\x40\r\n'\xFA\x5C\r\n"_ba);
    QCOMPARE(script.marked, QList<qint32>{0});
    FileLines files;
    const QList<FileLines::Tag> tags = files.add(script);
    const QString twin = u"'\u7E8A"_s;
    const auto body = [&files](const QString &text, std::vector<TaggedLine> tagged) {
        return script_body(text, u'\n', tagged, files).bytes();
    };
    QCOMPARE(body(twin + u'\n' + twin, {{0, tags[0]}}), "'\xED\x40\r\n'\xFA\x5C"_ba);
    QCOMPARE(body(twin + u'\n' + twin, {{1, tags[0]}}), "'\xFA\x5C\r\n'\xED\x40"_ba);
    QCOMPARE(body(twin + u'\n' + twin, {{0, tags[0]}, {1, tags[0]}}), "'\xED\x40\r\n'\xED\x40"_ba);
    // Its line changed: encoded. A tag of no file kept names nothing.
    QCOMPARE(body(twin + u"x"_s, {{0, tags[0]}}), "'\xFA\x5Cx"_ba);
    QCOMPARE(body(twin, {{0, tags[0] + 1}}), "'\xFA\x5C"_ba);
    files.clear();
    QCOMPARE(body(twin, {{0, tags[0]}}), "'\xFA\x5C"_ba);
}

// Lead byte 81 left alone at the end of a line; an @ typed after it would make
// the pair 81 40, another character when read again.
void tst_script_body::a_line_joined_to_a_carried_lead_byte_is_not_stored()
{
    QCOMPARE(typed_into("A\x81\r\n"_ba, -1, {}).bytes(), "A\x81\r\n"_ba);
    const ScriptBodyBuilder body = typed_into("A\x81\r\n"_ba, 1, u"@"_s);
    QCOMPARE(body.unstorable().size(), 0);
    const FileLines none;
    const ScriptBodyBuilder joined = script_body(u"A"_s + cp932::carrier_of(0x81) + u"@"_s, u'\n', {}, none);
    QCOMPARE(joined.unstorable().size(), 1);
    QCOMPARE(joined.unstorable()[0].line, 0);
    QCOMPARE(joined.unstorable()[0].characters, QString(cp932::carrier_of(0x81)));
    QCOMPARE(script_body(u"A"_s + cp932::carrier_of(0x81) + u" @"_s, u'\n', {}, none).bytes(), "A\x81 @"_ba);
}

QTEST_GUILESS_MAIN(tst_script_body)
#include "tst_script_body.moc"
