// Composes whole lines through the real dialog, by keys and clicks.
#include "composer_harness.h"
#include "tests/support/loud_failure.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Each row opens the dialog for one command letter, plays its actions in order and compares the
// line handed over at the end. A row must finish with an action that closes the dialog, because
// composes_line checks that it is no longer visible.
class tst_composer_dialog_compose : public QObject {
    Q_OBJECT
private slots:
    void composes_line_data();
    void composes_line();
};

void tst_composer_dialog_compose::composes_line_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("handed");

    // One row for each kind of command line.
    QTest::newRow("label") << u":"_s << QStringList{u"type START"_s, u"finish"_s} << u":START"_s;
    // The break goes into the line as two characters, a backslash and n. The C++ literal doubles
    // the backslash; the line handed over holds one.
    QTest::newRow("send with a line break")
        << u"S"_s << QStringList{u"type HELLO"_s, u"special 0"_s, u"finish"_s} << u"S:'HELLO\\n'"_s;
    QTest::newRow("wait with a label")
        << u"R"_s
        << QStringList{u"replace 60"_s, u"enter"_s, u"type login:"_s, u"enter"_s, u"type FAIL"_s, u"enter"_s,
                       u"closed"_s}
        << u"R:60,'login:',FAIL"_s;
    // After login: the line already reads R:60,'login:' with its quote closed. The empty third
    // input adds neither a label nor a comma.
    QTest::newRow("wait without a label")
        << u"R"_s << QStringList{u"replace 60"_s, u"enter"_s, u"type login:"_s, u"enter"_s, u"enter"_s}
        << u"R:60,'login:'"_s;
    QTest::newRow("pause by Enter") << u"W"_s << QStringList{u"enter"_s, u"closed"_s} << u"W:30"_s;
    QTest::newRow("jump") << u"L"_s << QStringList{u"type START"_s, u"finish"_s} << u"L:START"_s;
    // Seven inputs: the seconds, then three pairs of string and label. Next takes the first six
    // and leaves 'MAYBE', with its comma, at the end of the line, so finish has just LATER to
    // append.
    QTest::newRow("jump by string, three pairs")
        << u"J"_s
        << QStringList{u"replace 60"_s, u"next"_s, u"type YES"_s, u"next"_s, u"type OK"_s, u"next"_s,
                       u"type NO"_s, u"next"_s, u"type NG"_s, u"next"_s, u"type MAYBE"_s, u"next"_s,
                       u"type LATER"_s, u"finish"_s}
        << u"J:60,'YES',OK,'NO',NG,'MAYBE',LATER"_s;
    QTest::newRow("comment") << u"'"_s << QStringList{u"type dial up"_s, u"finish"_s} << u"'dial up"_s;
    QTest::newRow("show a string")
        << u"P"_s << QStringList{u"replace 10"_s, u"enter"_s, u"type WAIT"_s, u"enter"_s, u"closed"_s}
        << u"P:10,'WAIT'"_s;
    QTest::newRow("hang up") << u"O"_s << QStringList{u"finish"_s} << u"O:"_s;
    QTest::newRow("end with n") << u"E"_s << QStringList{u"type 1"_s, u"finish"_s} << u"E:1"_s;
    QTest::newRow("end without n") << u"E"_s << QStringList{u"enter"_s} << u"E:"_s;
    QTest::newRow("registration name") << u"#"_s << QStringList{u"type MENU"_s, u"finish"_s} << u"#MENU"_s;

    // Finish and Enter.
    QTest::newRow("send finished by Enter")
        << u"S"_s << QStringList{u"type HELLO"_s, u"enter"_s, u"closed"_s} << u"S:'HELLO'"_s;
    // The closing quote is added without looking at what was typed, so HELLO' ends in two quotes.
    QTest::newRow("send with its closing quote typed")
        << u"S"_s << QStringList{u"type HELLO'"_s, u"finish"_s} << u"S:'HELLO''"_s;
    QTest::newRow("send keeps a quote inside as typed")
        << u"S"_s << QStringList{u"type it's"_s, u"finish"_s} << u"S:'it's'"_s;
    // The line box is emptied of its S:' and nothing is typed, so there is no text for a closing
    // quote to close.
    QTest::newRow("send with the line emptied gets no lone quote")
        << u"S"_s << QStringList{u"edit-line"_s, u"finish"_s} << QString();
    QTest::newRow("send of full-width text")
        << u"S"_s << QStringList{u"type ｺﾝﾆﾁﾊ　世界"_s, u"finish"_s} << u"S:'ｺﾝﾆﾁﾊ　世界'"_s;
    QTest::newRow("pause by keypad Enter") << u"W"_s << QStringList{u"keypad-enter"_s} << u"W:30"_s;
    QTest::newRow("pause out of range is not checked")
        << u"W"_s << QStringList{u"replace 999"_s, u"enter"_s} << u"W:999"_s;
    // Two presses of next leave the 30 in the input and the dialog open; finish then hands it
    // over.
    QTest::newRow("next step does nothing in a one-step command")
        << u"W"_s << QStringList{u"next"_s, u"next"_s, u"open"_s, u"finish"_s} << u"W:30"_s;
    QTest::newRow("hang up: Enter does not reach the disabled input")
        << u"O"_s << QStringList{u"enter-focus"_s, u"open"_s, u"finish"_s} << u"O:"_s;

    // R and P.
    QTest::newRow("wait with an empty string")
        << u"R"_s << QStringList{u"replace 60"_s, u"enter"_s, u"enter"_s, u"type FAIL"_s, u"enter"_s}
        << u"R:60,'',FAIL"_s;
    // R starts with 255 in its input, which the first Enter takes. The second Enter closes an
    // empty pair of quotes and leaves the dialog open; the third, with no label, ends the command.
    QTest::newRow("wait by Enter alone")
        << u"R"_s << QStringList{u"enter"_s, u"enter"_s, u"open"_s, u"enter"_s, u"closed"_s} << u"R:255,''"_s;
    // Finish does not take the pending step: it appends the input as it stands to R:255,' and so
    // adds no closing quote.
    QTest::newRow("wait finished early at its second step")
        << u"R"_s << QStringList{u"enter"_s, u"type login:"_s, u"finish"_s} << u"R:255,'login:"_s;
    QTest::newRow("wait taken by the next-step button")
        << u"R"_s
        << QStringList{u"replace 60"_s, u"next"_s, u"type login:"_s, u"next"_s, u"type FAIL"_s, u"next"_s,
                       u"closed"_s}
        << u"R:60,'login:',FAIL"_s;
    QTest::newRow("wait for a string with a control code")
        << u"R"_s << QStringList{u"replace 60"_s, u"enter"_s, u"type ATZ"_s, u"code 13"_s, u"enter"_s, u"enter"_s}
        << u"R:60,'ATZ\\13'"_s;
    // The first step left R:60,' in the line box and the user changed it to R:99,'. The second
    // step appends x and a quote to what the box holds now, so the line is not rebuilt from the
    // values entered earlier.
    QTest::newRow("wait: a step appends to the line as the user edited it")
        << u"R"_s
        << QStringList{u"replace 60"_s, u"enter"_s, u"edit-line R:99,'"_s, u"type x"_s, u"enter"_s, u"enter"_s}
        << u"R:99,'x'"_s;
    QTest::newRow("show an empty string closes its quote")
        << u"P"_s << QStringList{u"enter"_s, u"enter"_s, u"closed"_s} << u"P:30,''"_s;

    // J.
    QTest::newRow("jump by string: Enter never finishes")
        << u"J"_s
        << QStringList{u"replace 60"_s, u"enter"_s, u"type YES"_s, u"enter"_s, u"type OK"_s, u"enter"_s,
                       u"enter"_s, u"open"_s, u"finish"_s}
        << u"J:60,'YES',OK"_s;
    // The empty input after OK adds no quotes and no comma, so the line can be finished there as
    // it stands.
    QTest::newRow("jump by string: an empty further string ends the pairs")
        << u"J"_s
        << QStringList{u"replace 60"_s, u"next"_s, u"type YES"_s, u"next"_s, u"type OK"_s, u"next"_s, u"next"_s,
                       u"finish"_s}
        << u"J:60,'YES',OK"_s;
    // Used to glue the label to the one before: J:60,'YES',OKNG.
    QTest::newRow("jump by string: a pair after an empty further string")
        << u"J"_s
        << QStringList{u"replace 60"_s, u"next"_s, u"type YES"_s, u"next"_s, u"type OK"_s, u"next"_s, u"next"_s,
                       u"type NO"_s, u"next"_s, u"type NG"_s, u"finish"_s}
        << u"J:60,'YES',OK,'NO',NG"_s;
    // Used to give J:60,'YES','NO',NG and J:60,'YES',OK,'NO',,'X',...
    QTest::newRow("jump by string: empty labels are asked for again")
        << u"J"_s
        << QStringList{u"replace 60"_s, u"next"_s, u"type YES"_s, u"next"_s, u"next"_s, u"type OK"_s, u"next"_s,
                       u"type NO"_s, u"next"_s, u"next"_s, u"type NG"_s, u"finish"_s}
        << u"J:60,'YES',OK,'NO',NG"_s;
    // Enter takes 255, A, B and C, which leaves J:255,'A',B,'C', in the line. Alt+E, the mnemonic
    // of the finish button, appends D.
    QTest::newRow("jump by string finished by Alt+E")
        << u"J"_s
        << QStringList{u"enter"_s, u"type A"_s, u"enter"_s, u"type B"_s, u"enter"_s, u"type C"_s, u"enter"_s,
                       u"type D"_s, u"alt+e"_s, u"closed"_s}
        << u"J:255,'A',B,'C',D"_s;

    // Pasted line breaks: they used to show as blanks and split the script line.
    QTest::newRow("send with a pasted LF")
        << u"S"_s << QStringList{u"paste one\ntwo"_s, u"enter"_s} << u"S:'one\\ntwo'"_s;
    // CR LF counts as one break, so five letters come out with four \n between them.
    QTest::newRow("send with pasted CR LF, CR, U+2028 and U+2029")
        << u"S"_s << QStringList{u"paste a\r\nb\rc\u2028d\u2029e"_s, u"finish"_s} << u"S:'a\\nb\\nc\\nd\\ne'"_s;
    // The caret starts between A and D. After the paste it must stand behind the four characters
    // B, \, n and C, not the three that were pasted, or x would land in the wrong place.
    QTest::newRow("pasted into the middle of the input")
        << u"S"_s << QStringList{u"type AD"_s, u"left"_s, u"paste B\nC"_s, u"type x"_s, u"finish"_s}
        << u"S:'AB\\nCxD'"_s;
    // The label stands outside the quotes, yet its break is turned into \n too.
    QTest::newRow("wait with breaks pasted into its string and its label")
        << u"R"_s
        << QStringList{u"enter"_s, u"paste log\nin:"_s, u"enter"_s, u"paste FA\r\nIL"_s, u"enter"_s}
        << u"R:255,'log\\nin:',FA\\nIL"_s;
    QTest::newRow("break pasted into the line box")
        << u"'"_s << QStringList{u"paste-line one\ntwo"_s, u"finish"_s} << u"'one\\ntwo"_s;

    // Ending without a line.
    QTest::newRow("cancel half-way, then a fresh command")
        << u"R"_s
        << QStringList{u"replace 60"_s, u"enter"_s, u"type login:"_s, u"cancel"_s, u"handed"_s, u"show W"_s,
                       u"enter"_s}
        << u"W:30"_s;
    // S:'X' has been handed over once already; cancelling the R that follows must not hand it over
    // again.
    QTest::newRow("cancel after an earlier line was handed over")
        << u"S"_s << QStringList{u"type X"_s, u"finish"_s, u"handed S:'X'"_s, u"show R"_s, u"cancel"_s}
        << QString();
    QTest::newRow("Esc half-way through a jump by string")
        << u"J"_s << QStringList{u"enter"_s, u"type YES"_s, u"esc"_s, u"closed"_s} << QString();
    QTest::newRow("closed by the title bar")
        << u"S"_s << QStringList{u"type X"_s, u"close"_s, u"closed"_s} << QString();
}

void tst_composer_dialog_compose::composes_line()
{
    QFETCH(QString, letter);
    QFETCH(QStringList, actions);
    QFETCH(QString, handed);

    fail_on_warnings();
    ComposerHarness harness;
    harness.show(letter);
    for (const QString &action : actions) {
        harness.act(action);
        // A failed check inside act returns from act alone, so the loop has to stop itself. The
        // message names the action, since a row may hold a dozen of them.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"at action: "_s + action));
    }
    QVERIFY(!harness.dialog.isVisible());
    QCOMPARE(harness.handed(), handed);
    // Both counters must be back at 0 whether the row ended by finish, Enter, cancel or closing.
    // The counter of P is left out because finishing does not reset it; the next set-up does.
    QCOMPARE(harness.dialog.steps().r_step(), int(0));
    QCOMPARE(harness.dialog.steps().j_step(), int(0));
}

QTEST_MAIN(tst_composer_dialog_compose)
#include "tst_composer_dialog_compose.moc"
