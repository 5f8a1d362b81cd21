/*
 * Plays the host towards a 24 by 80 TerminalScreen: bytes go in through write(), and the tests
 * read back row texts, cells, the cursor and the bytes that write() and key() return. Each test,
 * and each row of the key table, builds its own screen, so no state passes between them. Rows and
 * columns count from zero; cell() takes the row first, while cursor() is a QPoint with the column
 * first.
 */
#include "run/ui/terminal_screen.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The host's screen as libvterm keeps it, and the bytes keys send.
class tst_terminal_screen : public QObject {
    Q_OBJECT

private slots:
    void control_sequences_draw_the_screen();
    void wide_characters_take_two_cells();
    void keys_send_what_a_terminal_sends_data();
    void keys_send_what_a_terminal_sends();
    void the_host_gets_answers_to_its_questions();
};

void tst_terminal_screen::control_sequences_draw_the_screen()
{
    TerminalScreen screen(24, 80);
    int changes = 0;
    screen.on_change = [&] { ++changes; };
    // The sequence's 3;5 counts from one, so "third" starts at row 2, column 4, and "bold" at
    // column 9, the two cells probed below.
    screen.write("garbage\x1b[2J\x1b[Hlogin: \x1b[3;5Hthird\x1b[1mbold\x1b[0m\r\n\x1b[31mred");
    QVERIFY(changes > 0);
    // The blank written after the colon is missing from the row's text: trailing blanks are cut.
    QCOMPARE(screen.row_text(0), u"login:"_s);
    QCOMPARE(screen.row_text(1), QString());
    QCOMPARE(screen.row_text(2), u"    thirdbold"_s);
    QVERIFY(screen.cell(2, 9).bold);
    QVERIFY(!screen.cell(2, 4).bold);
    QCOMPARE(screen.row_text(3), u"red"_s);
    QVERIFY(!screen.cell(3, 0).default_foreground);
    QCOMPARE(screen.cursor(), QPoint(3, 3));
    screen.write("\x1b[?25l");
    QVERIFY(!screen.cursor_visible());
    screen.reset();
    QCOMPARE(screen.row_text(0), QString());
}

void tst_terminal_screen::wide_characters_take_two_cells()
{
    TerminalScreen screen(24, 80);
    screen.write(u"ログイン: ok"_s.toUtf8());
    QCOMPARE(screen.row_text(0), u"ログイン: ok"_s);
    QCOMPARE(screen.cell(0, 0).width, 2);
    QCOMPARE(screen.cell(0, 2).text, u"グ"_s);
    // Four wide characters take 8 cells and ": ok" takes 4, hence column 12.
    QCOMPARE(screen.cursor(), QPoint(12, 0));
}

void tst_terminal_screen::keys_send_what_a_terminal_sends_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("a letter") << int(Qt::Key_A) << 0 << u"a"_s << QByteArray("a");
    QTest::newRow("Shift's letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << u"A"_s << QByteArray("A");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << u"\r"_s << QByteArray("\r");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << u"\t"_s << QByteArray("\t");
    // Qt's text for the key is \b, yet 0x7f is sent: here the key decides, not the text.
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << u"\b"_s << QByteArray("\x7f");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << u"\x1b"_s << QByteArray("\x1b");
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << QString() << QByteArray("\x1b[A");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << u"\x03"_s << QByteArray("\x03");
    QTest::newRow("a Japanese character") << int(Qt::Key_unknown) << 0 << u"あ"_s << u"あ"_s.toUtf8();
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << QString() << QByteArray();
}

void tst_terminal_screen::keys_send_what_a_terminal_sends()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    TerminalScreen screen(24, 80);
    QCOMPARE(screen.key(key, Qt::KeyboardModifiers(modifiers), text), bytes);
}

void tst_terminal_screen::the_host_gets_answers_to_its_questions()
{
    TerminalScreen screen(24, 80);
    screen.write("\x1b[5;10H");
    // The answer counts from one, as the request that placed the cursor did.
    QCOMPARE(screen.write("\x1b[6n"), QByteArray("\x1b[5;10R"));
    QCOMPARE(screen.write("plain text"), QByteArray());
}

QTEST_GUILESS_MAIN(tst_terminal_screen)
#include "tst_terminal_screen.moc"
