// The step rules without the dialog: counters, indicators, prompts and the line.
#include "composer/command_catalogue.h"
#include "composer/composer_steps.h"
#include "tests/support/loud_failure.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Works ComposerSteps on a bare ComposerView: set_up fills the view for a letter, enter and
// next_step take view.input as a step, and finish returns the line. With no dialog to type into,
// the tests write view.input themselves. enter returns true when the command should be finished
// and false when it goes on.
class tst_composer_steps : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void one_step_command_has_no_next_step_data();
    void one_step_command_has_no_next_step();
    void set_up_starts_afresh_after_an_earlier_composition();
    void unknown_letter_finishes_what_is_typed();
    void jump_by_string_numbers_inputs_and_alternates_prompts();
    void jump_by_string_waits_on_empty_pair_inputs_data();
    void jump_by_string_waits_on_empty_pair_inputs();
    void finish_data();
    void finish();
    void finish_and_cancel_leave_the_show_counter();
};

// Backs the checks that a refused step changes nothing. A field of the view that is not compared
// here could change unnoticed.
static bool operator==(const ComposerView &a, const ComposerView &b)
{
    return a.heading == b.heading && a.indicator == b.indicator && a.prompt == b.prompt && a.input == b.input
        && a.line == b.line && a.format == b.format && a.help == b.help && a.input_enabled == b.input_enabled
        && a.special_enabled == b.special_enabled;
}

// Enters each input in turn, as Enter in the input box does.
static void enter_inputs(ComposerSteps &steps, ComposerView &view, const QStringList &inputs)
{
    // An input on which Enter would end the command does not belong in this list. A failed check
    // returns from this helper only, and the calling test runs on.
    for (const QString &input : inputs) {
        view.input = input;
        QVERIFY(!steps.enter(view));
    }
}

void tst_composer_steps::one_step_command_has_no_next_step_data()
{
    QTest::addColumn<QString>("letter");
    // Rows come from the catalogue itself, so a one-step command added there is tested without a
    // change here.
    for (const CommandEntry &entry : command_catalogue()) {
        if (entry.counter == StepCounter::none)
            QTest::newRow(qPrintable(u"command "_s + entry.letter.toString())) << entry.letter.toString();
    }
}

void tst_composer_steps::one_step_command_has_no_next_step()
{
    QFETCH(QString, letter);
    ComposerSteps steps;
    ComposerView view;
    steps.set_up(letter, view);
    QVERIFY(steps.is_single_step());
    // Text in the input shows that next_step neither appends it to the line nor clears it.
    view.input = u"typed"_s;
    const ComposerView before = view;
    QVERIFY(!steps.next_step(view));
    QVERIFY(view == before);
    QVERIFY(steps.enter(view)); // Enter finishes instead
}

void tst_composer_steps::set_up_starts_afresh_after_an_earlier_composition()
{
    ComposerSteps steps;
    ComposerView view;
    steps.set_up(u"R", view);
    // Two of R's three inputs, so the next set-up meets a half-built line and a counter at 3.
    enter_inputs(steps, view, {u"60"_s, u"login:"_s});
    QCOMPARE(steps.r_step(), int(3));

    steps.set_up(u"P", view);
    QCOMPARE(steps.r_step(), int(0));
    QCOMPARE(steps.p_step(), int(1));
    // A running counter, here P's, is what makes a command more than one step.
    QVERIFY(!steps.is_single_step());
    QCOMPARE(view.line, u"P:"_s);
    QCOMPARE(view.input, u"30"_s);
    QCOMPARE(view.indicator, u"１／２"_s);

    steps.set_up(u"J", view);
    QCOMPARE(steps.p_step(), int(0));
    QCOMPARE(steps.j_step(), int(1));
    QCOMPARE(view.indicator, u"１"_s); // not P's stale "１／２"

    steps.set_up(u"W", view);
    QCOMPARE(steps.j_step(), int(0));
    QVERIFY(steps.is_single_step());
}

void tst_composer_steps::unknown_letter_finishes_what_is_typed()
{
    ComposerSteps steps;
    ComposerView view;
    // Every field set here differs from what set_up should leave, apart from the line: the input
    // is cleared and both switches go back on, while the line stays. Finish then joins kept and !
    // with no quote.
    view.line = u"kept"_s;
    view.input = u"old"_s;
    view.input_enabled = view.special_enabled = false;
    steps.set_up(u"X", view);
    QCOMPARE(view.line, u"kept"_s);
    QVERIFY(view.input.isEmpty());
    QVERIFY(view.input_enabled && view.special_enabled);
    view.input = u"!"_s;
    QVERIFY(steps.enter(view));
    QCOMPARE(steps.finish(u"X", view), u"kept!"_s);
}

void tst_composer_steps::jump_by_string_numbers_inputs_and_alternates_prompts()
{
    const QString seconds = u"文字列が送信されてくるのを待つ時間"_s;
    const QString string = u"送信されてくる文字列"_s;
    const QString label = u"文字列が送信されてきたときのジャンプ先"_s;

    ComposerSteps steps;
    ComposerView view;
    steps.set_up(u"J", view);
    QCOMPARE(view.indicator, u"１"_s);
    QCOMPARE(view.prompt, seconds);

    const QStringList inputs{u"60"_s, u"A"_s, u"1"_s, u"B"_s, u"2"_s, u"C"_s, u"3"_s, u"D"_s, u"4"_s, u"E"_s};
    const QStringList indicators{u"２"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s,
                                 u"７"_s, u"８"_s, u"９"_s, u"１０"_s, u"１１"_s};
    // The counter names the input now awaited: 2 the first string, 3 its label, 4 a further
    // string, 5 its label. It swings between 4 and 5 however many pairs follow, while the
    // indicator keeps counting up to 11.
    const QList<int> counters{2, 3, 4, 5, 4, 5, 4, 5, 4, 5};
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        enter_inputs(steps, view, {inputs[i]});
        QCOMPARE(view.indicator, indicators[i]);
        // An even index has just taken the seconds or a label, so a string is due; an odd one has
        // taken a string, so its label is due.
        QCOMPARE(view.prompt, i % 2 == 0 ? string : label);
        QCOMPARE(steps.j_step(), counters[i]);
        QVERIFY(view.input.isEmpty());
    }
    // A further string brings the comma behind it, so the line ends in one while the label of 'E'
    // is awaited.
    QCOMPARE(view.line, u"J:60,'A',1,'B',2,'C',3,'D',4,'E',"_s);
}

void tst_composer_steps::jump_by_string_waits_on_empty_pair_inputs_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("j_step");
    QTest::addColumn<QString>("indicator");

    // The first string may be empty: it is written as '' and the step moves on to the label.
    QTest::newRow("empty first string is quoted") << QStringList{u"60"_s, QString()} << u"J:60,''"_s
                                                  << int(3) << u"３"_s;
    // No comma follows 'A' yet, as the first label brings its own. Both empty inputs leave the
    // line, the counter and the indicator alone.
    QTest::newRow("empty first label is asked again")
        << QStringList{u"60"_s, u"A"_s, QString(), QString()} << u"J:60,'A'"_s << int(3) << u"３"_s;
    QTest::newRow("empty further string ends the pairs")
        << QStringList{u"60"_s, u"A"_s, u"1"_s, QString()} << u"J:60,'A',1"_s << int(4) << u"４"_s;
    // The empty input is not counted: the indicator goes 2, 3, 4, stays at 4, then reaches 5 with
    // B.
    QTest::newRow("a string after an empty one starts the next pair")
        << QStringList{u"60"_s, u"A"_s, u"1"_s, QString(), u"B"_s} << u"J:60,'A',1,'B',"_s << int(5)
        << u"５"_s;
    // The line waits at 'B', through the empty input, and 2 then completes the pair and moves the
    // indicator from 5 to 6.
    QTest::newRow("empty further label is asked again")
        << QStringList{u"60"_s, u"A"_s, u"1"_s, u"B"_s, QString(), u"2"_s} << u"J:60,'A',1,'B',2"_s
        << int(4) << u"６"_s;
}

void tst_composer_steps::jump_by_string_waits_on_empty_pair_inputs()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, line);
    QFETCH(int, j_step);
    QFETCH(QString, indicator);

    ComposerSteps steps;
    ComposerView view;
    steps.set_up(u"J", view);
    enter_inputs(steps, view, inputs);
    QCOMPARE(view.line, line);
    QCOMPARE(steps.j_step(), j_step);
    QCOMPARE(view.indicator, indicator);
}

void tst_composer_steps::finish_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("handed");

    QTest::newRow("send gets its closing quote") << u"S"_s << u"S:'"_s << u"HELLO"_s << u"S:'HELLO'"_s;
    QTest::newRow("send always adds one quote") << u"S"_s << u"S:'"_s << u"HELLO'"_s << u"S:'HELLO''"_s;
    QTest::newRow("send emptied: no lone quote") << u"S"_s << QString() << QString() << QString();
    // The quote is left off only when line and input are both empty; here X alone is enough to get
    // one.
    QTest::newRow("send typed over an emptied line") << u"S"_s << QString() << u"X"_s << u"X'"_s;
    QTest::newRow("comment gets no closing quote") << u"'"_s << u"'"_s << u"note"_s << u"'note"_s;
    QTest::newRow("nothing trimmed") << u"L"_s << u"L:"_s << u" START "_s << u"L: START "_s;
    QTest::newRow("pending step is not taken") << u"R"_s << u"R:255,'"_s << u"login:"_s << u"R:255,'login:"_s;
}

void tst_composer_steps::finish()
{
    QFETCH(QString, letter);
    QFETCH(QString, line);
    QFETCH(QString, input);
    QFETCH(QString, handed);

    ComposerSteps steps;
    ComposerView view;
    steps.set_up(letter, view);
    // Set after set_up, which would otherwise overwrite them with the command's own start.
    view.line = line;
    view.input = input;
    QCOMPARE(steps.finish(letter, view), handed);
    // The closing quote of S goes into the returned text alone: HELLO gives S:'HELLO' to the
    // caller, while the view's line stays at S:'HELLO.
    QCOMPARE(view.line, line + input); // the line box shows what was appended
}

void tst_composer_steps::finish_and_cancel_leave_the_show_counter()
{
    ComposerSteps steps;
    ComposerView view;
    steps.set_up(u"P", view);
    enter_inputs(steps, view, {u"10"_s});
    steps.finish(u"P", view);
    QCOMPARE(steps.p_step(), int(2)); // the next set-up zeroes it

    steps.set_up(u"J", view);
    enter_inputs(steps, view, {u"10"_s});
    steps.cancel();
    // Unlike finish with P above, cancel puts J's counter back to 0. With no counter running,
    // next_step then refuses the x and leaves the view as it was.
    QCOMPARE(steps.j_step(), int(0));
    view.input = u"x"_s;
    const ComposerView before = view;
    QVERIFY(!steps.next_step(view));
    QVERIFY(view == before);
}

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(tst_composer_steps)
#include "tst_composer_steps.moc"
