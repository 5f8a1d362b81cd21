/*
 * Opens the same name once with the Open button and once through open_file, and requires that the
 * user can tell no difference. For each row init makes a temporary working folder with a script
 * and a directory named like one. open_by runs a whole window from start to close and records what
 * it saw in an Outcome, and the test compares two such records as text. Some rows also fix the
 * resulting text, so that two equal but wrong outcomes do not pass.
 */
#include "editor/script_format.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/script_text_edit.h"
#include "tests/support/fake_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString fixtures = QStringLiteral(FIXTURES_DIR);

enum class Way { open_button, command_line };

// What a user can tell after an open, and what the next file dialog offers.
struct Outcome {
    QString text;
    // No real cursor stands at -1, so an Outcome that was never filled in can be told apart.
    int caret = -1;
    bool selection = false;
    vb_integer saved_flag = 0;
    bool script_has_focus = false;
    QStringList messages;
    QString next_dialog_name;
};

// The test compares outcomes through this text, so a field of Outcome that is missing here is not
// compared.
QString describe(const Outcome &o)
{
    return u"text \"%1\", caret %2, selection %3, saved_flag %4, focus %5, next name \"%6\", messages [%7]"_s
        .arg(o.text).arg(o.caret).arg(o.selection).arg(o.saved_flag).arg(o.script_has_focus)
        .arg(o.next_dialog_name, o.messages.join(u" | "_s));
}

} // namespace

// The other ways of opening a file behave as the Open button does.
class tst_frm_main_opening : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opens_as_the_open_button_does_data();
    void opens_as_the_open_button_does();

private:
    Outcome open_by(Way way, const QString &name);

    QTemporaryDir *dir = nullptr;
    QString start_dir;
};

void tst_frm_main_opening::init()
{
    dir = new QTemporaryDir;
    // Kept before the change of folder, so that cleanup can go back.
    start_dir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    QFile file(dir->filePath(u"menu.TXT"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes reach the disk at the latest when file is destroyed at the end of init, before the
    // test opens it.
    file.write(make_pilot_text("#MENU\r\nW:30\r\n"));
    QVERIFY(QDir(dir->path()).mkdir(u"folder.TXT"_s));
}

void tst_frm_main_opening::cleanup()
{
    // The process leaves the temporary folder before deleting dir removes it.
    QDir::setCurrent(start_dir);
    delete dir;
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

Outcome tst_frm_main_opening::open_by(Way way, const QString &name)
{
    // dialogs and handoff are declared before the window they are given to, so they outlive it.
    FakeDialogs dialogs;
    Handoff handoff;
    frm_main window(handoff, dialogs);
    window.show();
    // A window that never shows gives an empty Outcome. Two of those would be equal, but the test
    // still fails on the empty next_dialog_name.
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    // Typed text shows whether an open replaced the script: after a refused one "old" is still
    // there.
    QTest::keyClicks(window.script_box(), u"old"_s);

    switch (way) {
    case Way::open_button:
        // A file dialog answers with a full name, while the command line passes on what was typed.
        dialogs.file_answers = {QFileInfo(name).absoluteFilePath()};
        window.cmd_menu_open_Click(0);
        break;
    case Way::command_line:
        window.open_file(name);
        break;
    }

    Outcome outcome;
    outcome.text = window.script_box()->toPlainText();
    outcome.caret = window.script_box()->textCursor().position();
    outcome.selection = window.script_box()->textCursor().hasSelection();
    outcome.saved_flag = window.saved_flag();
    // focusWidget is the window's own record of its focus, so it does not depend on the desktop
    // making the window active.
    outcome.script_has_focus = window.focusWidget() == window.script_box();
    for (const FakeDialogs::Message &m : dialogs.messages)
        outcome.messages.append(u"%1 (type %2, title %3)"_s.arg(m.text).arg(m.type).arg(m.title));
    // The next dialog, cancelled, tells which name it was offered.
    const qsizetype asked = dialogs.file_requests.size();
    window.cmd_menu_open_Click(0);
    if (dialogs.file_requests.size() == asked + 1)
        outcome.next_dialog_name = dialogs.file_requests.last().initial_name;
    // Together these let the window close without an unanswered question about unsaved text.
    window.script_box()->document()->setModified(false);
    dialogs.message_answers = {msgbox::result_no};
    window.close();
    return outcome;
}

// Qt Test calls this before init has made dir, so "@" stands for the folder until the test
// replaces it. An empty text means that only the two ways are compared.
void tst_frm_main_opening::opens_as_the_open_button_does_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QString menu = u"#MENU\nW:30\n"_s;
    QTest::newRow("command line, full name") << Way::command_line << u"@/menu.TXT"_s << menu;
    QTest::newRow("command line, name in the working folder") << Way::command_line << u"menu.TXT"_s << menu;
    QTest::newRow("command line, invalid bytes noticed once") << Way::command_line << fixtures + u"/odd_bytes.TXT"_s
                                                              << QString();
    QTest::newRow("command line, missing file") << Way::command_line << u"missing.TXT"_s << u"old"_s;
    QTest::newRow("command line, a folder") << Way::command_line << u"folder.TXT"_s << u"old"_s;
}

void tst_frm_main_opening::opens_as_the_open_button_does()
{
    QFETCH(Way, way);
    QFETCH(QString, name);
    QFETCH(QString, text);
    name.replace(u"@"_s, dir->path());

    const Outcome expected = open_by(Way::open_button, name);
    const Outcome got = open_by(way, name);
    QVERIFY2(describe(got) == describe(expected),
             qPrintable(u"\n got:      "_s + describe(got) + u"\n expected: "_s + describe(expected)));
    if (!text.isEmpty())
        QCOMPARE(got.text, text);
    // Holds for the refused rows too: the next dialog offers the name that was tried, made
    // absolute.
    QCOMPARE(got.next_dialog_name, QFileInfo(name).absoluteFilePath());
    // A completed open marks the script saved and hands it the focus.
    QCOMPARE(got.script_has_focus, got.saved_flag == vb_true);
}

QTEST_MAIN(tst_frm_main_opening)
#include "tst_frm_main_opening.moc"
