/*
 * Checks that a failure raised by a test double is reported at the line of the test that set the
 * double up. The program runs itself as a child with --misuse and the name of one deliberately
 * failing test. The child prints the line of its set-up, Qt Test prints the line of the failure,
 * and the parent compares the two. The expected failures thus stay in the child and are not
 * counted as the parent's own.
 */
#include "tests/support/fake_dialogs.h"
#include "tests/support/modal_wait.h"
#include "tests/support/program_run.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// Tests that misuse a test double, each failing as such a test would. Run in
// a child process; each says first which line set its double up.
class MisusedDoubles : public QObject {
    Q_OBJECT
private slots:
    void answer_left_untaken()
    {
        // Must stay directly above the line that sets the double up, or the number printed is not
        // the one the failure names. The same holds in the tests below.
        qInfo("set up at %d", __LINE__ + 1);
        FakeDialogs dialogs;
        dialogs.message_answers.append(MessageAnswer::ok);
    }
    void message_box_without_an_answer()
    {
        qInfo("set up at %d", __LINE__ + 1);
        FakeDialogs dialogs;
        dialogs.message_box({.text = u"保存しますか"_s});
    }
    void file_dialog_without_an_answer()
    {
        qInfo("set up at %d", __LINE__ + 1);
        FakeDialogs dialogs;
        dialogs.file_dialog({});
    }
    void modal_dialog_never_shown()
    {
        qInfo("set up at %d", __LINE__ + 1);
        // No event loop runs before answer is destroyed, so the failure comes from the destructor,
        // not from the deadline.
        auto answer = when_modal_shown([](QWidget *) {});
    }
};

} // namespace

// A test double that fails the running test points at the test's line, not
// at its own, whichever compiler built it.
class tst_loud_failure : public QObject {
    Q_OBJECT
private slots:
    void failure_names_the_test_s_line_data();
    void failure_names_the_test_s_line();
};

void tst_loud_failure::failure_names_the_test_s_line_data()
{
    QTest::addColumn<QString>("misuse");
    QTest::addColumn<QString>("says");
    QTest::newRow("an answer left") << u"answer_left_untaken"_s << u"answers never asked for"_s;
    QTest::newRow("a message box") << u"message_box_without_an_answer"_s << u"保存しますか"_s;
    QTest::newRow("a file dialog") << u"file_dialog_without_an_answer"_s << u"a file dialog that no answer"_s;
    QTest::newRow("a modal dialog") << u"modal_dialog_never_shown"_s << u"never shown"_s;
}

void tst_loud_failure::failure_names_the_test_s_line()
{
    QFETCH(QString, misuse);
    QFETCH(QString, says);

    const ProgramRun run = run_program(QCoreApplication::applicationFilePath(), {u"--misuse"_s, misuse});
    const QString out = QString::fromUtf8(run.out);
    // qExec() returns the number of failed tests, so 1 means that the one misuse failed. A 0 would
    // mean it went unnoticed, and -1 that the child crashed or did not end.
    QVERIFY2(run.status == 1, qPrintable(out + QString::fromUtf8(run.err)));
    QVERIFY2(out.contains(says), qPrintable(out));

    const QRegularExpressionMatch set_up = QRegularExpression(u"set up at (\\d+)"_s).match(out);
    QVERIFY2(set_up.hasMatch(), qPrintable(out));
    // Group 1 is the file and group 2 the line, from the location that Qt Test prints below the
    // FAIL! line.
    const QRegularExpressionMatch failed_at = QRegularExpression(u"FAIL!.*\\n\\s*Loc: \\[(.*)\\((\\d+)\\)\\]"_s).match(out);
    QVERIFY2(failed_at.hasMatch(), qPrintable(out));
    QVERIFY2(failed_at.captured(1).endsWith(u"tst_loud_failure.cpp"_s), qPrintable(out));
    QCOMPARE(failed_at.captured(2), set_up.captured(1));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && std::string_view(argv[1]) == "--misuse") {
        MisusedDoubles misused;
        // qExec() gets the program name and the function name without --misuse, so it runs just
        // that one function.
        char *arguments[] = {argv[0], argv[2]};
        return QTest::qExec(&misused, 2, arguments);
    }
    tst_loud_failure test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loud_failure.moc"
