/*
 * Checks how the editor's file dialog is set up, how a typed name becomes the name used, and which
 * name is offered next time. Each test queues answers in a FakeDialogs, hands it to a
 * ScriptFileDialog and calls choose(), so no window opens. The answers are used up in order, one
 * per choose(), and each call leaves a request at the same index for the test to inspect. The name
 * rules depend on which files exist, so those rows run against a temporary directory.
 */
#include "editor/script_file_dialog.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/loud_failure.h"
#include "tests/support/test_files.h"
#include "tests/support/message_language.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The editor's file dialog set-up, and the name it remembers.
class tst_script_file_dialog : public QObject {
    Q_OBJECT
private slots:
    // The windows speak Japanese, as the program sets at start.
    void initTestCase() { speak_japanese(); }
    // Qt Test calls this before every test function and again before each data row.
    void init() { fail_on_warnings(); }
    void both_dialogs_share_one_set_up();
    void chosen_name_data();
    void chosen_name();
    void last_name_is_offered_by_either_dialog();
    void cancel_leaves_the_last_name();
};

void tst_script_file_dialog::both_dialogs_share_one_set_up()
{
    FakeDialogs dialogs;
    // An empty optional stands for a cancelled dialog. With both cancelled no name is ever
    // remembered, which is why initial_name is empty in both requests below.
    dialogs.file_answers = {std::nullopt, std::nullopt};
    ScriptFileDialog dialog(dialogs);
    dialog.choose(FileDialogKind::open);
    dialog.choose(FileDialogKind::save_as);
    QCOMPARE(dialogs.file_requests.size(), 2);
    const FileDialogRequest &open = dialogs.file_requests[0];
    const FileDialogRequest &save = dialogs.file_requests[1];
    QCOMPARE(open.kind, FileDialogKind::open);
    QCOMPARE(open.title, u"ＭＹオリジナルメニューファイルを開く"_s);
    QCOMPARE(save.kind, FileDialogKind::save_as);
    QCOMPARE(save.title, u"ＭＹオリジナルメニューファイルを保存"_s);
    for (const FileDialogRequest &request : dialogs.file_requests) {
        QCOMPARE(request.filter_list, u"Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|"_s);
        QCOMPARE(request.default_extension, u"TXT"_s);
        QCOMPARE(request.initial_name, QString());
    }
}

void tst_script_file_dialog::chosen_name_data()
{
    // The kind travels as an int and is cast back to FileDialogKind in chosen_name().
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("used");

    QTest::newRow("save: no extension gets .TXT") << int(FileDialogKind::save_as) << u"menu"_s << u"menu.TXT"_s;
    QTest::newRow("open: no extension gets .TXT") << int(FileDialogKind::open) << u"menu"_s << u"menu.TXT"_s;
    QTest::newRow("an extension is kept") << int(FileDialogKind::save_as) << u"menu.scr"_s << u"menu.scr"_s;
    QTest::newRow("open: an existing file without extension") << int(FileDialogKind::open) << u"plain"_s << u"plain"_s;

    // A file system that tells case apart still finds the file a user means.
    QTest::newRow("open: extension in another case") << int(FileDialogKind::open) << u"lower"_s << u"lower.txt"_s;
    QTest::newRow("save: extension in another case") << int(FileDialogKind::save_as) << u"lower"_s << u"lower.txt"_s;
    // Both both.TXT and both.txt exist, so the search for another case must not run ahead of the
    // exact name.
    QTest::newRow("the exact extension comes first") << int(FileDialogKind::open) << u"both"_s << u"both.TXT"_s;
    // two.txt and two.Txt fit equally well, so the result is the plain default two.TXT, which does
    // not exist.
    QTest::newRow("two in other cases: none is chosen") << int(FileDialogKind::open) << u"two"_s << u"two.TXT"_s;
    // Only the extension is matched loosely: Upper.txt is on disk, but "upper" does not reach it.
    QTest::newRow("the name itself must match in case") << int(FileDialogKind::open) << u"upper"_s << u"upper.TXT"_s;
    QTest::newRow("another extension is not taken") << int(FileDialogKind::open) << u"other"_s << u"other.TXT"_s;

    // The dot already typed is reused, giving dot_end.TXT and not dot_end..TXT.
    QTest::newRow("save: a final dot is the separator") << int(FileDialogKind::save_as) << u"dot_end."_s << u"dot_end.TXT"_s;
    QTest::newRow("open: a final dot is the separator") << int(FileDialogKind::open) << u"dot_end."_s << u"dot_end.TXT"_s;
    QTest::newRow("open: an existing name ending in a dot") << int(FileDialogKind::open) << u"kept."_s << u"kept."_s;
    QTest::newRow("final dot, extension in another case") << int(FileDialogKind::open) << u"lower."_s << u"lower.txt"_s;
}

void tst_script_file_dialog::chosen_name()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, used);

    QTemporaryDir dir;
    // The files the rows rely on, made anew for each row; names such as menu and dot_end are left
    // out on purpose, as their rows need no match.
    for (const QString &name : {u"plain"_s, u"lower.txt"_s, u"both.TXT"_s, u"both.txt"_s, u"two.txt"_s, u"two.Txt"_s,
                                u"Upper.txt"_s, u"other.dat"_s, u"kept."_s})
        QVERIFY(put_file(dir.filePath(name), QByteArray()));

    FakeDialogs dialogs;
    dialogs.file_answers = {dir.filePath(typed)};
    ScriptFileDialog dialog(dialogs);
    QCOMPARE(dialog.choose(FileDialogKind(kind)), std::optional<QString>(dir.filePath(used)));
}

void tst_script_file_dialog::last_name_is_offered_by_either_dialog()
{
    FakeDialogs dialogs;
    dialogs.file_answers = {u"/tmp/first"_s, u"/tmp/second.TXT"_s, std::nullopt};
    ScriptFileDialog dialog(dialogs);
    dialog.choose(FileDialogKind::save_as);
    dialog.choose(FileDialogKind::open);
    dialog.choose(FileDialogKind::save_as);
    // The name remembered is the one after the extension was added, not the "/tmp/first" typed,
    // and it passes from the save dialog to the open one.
    QCOMPARE(dialogs.file_requests[1].initial_name, u"/tmp/first.TXT"_s);
    QCOMPARE(dialogs.file_requests[2].initial_name, u"/tmp/second.TXT"_s);
}

void tst_script_file_dialog::cancel_leaves_the_last_name()
{
    FakeDialogs dialogs;
    dialogs.file_answers = {u"/tmp/kept.TXT"_s, std::nullopt};
    ScriptFileDialog dialog(dialogs);
    dialog.choose(FileDialogKind::open);
    QVERIFY(!dialog.choose(FileDialogKind::open));
    // The second choose() returned nothing, yet the name from the first is still held.
    QCOMPARE(dialog.file_name(), u"/tmp/kept.TXT"_s);
}

QTEST_GUILESS_MAIN(tst_script_file_dialog)
#include "tst_script_file_dialog.moc"
