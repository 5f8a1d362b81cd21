#include "common/cp932.h"
#include "script/pilot_frame.h"
#include "editor/script_body.h"
#include "script/script_format.h"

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
    void pieces_make_the_whole_body_and_its_frame_data();
    void pieces_make_the_whole_body_and_its_frame();
    void a_walk_in_pieces_names_the_lines_it_cannot_store();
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

void tst_script_body::pieces_make_the_whole_body_and_its_frame_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed"); // at the start of the file's second line
    QTest::addColumn<qsizetype>("piece_bytes");

    // A twin kept as read (ED 40), a lead byte left alone at a line's end
    // (the CR after it is its trail in the sum), a line feed inside a line.
    const QByteArray file = "A\r\n'\xED\x40\r\nB\x81\r\nC\nD\r\n\x81\r\n"_ba;
    for (const qsizetype size : {1, 2, 3, 5, 8, 1000}) {
        QTest::newRow(qPrintable(u"kept lines, pieces of %1"_s.arg(size))) << file << QString() << size;
        QTest::newRow(qPrintable(u"typed lines, pieces of %1"_s.arg(size))) << file << u"あ\n\nx"_s << size;
    }
    // The last line is left open, ending in a lone lead: the frame's CR pairs with it.
    QTest::newRow("open last line on a lead byte") << "A\r\nB\x81"_ba << u"x"_s << qsizetype(1);
    QTest::newRow("last line empty") << "A\r\nB\r\n"_ba << u"\n"_s << qsizetype(2);
    QTest::newRow("empty script") << QByteArray() << QString() << qsizetype(1);
    const auto [text, bytes] = many_lines(20000, {});
    QTest::newRow("many lines") << QByteArray() << text << qsizetype(4096);
}

void tst_script_body::pieces_make_the_whole_body_and_its_frame()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(qsizetype, piece_bytes);

    const ReadScript script = parse_script(file);
    FileLines files;
    const QList<FileLines::Tag> tags = files.add(script);
    QString text = script.text();
    const qsizetype added = typed.isEmpty() ? 0 : typed.count(u'\n') + 1;
    std::vector<TaggedLine> tagged;
    for (qsizetype i = 0; i < tags.size(); ++i)
        tagged.push_back({script.marked[i] >= 1 ? script.marked[i] + added : script.marked[i], tags[i]});
    if (!typed.isEmpty())
        text.insert(text.indexOf(u'\n') + 1, typed + u'\n');
    const QByteArray whole = script_body(text, u'\n', tagged, files).bytes();

    TextLines lines(text, u'\n', tagged);
    BodyWalk walk(lines, files, piece_bytes);
    PilotFrame frame;
    QByteArray joined;
    QByteArrayList pieces;
    for (QByteArrayView piece = walk.next_piece(); !piece.isEmpty(); piece = walk.next_piece()) {
        pieces.append(piece.toByteArray());
        joined.append(piece);
        frame.add(piece);
    }
    QVERIFY(walk.unstorable().isEmpty());
    QCOMPARE(joined, whole);
    // Cut only after a line's CR LF, each piece but the first at a line's start.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        QVERIFY2(pieces[i].endsWith("\r\n"), pieces[i].constData());
    if (piece_bytes == 1 && whole.size() > 10)
        QVERIFY(pieces.size() > 3);
    QCOMPARE(PilotFrame::head() + joined + frame.tail(), make_pilot_text(whole));
    QCOMPARE(frame.last_line_open(), pilot_text(whole).tail.startsWith("\r\n"));
}

void tst_script_body::a_walk_in_pieces_names_the_lines_it_cannot_store()
{
    const auto [text, bytes] = many_lines(3000, {{5, {u"é"_s, {}}}, {2999, {u"x〜"_s, {}}}});
    const FileLines none;
    TextLines lines(text, u'\n');
    BodyWalk walk(lines, none, 1024);
    QVERIFY(!walk.next_piece().isEmpty());
    QCOMPARE(walk.unstorable().size(), 1);
    walk.skip_rest();
    QCOMPARE(walk.unstorable().size(), 2);
    QCOMPARE(walk.unstorable()[0].line, 5);
    QCOMPARE(walk.unstorable()[1].line, 2999);
    QCOMPARE(walk.unstorable()[1].characters, u"〜"_s);
}

QTEST_GUILESS_MAIN(tst_script_body)
#include "tst_script_body.moc"
