/*
 * Tests ScriptChecker in two ways: by the exact problems it reports for small scripts, and by
 * comparing a checker that followed a series of edits with a fresh one given the same lines whole.
 * The table tests join the problems into one string, so a missing, extra or misplaced one shows in
 * the comparison. The edit tests go through EditedScript, which changes its texts before it tells
 * the checker, because the checker reads texts back through a callback. Lines travel as
 * QStringView, so the strings behind them must outlive their use. Further tests check composer
 * output and message texts; the message language is shared between tests and is set back to
 * English.
 */
#include "checker/checker_messages.h"
#include "checker/script_checker.h"
#include "composer/command_catalogue.h"
#include "composer/composer_steps.h"
#include "tests/support/carried_bytes.h"
#include "tests/support/message_language.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The views point into script, so the caller's string must live as long as the list. A final line
// break yields one more, empty line: "E:\n" gives "E:" and "".
QList<QStringView> lines_of(const QString &script)
{
    QList<QStringView> lines;
    // Tokenizing an empty string would still yield one empty view, and the empty script would then
    // count as one line instead of none.
    if (script.isEmpty())
        return lines;
    for (QStringView line : QStringView(script).tokenize(u'\n'))
        lines.append(line);
    return lines;
}

// The checker reads a line's text again when asked for its problems.
LineText texts_of(const QList<QStringView> &lines)
{
    // The list is captured by reference: it must outlive the checker that gets this callback and
    // must keep the order the checker was given.
    return [&lines](qsizetype line) { return lines[line].toString(); };
}

// A checker and the texts of its lines, edited together.
struct EditedScript {
    // The callback below captures this, so a copied or moved EditedScript would go on reading the
    // texts of the old object. The tests build it in place and never pass it on.
    QList<QString> texts;
    ScriptChecker checker{[this](qsizetype line) { return texts[line]; }};

    // Replaces the removed lines from first on by added, in the texts and in the checker alike.
    // The added views need to live only until the call returns as far as texts is concerned, since
    // each is copied into a QString.
    void replace(qsizetype first, qsizetype removed, const QList<QStringView> &added)
    {
        texts.remove(first, removed);
        // Opens the gap in one go, so that the lines behind it move once and not once for each
        // added line.
        texts.insert(first, added.size(), QString());
        for (qsizetype i = 0; i < added.size(); ++i)
            texts[first + i] = added[i].toString();
        // Comes last, so that a text the checker asks for during the call is already the new one
        // at its new index.
        checker.replace_lines(first, removed, added);
    }
};

// The checker's problems with the script, written as "line:column:code",
// 1-based, joined by blanks.
QString problems_in(const QString &script)
{
    const QList<QStringView> lines = lines_of(script);
    ScriptChecker checker(texts_of(lines));
    checker.set_lines(lines);
    QStringList out;
    for (const Problem &problem : checker.problems()) {
        // Problems carry 0-based lines and positions in UTF-16 units. column_of turns the position
        // into a 1-based column that counts a surrogate pair once, as the row "column after a
        // surrogate pair" shows.
        out.append(u"%1:%2:%3"_s.arg(problem.line + 1)
                       .arg(column_of(lines[problem.line], problem.position))
                       .arg(code_name(problem.code)));
    }
    return out.join(u' ');
}

// Every problem as "line:position:code:number", 0-based, joined by blanks.
QString listed(const ScriptChecker &checker)
{
    // Keeps the raw position and the number, which for a duplicate is the 0-based line of the
    // first definition. A stale line number left by an edit therefore shows up in the comparison
    // with listed_whole.
    QStringList out;
    for (const Problem &problem : checker.problems())
        out.append(u"%1:%2:%3:%4"_s.arg(problem.line).arg(problem.position).arg(code_name(problem.code)).arg(problem.number));
    return out.join(u' ');
}

// The same lines checked whole, as after an open.
QString listed_whole(const QList<QString> &texts)
{
    // The views point into texts, which the caller holds for the whole call, and both they and the
    // checker end with this function.
    QList<QStringView> lines;
    for (const QString &text : texts)
        lines.append(text);
    ScriptChecker whole(texts_of(lines));
    whole.set_lines(lines);
    return listed(whole);
}

// A line as the composer hands it over for these inputs, given step by step.
QString composed(QStringView letter, const QStringList &inputs)
{
    // Follows the order the composer needs: set_up first, then the inputs, then finish, which
    // writes the line from what the view and the steps hold.
    ComposerSteps steps;
    ComposerView view;
    steps.set_up(letter, view);
    if (steps.is_single_step()) {
        // value(0) gives an empty string when there are no inputs, as in the row for O.
        view.input = inputs.value(0);
        return steps.finish(letter, view);
    }
    for (const QString &input : inputs) {
        // Each input answers one step. A true from next_step ends the entry and leaves further
        // inputs unread; if the inputs run out first, finish is called with what was given so far.
        view.input = input;
        if (steps.next_step(view))
            break;
    }
    return steps.finish(letter, view);
}

// Defines and uses every label that the composed lines below jump to; the
// name and START come from the composed line where it is one of those.
QString frame_for(QStringView letter)
{
    // A second #MENU or :START would be reported as a duplicate, so the frame leaves out the one
    // that the composed line supplies. The L lines use each label, or the definitions would be
    // reported as unused. The frame ends with a line break, so the composed line can simply be
    // appended.
    return (letter == u"#" ? u""_s : u"#MENU\n"_s) + (letter == u":" ? u""_s : u":START\n"_s)
        + u":FAIL\n:OK\n:NG\n:LATER\nL:START\nL:FAIL\nL:OK\nL:NG\nL:LATER\n"_s;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with the suffix _data fills the
// table for the slot of the same name, so the two must be renamed together.
class tst_script_checker : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void composed_lines_have_no_problem_data();
    void composed_lines_have_no_problem();
    void edits_recheck_the_label_uses();
    void many_jump_tables_edited_count_their_labels();
    void labels_renamed_again_and_again_are_read_as_whole();
    void duplicate_label_names_the_first_line();
    void edits_far_from_a_duplicate_keep_its_first_line();
    void a_second_name_line_names_the_first_after_a_long_cut();
    void random_edits_check_as_the_whole_script_data();
    void random_edits_check_as_the_whole_script();
    void messages_in_both_languages();
    void a_label_named_like_a_placeholder_keeps_its_name();
};

// Each row is a script and the string problems_in must return for it. An empty string means no
// problem. Where one line has several problems, their order is part of the expectation.
void tst_script_checker::rules_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("problems");

    // No problem: the lines of the catalogue's examples and what strings may hold.
    QTest::newRow("empty script") << u""_s << u""_s;
    // Two breaks make three lines, and the last, empty one is not warned about. A script with
    // nothing but empty lines is not asked for a name either, unlike "\nW:30" further down.
    QTest::newRow("only empty lines") << u"\n\n"_s << u"1:1:empty-line 2:1:empty-line"_s;
    QTest::newRow("catalogue examples")
        << u"#MENU\n:START\nS:'HELLO\\n'\nR:60,'login:',FAIL\nR:60,'login:'\nW:30\nL:START\n"
           u"J:60,'YES',OK,'NO',NG\n'dial up\nP:10,'WAIT'\nO:\nE:1\nE:\nE:0\n:FAIL\n:OK\n:NG"_s
        << u""_s;
    // A number after the backslash may have leading zeros and goes up to 255. In the P line an
    // escaped backslash is followed by a plain n.
    QTest::newRow("escapes") << u"#M\nS:'\\n\\r\\m\\\\\\0\\27\\255\\007'\nP:1,'\\\\n'"_s << u""_s;
    // The digits of a code end at the first character that is not a digit, so \27[ is code 27 and
    // a bracket.
    QTest::newRow("a code followed by letters") << u"#M\nS:'\\27[0m\\13x'"_s << u""_s;
    // Quotes inside need no escape, because the string of an S line runs to the last quote of the
    // line.
    QTest::newRow("quote inside S") << u"#M\nS:'don't'\nS:'''\nS:''"_s << u""_s;
    // In R:60,'a',b',F the string is a',b and the label F. Ending the string at the first quote
    // and comma would make b',F the label and report it as undefined.
    QTest::newRow("comma and quote inside R") << u"#M\n:F\nR:60,'it's, ok',F\nR:60,'a',b',F\nR:60,','\nR:60,''"_s << u""_s;
    QTest::newRow("quote inside P") << u"#M\nP:10,'it's, ok'\nP:30,''\nP:0,','"_s << u""_s;
    // The same holds within a pair: J:1,'x',y',A has one pair, the string x',y and the label A.
    QTest::newRow("quote and comma inside J")
        << u"#M\n:A\n:B\nJ:60,'Don't',A,'a,b',B\nJ:1,'x',y',A\nJ:255,'',A"_s << u""_s;
    // Ten is the most a J line may hold; the row with eleven below is the other side of this
    // bound.
    QTest::newRow("ten J targets")
        << u"#M\n:A\nJ:9,'1',A,'2',A,'3',A,'4',A,'5',A,'6',A,'7',A,'8',A,'9',A,'10',A"_s << u""_s;
    QTest::newRow("seconds bounds") << u"#M\nW:0\nW:255\nW:007\nP:255,'x'"_s << u""_s;
    QTest::newRow("comment holds anything") << u"#M\n'S:'\\q,'\n'\n''"_s << u""_s;
    QTest::newRow("labels as typed, blanks and all") << u"#M\n: A B\nL: A B\n:ラベル\nL:ラベル"_s << u""_s;
    // The limit counts CP932 bytes without the leading #: 18 full-width characters of two bytes
    // make 36, which just fits.
    QTest::newRow("eighteen full-width characters")
        << u"#ＭｙオリジナルメニューＡＢＣＤＥＦＧ"_s << u""_s;
    // Half-width katakana take one byte each in CP932, so 20 of them and 16 letters also make 36.
    QTest::newRow("thirty-six half-width characters") << u"#ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄABCDEFGHIJKLMNOP"_s << u""_s;
    // The carried LF must differ from a plain line feed, or lines_of would split the line here and
    // both halves would have problems.
    QTest::newRow("LF inside a line is stored") << u"#M\nS:'a"_s + carried("\n") + u"b'"_s << u""_s;
    QTest::newRow("Japanese strings") << u"#M\nS:'こんにちは\\n'\nP:5,'ｵﾘｼﾞﾅﾙ'"_s << u""_s;

    // Unknown commands.
    QTest::newRow("unknown letter") << u"#M\nX:1"_s << u"2:1:unknown-command"_s;
    QTest::newRow("leading blank") << u"#M\n S:'a'"_s << u"2:1:unknown-command"_s;
    QTest::newRow("lower-case letter") << u"#M\ns:'a'"_s << u"2:1:unknown-command"_s;
    QTest::newRow("letter without colon") << u"#M\nW30"_s << u"2:1:unknown-command"_s;
    // A line of blanks is not an empty line: its first character is read as a command letter.
    QTest::newRow("blank line") << u"#M\n  "_s << u"2:1:unknown-command"_s;

    // Syntax.
    QTest::newRow("S without quotes") << u"#M\nS:abc"_s << u"2:3:syntax"_s;
    // Where something is missing at the end, the problem stands on the last character there is:
    // S:'abc has six characters, hence column 6.
    QTest::newRow("S without closing quote") << u"#M\nS:'abc"_s << u"2:6:syntax"_s;
    QTest::newRow("S start alone") << u"#M\nS:'"_s << u"2:3:syntax"_s;
    QTest::newRow("S with text after the string") << u"#M\nS:'a'b"_s << u"2:6:syntax"_s;
    QTest::newRow("R without comma") << u"#M\nR:60"_s << u"2:4:syntax"_s;
    QTest::newRow("R without opening quote") << u"#M\nR:60,login:"_s << u"2:6:syntax"_s;
    QTest::newRow("R without closing quote") << u"#M\nR:60,'login:"_s << u"2:12:syntax"_s;
    QTest::newRow("R with text after the string") << u"#M\nR:60,'x'y"_s << u"2:9:syntax"_s;
    QTest::newRow("R with comma and no label") << u"#M\nR:60,'x',"_s << u"2:9:syntax"_s;
    QTest::newRow("J without pairs") << u"#M\nJ:60"_s << u"2:4:syntax"_s;
    QTest::newRow("J pair without label") << u"#M\nJ:60,'YES'"_s << u"2:10:syntax"_s;
    // A line with a syntax problem does not count as a use of its labels, so OK is reported as
    // unused although the first pair names it.
    QTest::newRow("J second pair without label") << u"#M\n:OK\nJ:60,'YES',OK,'NO'"_s << u"2:2:unused-label 3:18:syntax"_s;
    QTest::newRow("J pair without quotes") << u"#M\nJ:60,YES,OK"_s << u"2:6:syntax"_s;
    // The labels of such a line are not looked up either: OK is defined nowhere, yet the comma is
    // the one thing reported.
    QTest::newRow("J trailing comma at the comma, not a label") << u"#M\nJ:60,'a',OK,"_s << u"2:12:syntax"_s;
    QTest::newRow("J trailing comma after pairs") << u"#M\n:A\nJ:60,'a',A,'b',A,"_s << u"2:2:unused-label 3:17:syntax"_s;
    // A glued marker replaces the other checks of the line, so no e-parameter problem comes with
    // it.
    QTest::newRow("end marker glued, the command unread") << u"#M\nE:### PILOT END ###"_s << u"2:3:glued-marker"_s;
    QTest::newRow("start marker glued") << u"#M\nO:x### PILOT START ### 3"_s << u"2:4:glued-marker"_s;
    // At the start of a line the marker is read as a # line, which here is the second name.
    QTest::newRow("a marker alone is not glued") << u"#M\n### PILOT END ###"_s << u"2:1:duplicate-name"_s;
    QTest::newRow("empty lines warned, the final break not") << u"#M\n\nO:\n\n\nE:\n"_s
                                                              << u"2:1:empty-line 4:1:empty-line 5:1:empty-line"_s;
    QTest::newRow("P without comma") << u"#M\nP:10"_s << u"2:4:syntax"_s;
    QTest::newRow("P without closing quote") << u"#M\nP:10,'WAIT"_s << u"2:10:syntax"_s;

    // Labels.
    QTest::newRow("L to nowhere") << u"#M\nL:NOWHERE"_s << u"2:3:undefined-label"_s;
    QTest::newRow("R to nowhere") << u"#M\nR:60,'x',NOWHERE"_s << u"2:10:undefined-label"_s;
    QTest::newRow("J second label to nowhere") << u"#M\n:A\nJ:60,'x',A,'y',B"_s << u"3:16:undefined-label"_s;
    // A mismatch in case shows on both sides: the definition is unused and the jump goes nowhere.
    QTest::newRow("labels compare exactly") << u"#M\n:Start\nL:START"_s << u"2:2:unused-label 3:3:undefined-label"_s;
    QTest::newRow("trailing blank is part of the label") << u"#M\n:A \nL:A"_s << u"2:2:unused-label 3:3:undefined-label"_s;
    QTest::newRow("label defined twice") << u"#M\n:A\n:A\nL:A"_s << u"3:2:duplicate-label"_s;
    QTest::newRow("label defined after its use") << u"#M\nL:A\n:A"_s << u""_s;
    // With no label text to point at, the problem stands on the command letter, column 1.
    QTest::newRow("empty label line") << u"#M\n:"_s << u"2:1:empty-label"_s;
    QTest::newRow("empty L") << u"#M\nL:"_s << u"2:1:empty-label"_s;
    QTest::newRow("unused label") << u"#M\n:A"_s << u"2:2:unused-label"_s;

    // Seconds.
    QTest::newRow("W above 255") << u"#M\nW:256"_s << u"2:3:seconds"_s;
    QTest::newRow("W 999") << u"#M\nW:999"_s << u"2:3:seconds"_s;
    // There is no character after the colon, so the colon itself is marked. In R:,'x' below, the
    // comma stands where the number should be and is marked instead.
    QTest::newRow("W empty") << u"#M\nW:"_s << u"2:2:seconds"_s;
    QTest::newRow("W negative") << u"#M\nW:-1"_s << u"2:3:seconds"_s;
    QTest::newRow("W fraction") << u"#M\nW:1.5"_s << u"2:3:seconds"_s;
    QTest::newRow("W with a blank") << u"#M\nW: 30"_s << u"2:3:seconds"_s;
    // Digits are the ASCII ones; full-width digits are refused even though they are digits in
    // Unicode.
    QTest::newRow("W full-width digits") << u"#M\nW:３０"_s << u"2:3:seconds"_s;
    QTest::newRow("R 300") << u"#M\nR:300,'x'"_s << u"2:3:seconds"_s;
    QTest::newRow("R empty seconds") << u"#M\nR:,'x'"_s << u"2:3:seconds"_s;
    // Wrong seconds do not stop the reading of the pairs: A counts as used and no unused-label
    // problem joins in.
    QTest::newRow("J seconds") << u"#M\n:A\nJ:x,'y',A"_s << u"3:3:seconds"_s;
    QTest::newRow("P seconds") << u"#M\nP:1000,'y'"_s << u"2:3:seconds"_s;

    // The problem stands at the opening quote of the eleventh pair: 4 characters of "J:9,", nine
    // pairs of 6 and one of 7 make 65, so the pair starts in column 66.
    QTest::newRow("eleven J targets")
        << u"#M\n:A\nJ:9,'1',A,'2',A,'3',A,'4',A,'5',A,'6',A,'7',A,'8',A,'9',A,'10',A,'11',A"_s
        << u"3:66:too-many-targets"_s;

    QTest::newRow("E 2") << u"#M\nE:2"_s << u"2:3:e-parameter"_s;
    // The parameter is compared as text, not as a number: 0, 1 or nothing pass, while 01 does not,
    // unlike the 007 allowed for seconds.
    QTest::newRow("E 01") << u"#M\nE:01"_s << u"2:3:e-parameter"_s;
    QTest::newRow("E blank") << u"#M\nE: "_s << u"2:3:e-parameter"_s;
    QTest::newRow("O with parameter") << u"#M\nO:x"_s << u"2:3:o-parameter"_s;

    // Escapes.
    QTest::newRow("unknown escape") << u"#M\nS:'\\q'"_s << u"2:4:escape"_s;
    QTest::newRow("upper-case N") << u"#M\nS:'\\N'"_s << u"2:4:escape"_s;
    QTest::newRow("code above 255") << u"#M\nS:'\\256'"_s << u"2:4:escape"_s;
    QTest::newRow("negative code") << u"#M\nS:'\\-1'"_s << u"2:4:escape"_s;
    // The last quote closes the string whatever stands before it, so the backslash has nothing
    // left to escape.
    QTest::newRow("backslash closing the string") << u"#M\nS:'abc\\'"_s << u"2:7:escape"_s;
    QTest::newRow("escapes in R and P") << u"#M\nR:1,'\\x'\nP:1,'a\\'"_s << u"2:6:escape 3:7:escape"_s;
    QTest::newRow("escape in a J string") << u"#M\n:A\nJ:1,'ok',A,'\\z',A"_s << u"3:13:escape"_s;
    QTest::newRow("two escapes in one string") << u"#M\nS:'\\a\\n\\b'"_s << u"2:4:escape 2:8:escape"_s;

    // The registration name.
    QTest::newRow("nineteen full-width characters")
        << u"#ＭｙオリジナルメニューＡＢＣＤＥＦＧＨ"_s << u"1:20:name-too-long"_s;
    // The problem marks the first character that no longer fits. The # is column 1 and 36 letters
    // fill columns 2 to 37, which leaves the last one in column 38.
    QTest::newRow("thirty-seven half-width characters")
        << u"#ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789a"_s << u"1:38:name-too-long"_s;
    // 17 full-width characters take 34 bytes and two half-width ones fill the 36. The third, the
    // 20th character of the name, stands in column 21.
    QTest::newRow("mixed widths past 36 bytes")
        << u"#オリジナルメニューの登録名ですよねｱｲｳ"_s << u"1:21:name-too-long"_s;
    QTest::newRow("second name") << u"#A\n#B"_s << u"2:1:duplicate-name"_s;
    QTest::newRow("no name") << u"W:30"_s << u"1:1:missing-name"_s;
    QTest::newRow("no name, first line empty") << u"\nW:30"_s << u"1:1:missing-name 1:1:empty-line"_s;

    // Characters the save cannot store.
    QTest::newRow("emoji") << u"#M\nS:'\U0001F600'"_s << u"2:4:not-cp932"_s;
    // U+301C has no place in CP932, whose mapping uses the similar-looking U+FF5E instead.
    QTest::newRow("wave dash twin") << u"#M\n'a\u301Cb"_s << u"2:3:not-cp932"_s;
    QTest::newRow("accented letter in an unknown line") << u"#M\n\u00E9"_s << u"2:1:unknown-command 2:1:not-cp932"_s;
    QTest::newRow("invalid bytes as read") << u"#M\nS:'a"_s + carried("\x80") + u"'"_s << u"2:5:not-cp932"_s;
    QTest::newRow("replacement character typed") << u"#M\nS:'a\uFFFD'"_s << u"2:5:not-cp932"_s;
    // The emoji takes two UTF-16 units but one column, so the backslash is in column 5 and not 6.
    QTest::newRow("column after a surrogate pair") << u"#M\nS:'\U0001F600\\q'"_s << u"2:4:not-cp932 2:5:escape"_s;

    QTest::newRow("several problems in line order")
        << u"#M\nW:x\nX\nL:NONE"_s << u"2:3:seconds 3:1:unknown-command 4:3:undefined-label"_s;
}

void tst_script_checker::rules()
{
    QFETCH(QString, script);
    QFETCH(QString, problems);
    QCOMPARE(problems_in(script), problems);
}

void tst_script_checker::composed_lines_have_no_problem_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow(":") << u":"_s << QStringList{u"START"_s};
    QTest::newRow("S") << u"S"_s << QStringList{u"GO FZAURUS\\n"_s};
    QTest::newRow("S with quote and comma") << u"S"_s << QStringList{u"it's, \\27 ok"_s};
    QTest::newRow("R") << u"R"_s << QStringList{u"60"_s, u"login:"_s, u"FAIL"_s};
    QTest::newRow("R without label") << u"R"_s << QStringList{u"60"_s, u"login:"_s, u""_s};
    // Empty string and empty label leave the two optional inputs out; the row expects a line that
    // still passes the check.
    QTest::newRow("R defaults") << u"R"_s << QStringList{u"255"_s, u""_s, u""_s};
    QTest::newRow("R string with quotes") << u"R"_s << QStringList{u"60"_s, u"'a',b'"_s, u"FAIL"_s};
    QTest::newRow("W") << u"W"_s << QStringList{u"30"_s};
    QTest::newRow("L") << u"L"_s << QStringList{u"START"_s};
    QTest::newRow("J") << u"J"_s << QStringList{u"60"_s, u"YES"_s, u"OK"_s, u"NO"_s, u"NG"_s, u"MAYBE"_s, u"LATER"_s};
    QTest::newRow("J one pair") << u"J"_s << QStringList{u"60"_s, u"YES"_s, u"OK"_s, u""_s};
    QTest::newRow("J strings with quote and comma")
        << u"J"_s << QStringList{u"60"_s, u"don't"_s, u"OK"_s, u"a,b"_s, u"NG"_s};
    QTest::newRow("comment") << u"'"_s << QStringList{u"dial up, then 'wait'"_s};
    QTest::newRow("P") << u"P"_s << QStringList{u"10"_s, u"WAIT"_s};
    QTest::newRow("P empty string") << u"P"_s << QStringList{u"30"_s, u""_s};
    QTest::newRow("O") << u"O"_s << QStringList{};
    QTest::newRow("E") << u"E"_s << QStringList{u"1"_s};
    QTest::newRow("E empty") << u"E"_s << QStringList{u""_s};
    QTest::newRow("#") << u"#"_s << QStringList{u"MENU"_s};
}

void tst_script_checker::composed_lines_have_no_problem()
{
    QFETCH(QString, letter);
    QFETCH(QStringList, inputs);
    // The composed line comes after the frame, so for # the name is the last line and for : the
    // label is defined after its use. Both are allowed.
    QCOMPARE(problems_in(frame_for(letter) + composed(letter, inputs)), QString());
}

void tst_script_checker::edits_recheck_the_label_uses()
{
    EditedScript script;
    const ScriptChecker &checker = script.checker;
    script.replace(0, 0, lines_of(u"#M\nL:A\nW:1\nL:A"_s));
    QCOMPARE(checker.problems().size(), 2);

    // A line typed in the middle defines the label: both uses are mended.
    script.replace(2, 1, {u":A"});
    QVERIFY(checker.problems().isEmpty());

    // A line typed before it shifts it down; the label still counts once.
    script.replace(1, 1, {u"'", u"L:A"});
    QCOMPARE(checker.line_count(), 5);
    QVERIFY(checker.problems().isEmpty());

    // The label line changed again: its uses break once more.
    script.replace(3, 1, {u":B"});
    // Three problems: the two jumps to A have lost their label, and the new label B has no use.
    // Taking the B line out leaves the two jumps.
    QCOMPARE(checker.problems().size(), 3);
    script.replace(3, 1, {});
    QCOMPARE(checker.problems().size(), 2);
}

void tst_script_checker::many_jump_tables_edited_count_their_labels()
{
    // Thousands of jump tables replaced by single jumps and back: the room
    // of the released tables is packed again while the lines keep theirs.
    QString texts = u"#M\n:A\n:B\n:C"_s;
    for (int i = 0; i < 6000; ++i)
        texts += i % 2 ? u"\nJ:1,'x',A,'y',B,'z',NONE"_s : u"\nJ:1,'x',C,'y',A"_s;
    EditedScript script;
    const QList<QStringView> lines = lines_of(texts);
    script.replace(0, 0, lines);
    // Each edit puts one line in place of one, so the indexes hold throughout. The even lines lose
    // their C and A here.
    for (qsizetype line = 4; line < lines.size(); line += 2)
        script.replace(line, 1, {u"L:B"});
    script.replace(lines.size(), 0, {u"L:GONE"});
    for (qsizetype line = 5; line < lines.size(); line += 4)
        script.replace(line, 1, {u"J:1,'x',A,'y',C"});

    QCOMPARE(listed(script.checker), listed_whole(script.texts));
    // The NONE of the 1,500 tables left as they were, and the GONE at the end.
    QCOMPARE(script.checker.problems().size(), 1500 + 1);
}

void tst_script_checker::labels_renamed_again_and_again_are_read_as_whole()
{
    // Thousands of labels defined, jumped to and renamed round after round:
    // the names forgotten are taken out of the table of names and their room
    // reused, while the names still in use are found as before.
    QStringList texts{u"#M"_s};
    for (int i = 0; i < 3000; ++i)
        texts += {u":L%1"_s.arg(i), u"L:L%1"_s.arg(i)};
    EditedScript script;
    script.replace(0, 0, QList<QStringView>(texts.cbegin(), texts.cend()));
    for (int round = 1; round <= 4; ++round) {
        // Every definition renamed: the jumps then go nowhere, and the names
        // of the round before are no label's.
        for (qsizetype line = 1; line < script.texts.size(); line += 2) {
            // Kept in a variable because replace takes views. Round and line together make each
            // name new, so no round meets a name of an earlier one.
            const QString renamed = u":R%1_%2"_s.arg(round).arg(line);
            script.replace(line, 1, {renamed});
        }
        QCOMPARE(listed(script.checker), listed_whole(script.texts));
    }
    // And back: the jumps' labels are defined again.
    for (qsizetype line = 1; line < script.texts.size(); line += 2) {
        const QString back = u":L%1"_s.arg(line / 2);
        script.replace(line, 1, {back});
    }
    QCOMPARE(listed(script.checker), listed_whole(script.texts));
    // Each line's record agrees: its jumps are to labels defined.
    for (qsizetype line = 0; line < script.checker.line_count(); ++line)
        QVERIFY2(!script.checker.has_problems(line), qPrintable(script.texts[line]));
}

void tst_script_checker::duplicate_label_names_the_first_line()
{
    const QString script = u"#M\n:A\nW:1\n:A\n:A\nL:A"_s;
    const QList<QStringView> lines = lines_of(script);
    ScriptChecker checker(texts_of(lines));
    checker.set_lines(lines);
    const QList<Problem> problems = checker.problems();
    QCOMPARE(problems.size(), 2);
    for (const Problem &problem : problems) {
        QCOMPARE(problem.code, ProblemCode::duplicate_label);
        QCOMPARE(problem.number, 1);
    }
    QCOMPARE(problem_message(problems[0]), u"the label \"A\" is already defined on line 2"_s);
    QCOMPARE(in_japanese([&] { return problem_message(problems[1]); }), u"ラベル「A」は 2 行目でも定義されています"_s);
}

void tst_script_checker::edits_far_from_a_duplicate_keep_its_first_line()
{
    // Thousands of lines apart, so that the two stand in different chunks.
    EditedScript script;
    script.replace(0, 0, lines_of(u"#M\n:A\nL:A"_s));
    for (int i = 0; i < 5000; ++i)
        script.replace(3, 0, {u"W:1"});
    script.replace(script.texts.size(), 0, {u":A"});
    // Looks at the last line afresh on each call, since the edits change its index. It gives the
    // line the duplicate names, or -1 if that line does not have a duplicate as its one problem.
    const auto duplicate_names = [&] {
        const QList<Problem> problems = script.checker.problems_at(script.texts.size() - 1);
        return problems.size() == 1 && problems[0].code == ProblemCode::duplicate_label ? problems[0].number : -1;
    };
    QCOMPARE(duplicate_names(), 1);

    // Lines typed above the first definition move it; those below do not.
    script.replace(0, 0, {u"", u""});
    QCOMPARE(duplicate_names(), 3);
    script.replace(2500, 1, {u"W:2", u"W:3", u"W:4"});
    QCOMPARE(duplicate_names(), 3);

    // The first definition gone, the last is the only one.
    script.replace(3, 1, {});
    // The jump still has its label, now defined by the last line, which is no duplicate any more
    // and has no problem at all.
    QCOMPARE(duplicate_names(), -1);
    // A new one far down comes first.
    script.replace(4000, 0, {u":A"});
    QVERIFY(script.checker.problems_at(4000).isEmpty());
    QCOMPARE(duplicate_names(), 4000);
    QCOMPARE(listed(script.checker), listed_whole(script.texts));
}

void tst_script_checker::a_second_name_line_names_the_first_after_a_long_cut()
{
    EditedScript script;
    script.replace(0, 0, {u"#M"});
    for (int i = 0; i < 5000; ++i)
        script.replace(1, 0, {u"W:1"});
    script.replace(script.texts.size(), 0, {u"#N", u"#O"});
    // The long cut joins what is left of the lines around it.
    script.replace(1, 4500, {});
    QCOMPARE(script.checker.problems_at(501).front().number, 0);
    script.replace(0, 1, {});
    // With the first name gone, the former second one moves up to 500 and becomes the first, so
    // the third at 501 must now name 500.
    QCOMPARE(script.checker.problems_at(500).size(), 0);
    QCOMPARE(script.checker.problems_at(501).front().code, ProblemCode::duplicate_name);
    QCOMPARE(script.checker.problems_at(501).front().number, 500);
    QCOMPARE(listed(script.checker), listed_whole(script.texts));
}

void tst_script_checker::random_edits_check_as_the_whole_script_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("longest"); // lines an edit takes out or puts in at most
    QTest::addColumn<int>("edits");
    // The fixed seeds give the same edits on each run, so a failure can be repeated. The number of
    // edits must be at least 5, because the test divides it into fifths.
    QTest::newRow("typing, a line at a time") << 1u << 1 << 300;
    QTest::newRow("pastes of a few lines") << 2u << 8 << 300;
    QTest::newRow("pastes and cuts of thousands") << 3u << 3000 << 50;
}

// Labels and names defined more than once, in a script of many chunks: each
// edit's problems are those of the same lines checked whole.
void tst_script_checker::random_edits_check_as_the_whole_script()
{
    QFETCH(quint32, seed);
    QFETCH(int, longest);
    QFETCH(int, edits);
    // A few labels and names drawn over and over make duplicates and lost first definitions
    // common. D is never defined, so each R line has a problem of its own. The views point to
    // literals and stay valid.
    const QList<QStringView> pool{u":A", u":B", u"#M", u"L:A", u"W:1", u"J:1,'x',B,'y',C", u":C", u"#N", u"", u"R:5,'x',D"};
    QRandomGenerator random(seed);
    const auto some_lines = [&](qsizetype count) {
        QList<QStringView> lines;
        for (qsizetype i = 0; i < count; ++i)
            lines.append(pool[random.bounded(int(pool.size()))]);
        return lines;
    };
    EditedScript script;
    script.replace(0, 0, some_lines(3000));
    for (int edit = 1; edit <= edits; ++edit) {
        const auto size = int(script.texts.size());
        // The upper bound of bounded is exclusive, so size + 1 also allows an edit behind the last
        // line. The next line keeps the cut inside the script: with 3000 lines and first at 2998,
        // at most 2 are removed.
        const int first = random.bounded(size + 1);
        const int removed = random.bounded(std::min(longest, size - first) + 1);
        script.replace(first, removed, some_lines(random.bounded(longest + 1)));
        // Checking whole after each edit would be slow, so it happens five times: after every 60
        // of 300 edits, or every 10 of 50.
        if (edit % (edits / 5) == 0)
            QCOMPARE(listed(script.checker), listed_whole(script.texts));
    }
    // And all of it taken out.
    script.replace(0, script.texts.size(), {});
    QCOMPARE(script.checker.line_count(), 0);
    // An emptied checker is like a new one with no lines: it does not report a missing name.
    QVERIFY(script.checker.problems().isEmpty());
}

void tst_script_checker::messages_in_both_languages()
{
    const QString script = u"#M\nL:X\nW:300"_s;
    const QList<QStringView> lines = lines_of(script);
    ScriptChecker checker(texts_of(lines));
    checker.set_lines(lines);
    const QList<Problem> problems = checker.problems();
    QCOMPARE(problems.size(), 2);
    QCOMPARE(problem_message(problems[0]), u"no \":\" line defines the label \"X\""_s);
    QCOMPARE(in_japanese([&] { return problem_message(problems[0]); }), u"ラベル「X」を定義する「:」の行がありません"_s);
    // Sets the language for good, unlike the calls through in_japanese, so the test ends by going
    // back to English, which the test after it expects.
    translation::use_language_of(QLocale(QLocale::Japanese, QLocale::Japan));
    QCOMPARE(problem_message(problems[1]), u"秒数は 0 から 255 までの整数で書いてください"_s);
    translation::use_language_of(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(problem_message(problems[1]), u"the seconds must be a whole number from 0 to 255"_s);
    speak_english();
}

// The line number went into a label named %1, and the message kept a bare %2.
void tst_script_checker::a_label_named_like_a_placeholder_keeps_its_name()
{
    // QString::arg fills the lowest-numbered marker it finds, including one that came in with a
    // label. The message must therefore put label and line number in together, not one after the
    // other.
    const QString script = u"#M\n:%1\n:%1\nL:%1"_s;
    const QList<QStringView> lines = lines_of(script);
    ScriptChecker checker(texts_of(lines));
    checker.set_lines(lines);
    const QList<Problem> problems = checker.problems();
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problem_message(problems[0]), u"the label \"%1\" is already defined on line 2"_s);
    QCOMPARE(in_japanese([&] { return problem_message(problems[0]); }), u"ラベル「%1」は 2 行目でも定義されています"_s);
}

// Runs the tests without an application object. The moc output is included below because the class
// with Q_OBJECT is declared in a source file and not in a header.
QTEST_APPLESS_MAIN(tst_script_checker)
#include "tst_script_checker.moc"
