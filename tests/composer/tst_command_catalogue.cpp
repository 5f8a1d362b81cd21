// The catalogue's shape: what every entry must hold for the dialog to read it.
#include "composer/command_catalogue.h"
#include "composer/full_width.h"
#include "tests/support/loud_failure.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Checks the command table against the rules its readers depend on, and the two helpers that write
// help texts and full-width numbers. The data functions mostly walk the catalogue itself and pass
// on just the letter, so the tests have to find the entry again through find_command, as a caller
// would. QtTest runs a _data function before the test of the same name and init before each row.
// Nothing is changed by a test, so their order does not matter.
class tst_command_catalogue : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void letters_follow_the_editor_buttons();
    void entry_is_complete_data();
    void entry_is_complete();
    void help_lines_are_joined_by_cr_lf_data();
    void help_lines_are_joined_by_cr_lf();
    void step_indicators_count_the_steps_data();
    void step_indicators_count_the_steps();
    void unknown_letter_has_no_entry_data();
    void unknown_letter_has_no_entry();
    void writes_full_width_digits_data();
    void writes_full_width_digits();
};

// Shared by the tests that hold for each entry alike. The rows are built from the catalogue, so a
// new command is covered without touching this function.
static void add_entry_rows()
{
    QTest::addColumn<QString>("letter");
    for (const CommandEntry &entry : command_catalogue())
        QTest::newRow(qPrintable(u"command "_s + entry.letter.toString())) << entry.letter.toString();
}

void tst_command_catalogue::letters_follow_the_editor_buttons()
{
    // The command buttons 0 to 10 compose these letters' commands.
    const QStringList expected{u":"_s, u"S"_s, u"R"_s, u"W"_s, u"L"_s, u"J"_s, u"'"_s, u"P"_s, u"O"_s, u"E"_s, u"#"_s};
    // The lists are compared in order and length, so a swapped, doubled or missing entry fails as
    // well as a wrong letter.
    QStringList letters;
    for (const CommandEntry &entry : command_catalogue())
        letters.append(entry.letter.toString());
    QCOMPARE(letters, expected);
}

void tst_command_catalogue::entry_is_complete_data() { add_entry_rows(); }

void tst_command_catalogue::entry_is_complete()
{
    QFETCH(QString, letter);
    const CommandEntry *entry = find_command(letter);
    // A failed QVERIFY leaves the function, so the pointer is not null in the lines below.
    QVERIFY(entry);
    QVERIFY(!entry->heading.isEmpty());
    QVERIFY(!entry->prompts[0].isEmpty());
    QVERIFY(!entry->format.isEmpty());
    QVERIFY(!entry->help[0].isEmpty());
    QVERIFY(entry->line_start.startsWith(letter));
    // Enter finishes exactly the commands without a step counter.
    QCOMPARE(entry->single_step, entry->counter == StepCounter::none);
    // Only S closes what its line start opened.
    QCOMPARE(entry->closing.toString(), letter == u"S" ? u"'"_s : QString());
    // A default input is a number of seconds, typed as decimal digits.
    for (QChar c : entry->default_input)
        QVERIFY(c >= u'0' && c <= u'9');
}

void tst_command_catalogue::help_lines_are_joined_by_cr_lf_data() { add_entry_rows(); }

void tst_command_catalogue::help_lines_are_joined_by_cr_lf()
{
    QFETCH(QString, letter);
    const QString help = help_text(*find_command(letter));
    // A trailing separator would make split return an empty last line, for which the check for a
    // leading ideographic space fails with nothing to print.
    QVERIFY(!help.endsWith(u"\r\n"));
    const QStringList lines = help.split(u"\r\n"_s);
    for (const QString &line : lines) {
        QVERIFY2(line.startsWith(u'\u3000'), qPrintable(line));
        QVERIFY(!line.startsWith(u"\u3000\u3000"));
        // The split has taken out the CR LF pairs, so what is found here is a lone CR or LF.
        QVERIFY(!line.contains(u'\r') && !line.contains(u'\n'));
    }
}

void tst_command_catalogue::step_indicators_count_the_steps_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("steps"); // 0: J, which has no indicators of its own
    for (const CommandEntry &entry : command_catalogue()) {
        const int steps = entry.letter == u"R" ? 3 : entry.letter == u"P" ? 2 : entry.letter == u"J" ? 0 : 1;
        QTest::newRow(qPrintable(u"command "_s + entry.letter.toString())) << entry.letter.toString() << steps;
    }
}

void tst_command_catalogue::step_indicators_count_the_steps()
{
    QFETCH(QString, letter);
    QFETCH(int, steps);
    const CommandEntry &entry = *find_command(letter);
    // The loop runs over the whole array and not just the steps in use, so slots past the last
    // step must be empty. For P, with two steps, slot 0 is "１／２", slot 1 is "２／２" and the rest are
    // empty.
    for (int i = 0; i < int(entry.indicators.size()); ++i) {
        // Full-width digits: "１" is U+FF11.
        const auto digit = [](int n) { return QChar(char16_t(u'\uFF10' + n)); };
        const QString expected = i < steps ? digit(i + 1) + u'／' + digit(steps) : QString();
        QCOMPARE(entry.indicators[i].toString(), expected);
        if (i < steps)
            QVERIFY(!entry.prompts[i].isEmpty());
    }
}

void tst_command_catalogue::unknown_letter_has_no_entry_data()
{
    // The lookup takes the exact letter: case, length and character width all count.
    QTest::addColumn<QString>("letter");
    QTest::newRow("empty") << QString();
    QTest::newRow("lower-case s") << u"s"_s;
    QTest::newRow("letter with its colon") << u"S:"_s;
    QTest::newRow("full-width S") << u"Ｓ"_s;
}

void tst_command_catalogue::unknown_letter_has_no_entry()
{
    QFETCH(QString, letter);
    QCOMPARE(find_command(letter), nullptr);
}

void tst_command_catalogue::writes_full_width_digits_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit") << 1 << u"１"_s;
    QTest::newRow("nine") << 9 << u"９"_s;
    // Ten is the smallest number with two digits and also holds a zero, so it shows that digits
    // are kept in order and a zero is not dropped.
    QTest::newRow("two digits with a zero") << 10 << u"１０"_s;
    QTest::newRow("three digits") << 255 << u"２５５"_s;
}

void tst_command_catalogue::writes_full_width_digits()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(full_width_number(number), text);
}

// No widget is created here, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(tst_command_catalogue)
#include "tst_command_catalogue.moc"
