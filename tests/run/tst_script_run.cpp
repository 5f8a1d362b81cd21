/*
 * Runs small scripts against a scripted host on a virtual clock and compares the steps, the bytes
 * sent and the outcome with what each table row expects. A script's text becomes a RunProgram,
 * ScriptRun reports its progress through a callback, and step_of turns each event into a short
 * string, so a whole run can be read as one line. The same events also go through ShownSteps, to
 * check which steps of a long stretch are left out and how they are counted. The remaining tests
 * need no run: they check how string escapes become bytes and how single events read as messages
 * in English and Japanese.
 */
#include "scripted_host.h"

#include "common/cp932.h"
#include "run/run_bytes.h"
#include "run/run_messages.h"
#include "run/script_run.h"
#include "run/shown_steps.h"
#include "tests/support/message_language.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A step as the table writes it: the line's number, what happened, when.
QString step_of(const RunEvent &event, const RunProgram &program)
{
    // Events carry indexes into program.lines, while the text needs the number stored with the
    // line. In a script built by program_of, index 0 is written as 1. A negative index means no
    // line and is written as 0.
    const auto number = [&](qsizetype line) { return QString::number(line >= 0 ? program.lines[line].number : 0); };
    QString what;
    // There is no default case, so a kind missing here would leave an empty text between the line
    // number and the time.
    switch (event.kind) {
    case RunEvent::Kind::sending: what = u"send"_s; break;
    case RunEvent::Kind::waiting: what = u"wait"_s; break;
    case RunEvent::Kind::received:
        // In the tables an R: that receives has no matched index and reads "recv", since it goes
        // on to the next line. A J: has one, and its target is written too, as in "recv>5".
        what = event.matched >= 0 ? u"recv>"_s + number(event.target) : u"recv"_s;
        break;
    case RunEvent::Kind::timed_out: what = event.target >= 0 ? u"timeout>"_s + number(event.target) : u"timeout"_s; break;
    case RunEvent::Kind::pausing: what = u"pause"_s; break;
    case RunEvent::Kind::showing: what = u"show"_s; break;
    case RunEvent::Kind::jumping: what = u"jump>"_s + number(event.target); break;
    case RunEvent::Kind::hanging_up: what = u"O"_s; break;
    case RunEvent::Kind::procedure_ended: what = u"E"_s; break;
    case RunEvent::Kind::finished: what = u"end"_s; break;
    case RunEvent::Kind::host_ended: what = u"host-ended"_s; break;
    case RunEvent::Kind::loop_stopped: {
        QStringList lines;
        // The loop is a list of line indexes as well, so each is mapped to its number, giving for
        // example "loop[2,3,4]".
        for (const qsizetype line : event.loop)
            lines.append(number(line));
        what = u"loop["_s + lines.join(u',') + u']';
        break;
    }
    case RunEvent::Kind::stopped: what = u"stopped"_s; break;
    }
    // Times are kept in microseconds and written in whole milliseconds: 5000000 becomes "@5000".
    // The division drops any fraction.
    return number(event.line) + u' ' + what + u'@' + QString::number(event.at_us / 1000);
}

// Numbers the lines from 1. Empty lines survive the split and take a number too, so the numbers in
// a table row can be counted straight off the script.
RunProgram program_of(const QString &script, const RunOptions &options)
{
    const QStringList texts = script.split(u'\n');
    QList<qsizetype> numbers;
    for (qsizetype i = 0; i < texts.size(); ++i)
        numbers.append(i + 1);
    return make_run_program(u"t.TXT"_s, texts, numbers, options);
}

// Gives the host's text as CP932 bytes, which lets a row cut a double-byte character in half with
// left(1) and mid(1).
QByteArray sjis(const QString &text)
{
    return cp932::encode(text).bytes;
}

} // namespace

// Qt Test runs the private slots and pairs a test with its table by name: the slot ending in _data
// fills the rows for the slot without that ending. Rename both together, or the test loses its
// rows.
class tst_script_run : public QObject {
    Q_OBJECT

private slots:
    void runs_against_a_scripted_host_data();
    void runs_against_a_scripted_host();
    void a_stretch_that_neither_waits_sends_nor_receives_is_shown_by_its_first_steps_data();
    void a_stretch_that_neither_waits_sends_nor_receives_is_shown_by_its_first_steps();
    void escapes_give_bytes_data();
    void escapes_give_bytes();
    void steps_read_as_the_checker_leads_lines();
    void a_string_like_a_placeholder_stays_as_written();
};

// In the host column, "100>text" arrives at 100 ms, "250!" ends the host at 250 ms, "?go=>text"
// answers once "go" was sent, and | separates the entries. The sent column holds the time in ms, a
// colon and the bytes.
void tst_script_run::runs_against_a_scripted_host_data()
{
    // Each row must stream its values in this order and with exactly these types, which is why the
    // rows wrap bytes in QByteArray and cast the outcome to int.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("outcome");

    using O = ScriptRun::Outcome;
    QTest::newRow("send, wait, receive, end")
        << u"R:60,'login:',FAIL\nS:'guest\\n'\nE:\n:FAIL"_s << QByteArray("100>Welcome\r\nlogin: ")
        << u"1 wait@0; 1 recv@100; 2 send@100; 3 E@100"_s << QByteArray("100:guest\r") << int(O::procedure_ended);
    QTest::newRow("time-out jumps to the label")
        << u"R:5,'login:',FAIL\nE:\n:FAIL\nO:"_s << QByteArray("100>nothing")
        << u"1 wait@0; 1 timeout>3@5000; 4 O@5000"_s << QByteArray() << int(O::hung_up);
    // The clock carries over from line to line: the wait ends at 2000 ms and W:1 adds 1000, so the
    // run ends at 3000.
    QTest::newRow("time-out without a label goes on")
        << u"R:2,'x'\nW:1"_s << QByteArray()
        << u"1 wait@0; 1 timeout@2000; 2 pause@2000; 2 end@3000"_s << QByteArray() << int(O::finished);
    QTest::newRow("J: the first to arrive wins, not the first listed")
        << u"J:10,'YES',A,'NO',B\nE:\n:A\nS:'a'\n:B\nS:'b'"_s << QByteArray("50>xxNOyyYES")
        << u"1 wait@0; 1 recv>5@50; 6 send@50; 6 end@50"_s << QByteArray("50:b") << int(O::finished);
    // Both texts are complete at the final S. The order in the line decides then, not the length
    // or the earlier start, so 'ES' beats 'YES'.
    QTest::newRow("J: a tie goes to the first listed")
        << u"J:10,'ES',A,'YES',B\n:A\nS:'a'\nE:\n:B\nS:'b'"_s << QByteArray("50>YES")
        << u"1 wait@0; 1 recv>2@50; 3 send@50; 4 E@50"_s << QByteArray("50:a") << int(O::procedure_ended);
    QTest::newRow("J: none arrives, the run goes on")
        << u"J:3,'YES',A,'NO',B\nE:\n:A\n:B"_s << QByteArray("50>MAYBE")
        << u"1 wait@0; 1 timeout@3000; 2 E@3000"_s << QByteArray() << int(O::procedure_ended);
    QTest::newRow("a text split over reads matches when its last byte comes")
        << u"R:60,'login:'\nE:"_s << QByteArray("100>lo|150>gi|400>n:")
        << u"1 wait@0; 1 recv@400; 2 E@400"_s << QByteArray() << int(O::procedure_ended);
    QTest::newRow("a double-byte character split between reads")
        << u"R:60,'ログイン'\nE:"_s << (QByteArray("100>") + sjis(u"ロ"_s) + sjis(u"グ"_s).left(1) + "|300>" + sjis(u"グ"_s).mid(1) + sjis(u"イン"_s))
        << u"1 wait@0; 1 recv@300; 2 E@300"_s << QByteArray() << int(O::procedure_ended);
    // In CP932 ア is the bytes 83 41 in hex, and 41 is also the letter A. A plain byte search would
    // match at 100 ms; the right match is the real A at 200.
    QTest::newRow("a text is not found inside a double-byte character")
        << u"R:5,'A'\nE:"_s << (QByteArray("100>") + sjis(u"ア"_s) + "|200>A")
        << u"1 wait@0; 1 recv@200; 2 E@200"_s << QByteArray() << int(O::procedure_ended);
    QTest::newRow("a text over reads of a byte each")
        << u"R:60,'login:'\nE:"_s << QByteArray("100>l|110>o|120>g|130>i|140>n|150>:")
        << u"1 wait@0; 1 recv@150; 2 E@150"_s << QByteArray() << int(O::procedure_ended);
    // The first read ends with the lead byte 83, so the second begins with 41 and looks like "A:".
    // The matcher has to remember across reads that it is in the middle of a character.
    QTest::newRow("nor inside a double-byte character split between reads")
        << u"R:5,'A:'\nE:"_s << (QByteArray("100>x") + sjis(u"ア"_s).left(1) + "|200>" + sjis(u"ア"_s).mid(1) + ":|300>A:")
        << u"1 wait@0; 1 recv@300; 2 E@300"_s << QByteArray() << int(O::procedure_ended);
    // The answer comes while W:2 is still pausing. It must be kept, so that the wait starting at
    // 2000 ms is met in the same millisecond.
    QTest::newRow("what arrived before the wait is kept for it")
        << u"S:'go\\n'\nW:2\nR:1,'$ '\nE:"_s << QByteArray("?go=>$ ")
        << u"1 send@0; 2 pause@0; 3 wait@2000; 3 recv@2000; 4 E@2000"_s << QByteArray("0:go\r") << int(O::procedure_ended);
    // If the first match left its text in place, the second R: would be met at 100 ms instead of
    // 900.
    QTest::newRow("a match takes what it matched: the second wait needs more")
        << u"R:5,'ok'\nR:5,'ok'\nE:"_s << QByteArray("100>ok|900>ok")
        << u"1 wait@0; 1 recv@100; 2 wait@100; 2 recv@900; 3 E@900"_s << QByteArray() << int(O::procedure_ended);
    // The reverse of the row above: a match may take only the text up to its own end. Dropping the
    // whole read would lose the second "ok" and the wait would time out.
    QTest::newRow("two matches in one read")
        << u"R:5,'ok'\nR:5,'ok'\nE:"_s << QByteArray("100>ok ok")
        << u"1 wait@0; 1 recv@100; 2 wait@100; 2 recv@100; 3 E@100"_s << QByteArray() << int(O::procedure_ended);
    QTest::newRow("an empty text is there at once")
        << u"R:60,''\nE:"_s << QByteArray()
        << u"1 wait@0; 1 recv@0; 2 E@0"_s << QByteArray() << int(O::procedure_ended);
    QTest::newRow("R:0 looks at what is there and gives up")
        << u"R:0,'x',A\nE:\n:A\nO:"_s << QByteArray("5>x")
        << u"1 wait@0; 1 timeout>3@0; 4 O@0"_s << QByteArray() << int(O::hung_up);
    QTest::newRow("W and P wait their seconds")
        << u"W:2\nP:3,'hello'\nS:'x'"_s << QByteArray()
        << u"1 pause@0; 2 show@2000; 3 send@5000; 3 end@5000"_s << QByteArray("5000:x") << int(O::finished);
    QTest::newRow("O hangs up and nothing after it runs")
        << u"S:'bye\\n'\nO:\nS:'never'"_s << QByteArray()
        << u"1 send@0; 2 O@0"_s << QByteArray("0:bye\r") << int(O::hung_up);
    QTest::newRow("E ends the procedure without hanging up")
        << u"E:1\nS:'never'"_s << QByteArray()
        << u"1 E@0"_s << QByteArray() << int(O::procedure_ended);
    QTest::newRow("L jumps to the line after the label")
        << u"L:B\n:A\nS:'a'\n:B\nS:'b'"_s << QByteArray()
        << u"1 jump>4@0; 5 send@0; 5 end@0"_s << QByteArray("0:b") << int(O::finished);
    QTest::newRow("the first of two definitions of a label")
        << u"L:A\n:A\nS:'1'\nE:\n:A\nS:'2'"_s << QByteArray()
        << u"1 jump>2@0; 3 send@0; 4 E@0"_s << QByteArray("0:1") << int(O::procedure_ended);
    QTest::newRow("a loop that never waits is stopped")
        << u"'top\n:A\n'again\nL:A"_s << QByteArray()
        << u"4 jump>2@0; 4 jump>2@0; 4 jump>2@0; …; 4 loop[2,3,4]@0"_s << QByteArray() << int(O::loop_stopped);
    // A pause of no length reports a step but leaves the clock at 0, so it must not count as
    // waiting.
    QTest::newRow("a loop of W:0 neither waits")
        << u":A\nW:0\nL:A"_s << QByteArray()
        << u"2 pause@0; 3 jump>1@0; 2 pause@0; …; 3 loop[1,2,3]@0"_s << QByteArray() << int(O::loop_stopped);
    QTest::newRow("a loop that waits is not stopped")
        << u"S:'x'\n:A\nR:1,'never',A"_s << QByteArray("?x=>done|30000!")
        << u"1 send@0; 3 wait@0; 3 timeout>2@1000; …; 3 host-ended@30000"_s << QByteArray("0:x") << int(O::host_ended);
    // Each round waits one second, so 10050000 ms make 10050 rounds. The guard has to start over
    // at a wait; a plain count of jumps would stop this run.
    QTest::newRow("nor after more rounds than the guard's count")
        << u"S:'x'\n:A\nR:1,'never',A"_s << QByteArray("?x=>done|10050000!")
        << u"1 send@0; 3 wait@0; 3 timeout>2@1000; …; 3 host-ended@10050000"_s << QByteArray("0:x") << int(O::host_ended);
    QTest::newRow("the host ends during a wait")
        << u"R:60,'login:'\nE:"_s << QByteArray("100>bye|250!")
        << u"1 wait@0; 1 host-ended@250"_s << QByteArray() << int(O::host_ended);
    QTest::newRow("the host ends between lines: its last words still match")
        << u"S:'exit\\n'\nW:1\nE:"_s << QByteArray("?exit=>logout|500!")
        << u"1 send@0; 2 pause@0; 2 host-ended@500"_s << QByteArray("0:exit\r") << int(O::host_ended);
    QTest::newRow("the host's last words match after it ended")
        << u"S:'exit\\n'\nR:5,'logout'\nE:"_s << QByteArray("?exit=>logout|20!")
        << u"1 send@0; 2 wait@0; 2 recv@10; 3 E@10"_s << QByteArray("0:exit\r") << int(O::procedure_ended);
    QTest::newRow("falling off the last line")
        << u"S:'a'\n'done\n#MENU"_s << QByteArray()
        << u"1 send@0; 3 end@0"_s << QByteArray("0:a") << int(O::finished);
}

void tst_script_run::runs_against_a_scripted_host()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, host);
    QFETCH(QString, steps);
    QFETCH(QByteArray, sent);
    QFETCH(int, outcome);

    // The rows rely on the default options: \n is sent as CR, and waited-for texts are compared as
    // CP932.
    const RunProgram program = program_of(script, {});
    ScriptedHost scripted(host);
    QStringList taken;
    ScriptRun run(program, scripted, true, [&](const RunEvent &event) { taken.append(step_of(event, program)); });
    run_on_virtual_clock(run, scripted);
    // A loop's thousands of steps: the first three and the last.
    if (taken.size() > 12)
        taken = {taken[0], taken[1], taken[2], u"…"_s, taken.last()};
    QCOMPARE(taken.join(u"; "_s), steps);
    QCOMPARE(scripted.sent(), sent);
    QCOMPARE(int(run.outcome()), outcome);
    // The line is hung up exactly when the outcome says so. E:, falling off the end and a stopped
    // loop must leave it open, which shows as a negative time.
    QCOMPARE(scripted.hung_up_at() >= 0, outcome == int(ScriptRun::Outcome::hung_up));
}

void tst_script_run::a_stretch_that_neither_waits_sends_nor_receives_is_shown_by_its_first_steps_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QStringList>("shown"); // "left N after STEP" before the step that follows them

    // The expected lists are built from the constants of ShownSteps and ScriptRun, so this loop
    // row follows when either limit changes.
    const qsizetype first = ShownSteps::shown_of_a_stretch;
    // The jump into the loop is no part of the stretch: the lines after it are.
    QStringList loop(first + 1, u"2 jump>1@0"_s);
    // The guard lets loop_limit jumps pass after the one into the loop. The first few of them are
    // shown and the rest counted, and the count comes before the step that reports the loop.
    loop << u"left %1 after 2 jump>1@0"_s.arg(ScriptRun::loop_limit - first) << u"2 loop[1,2]@0"_s;
    QTest::newRow("a loop: its first rounds, the count, the guard") << u":A\nL:A"_s << QByteArray() << loop;

    // Thirty jumps down a chain of labels, then a line that sends.
    QString chain;
    QStringList jumps;
    for (int i = 1; i <= 30; ++i) {
        chain += u"L:A%1\n:A%1\n"_s.arg(i);
        // Round i adds two lines, the jump on 2i-1 and its label on 2i: round 30 gives "59
        // jump>60", and the line that sends is 61.
        jumps << u"%1 jump>%2@0"_s.arg(2 * i - 1).arg(2 * i);
    }
    // The 9 is written out: of 30 jumps, one leads into the stretch and 20 are shown. Changing
    // shown_of_a_stretch means changing this number too.
    const QStringList chain_shown = jumps.mid(0, first + 1) + QStringList{u"left 9 after 59 jump>60@0"_s, u"61 send@0"_s, u"61 end@0"_s};
    QTest::newRow("a stretch that ends: the count before the step that ends it")
        << chain + u"S:'x'"_s << QByteArray() << chain_shown;

    // A retry every second is shown whole, however long it goes on.
    QStringList retries;
    for (int second = 0; second < 30; ++second)
        retries << u"2 wait@%1"_s.arg(second * 1000) << u"2 timeout>1@%1"_s.arg(second * 1000 + 1000);
    // The host ends halfway through a wait, at 30500 ms, so the last round has a wait but no
    // time-out and no two events fall on the same moment.
    retries << u"2 wait@30000"_s << u"2 host-ended@30500"_s;
    QTest::newRow("a loop that waits") << u":A\nR:1,'never',A"_s << QByteArray("30500!") << retries;
}

void tst_script_run::a_stretch_that_neither_waits_sends_nor_receives_is_shown_by_its_first_steps()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, host);
    QFETCH(QStringList, shown);

    const RunProgram program = program_of(script, {});
    ScriptedHost scripted(host);
    ShownSteps steps;
    QStringList taken;
    ScriptRun run(program, scripted, true, [&](const RunEvent &event) {
        // ShownSteps keeps its count from one event to the next, so it must see every event, in
        // order, and a fresh one is needed for each run.
        const ShownSteps::Shown step = steps.take(event);
        if (step.left_out > 0)
            taken << u"left %1 after "_s.arg(step.left_out) + step_of(step.last_left_out, program);
        if (step.shown)
            taken << step_of(event, program);
    });
    run_on_virtual_clock(run, scripted);
    QCOMPARE(taken, shown);
}

void tst_script_run::escapes_give_bytes_data()
{
    QTest::addColumn<QString>("string");
    QTest::addColumn<int>("newline");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");

    const int cr = int(RunNewline::cr), lf = int(RunNewline::lf), crlf = int(RunNewline::crlf);
    const int sj = int(RunEncoding::cp932), u8 = int(RunEncoding::utf8);
    QTest::newRow("\\n is Enter: CR") << u"a\\nb"_s << cr << sj << QByteArray("a\rb");
    QTest::newRow("\\n as LF") << u"a\\n"_s << lf << sj << QByteArray("a\n");
    QTest::newRow("\\n as CR LF") << u"a\\n"_s << crlf << sj << QByteArray("a\r\n");
    // Only \n depends on the newline setting. With LF chosen, \r still gives CR and \m still gives
    // LF.
    QTest::newRow("\\r and \\m are CR and LF whatever Enter sends") << u"\\r\\m"_s << lf << sj << QByteArray("\r\n");
    QTest::newRow("\\\\ is one backslash") << u"C:\\\\dir"_s << cr << sj << QByteArray("C:\\dir");
    // The length is given because the bytes contain a zero, where the constructor would otherwise
    // stop after four. A code ends at the first character that is no digit: \27 stops at the
    // bracket.
    QTest::newRow("a decimal code") << u"\\27[0m\\0\\255"_s << cr << sj << QByteArray("\x1b[0m\0\xff", 6);
    // Leading zeros do not end the code: 0071 is read as decimal 71, which is 47 in hex, not as
    // 007 followed by the character 1.
    QTest::newRow("a code takes all its digits") << u"\\0071"_s << cr << sj << QByteArray("\x47");
    QTest::newRow("CP932") << u"ログイン\\n"_s << cr << sj << (sjis(u"ログイン"_s) + '\r');
    QTest::newRow("UTF-8") << u"ログイン\\n"_s << cr << u8 << (u"ログイン"_s.toUtf8() + '\r');
    // With nothing after it to escape, the backslash is sent as it stands.
    QTest::newRow("a backslash at the end") << u"a\\"_s << cr << sj << QByteArray("a\\");
}

void tst_script_run::escapes_give_bytes()
{
    QFETCH(QString, string);
    QFETCH(int, newline);
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    QCOMPARE(run_bytes(string, {RunEncoding(encoding), RunNewline(newline)}), bytes);
}

void tst_script_run::steps_read_as_the_checker_leads_lines()
{
    // The numbers 5 and 12 differ from the indexes 0 and 1, so a message that printed an index
    // instead of the line's number would fail here.
    const RunProgram program = make_run_program(u"menu.TXT"_s, {u"R:60,'login:',FAIL"_s, u":FAIL"_s}, {5, 12}, {});
    RunEvent waiting;
    waiting.kind = RunEvent::Kind::waiting;
    waiting.line = 0;
    waiting.seconds = 60;
    waiting.strings = {u"login:"_s};
    QCOMPARE(run_messages::step_line(waiting, program), u"menu.TXT:5: R: waiting up to 60 s for \"login:\"\n"_s);
    RunEvent received;
    received.kind = RunEvent::Kind::received;
    received.line = 0;
    // 840000 microseconds read as 0.84 s, with no zeros after the last digit.
    received.elapsed_us = 840000;
    QCOMPARE(run_messages::step_line(received, program), u"menu.TXT:5: received after 0.84 s\n"_s);
    RunEvent timed_out;
    timed_out.kind = RunEvent::Kind::timed_out;
    timed_out.line = 0;
    timed_out.seconds = 60;
    timed_out.label = u"FAIL"_s;
    timed_out.target = 1;
    QCOMPARE(run_messages::step_line(timed_out, program),
             u"menu.TXT:5: timed out after 60 s, jumps to FAIL (line 12)\n"_s);
    QCOMPARE(in_japanese([&] { return run_messages::step_line(timed_out, program); }),
             u"menu.TXT:5: 60 秒待って受信せず、FAIL (12 行目) へジャンプ\n"_s);
}

// In Japanese, the seconds went into a waited-for string that held %1.
void tst_script_run::a_string_like_a_placeholder_stays_as_written()
{
    const RunProgram program = make_run_program(u"menu.TXT"_s, {u"R:60,'100%1',FAIL"_s, u":FAIL"_s}, {5, 12}, {});
    RunEvent waiting;
    waiting.kind = RunEvent::Kind::waiting;
    waiting.line = 0;
    waiting.seconds = 60;
    waiting.strings = {u"100%1"_s};
    QCOMPARE(run_messages::step_line(waiting, program), u"menu.TXT:5: R: waiting up to 60 s for \"100%1\"\n"_s);
    // Japanese names the string before the seconds. Filling placeholders one after another with
    // QString::arg would find the %1 inside the string just inserted and turn "100%1" into
    // "10060", so the string must go in without being searched again.
    QCOMPARE(in_japanese([&] { return run_messages::step_line(waiting, program); }),
             u"menu.TXT:5: R: \"100%1\" を最大 60 秒待機\n"_s);
}

// Needs no window system, only a core application. The moc output is included below because the
// test class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(tst_script_run)
#include "tst_script_run.moc"
