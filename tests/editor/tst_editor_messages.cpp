/*
 * Compares the Japanese sentences built by cannot_open and cannot_save with the full expected
 * text. Each test function runs once for each row of its _data partner, which pairs a failure with
 * the reason the user should read; the test adds the fixed first line that names the file. The
 * expected texts are Japanese, so initTestCase switches the language before the first row runs,
 * and cleanupTestCase switches to English after the last.
 */
#include "editor/editor_messages.h"
#include "tests/support/loud_failure.h"
#include "tests/support/message_language.h"

#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

// QTest keeps column values by their meta-type, so addColumn and QFETCH need this type declared to
// Qt before the tables use it.
Q_DECLARE_METATYPE(FileFailure)

// How the window tells each failure the reader and the writer report.
class tst_editor_messages : public QObject {
    Q_OBJECT
private slots:
    // As the program does at start.
    void initTestCase() { speak_japanese(); }
    void init() { fail_on_warnings(); }
    void cleanupTestCase() { speak_english(); }
    void a_failed_open_is_told_data();
    void a_failed_open_is_told();
    void a_failed_save_is_told_data();
    void a_failed_save_is_told();
};

void tst_editor_messages::a_failed_open_is_told_data()
{
    QTest::addColumn<FileFailure>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the system's refusal") << FileFailure::of_system(ENOENT) << u"ファイルまたはフォルダーがありません"_s;
    // Qt reports a few failures without a number.
    QTest::newRow("a failure without a number")
        << FileFailure::of_system(0) << u"ディスクの読み書きでエラーが起きました（入出力エラー）"_s;
    QTest::newRow("too large") << FileFailure::of_kind(FileFailure::Kind::too_large) << u"ファイルが大きすぎます（上限 512 MB）。"_s;
}

void tst_editor_messages::a_failed_open_is_told()
{
    QFETCH(FileFailure, failure);
    QFETCH(QString, reason);
    QCOMPARE(editor_messages::cannot_open(u"/tmp/menu.TXT"_s, failure), u"ファイル「/tmp/menu.TXT」を開けません。\n"_s + reason);
}

void tst_editor_messages::a_failed_save_is_told_data()
{
    QTest::addColumn<FileFailure>("failure");
    QTest::addColumn<QString>("copy_folder"); // where the copy of the old content could not be made
    QTest::addColumn<QString>("kept_copy");   // the copy left with the old content
    QTest::addColumn<QString>("reason");
    QTest::newRow("the system's refusal") << FileFailure::of_system(EROFS) << QString() << QString() << u"読み取り専用のファイルシステムです"_s;
    QTest::newRow("not a file") << FileFailure::of_kind(FileFailure::Kind::not_a_file) << QString() << QString()
                                << u"ファイルではありません（デバイス、パイプまたはソケットです）。"_s;
    // Both a kind and a system number are given here: the kind decides the sentence, and EACCES
    // adds no text of its own to the expected reason.
    QTest::newRow("a folder one may not write")
        << FileFailure{FileFailure::Kind::folder_not_writable, EACCES, u"/tmp/f"_s} << QString() << QString()
        << u"フォルダー「/tmp/f」に書き込む権限がありません（保存では、同じフォルダーに新しいファイルを書いてから元のファイルと置き換えます）"_s;
    QTest::newRow("the copy of the old content not made")
        << FileFailure::of_system(ENOSPC) << u"/tmp/f"_s << QString()
        << u"ディスクの空き容量が足りません\nファイルに直接書き込む前に、元の内容の控えをフォルダー「/tmp/f」に作れませんでした。"_s;
    QTest::newRow("the old content left in its copy")
        << FileFailure::of_system(EIO) << QString() << u"/tmp/f/menu.TXT.old-a1B2c3"_s
        << u"ディスクの読み書きでエラーが起きました（入出力エラー）\n元の内容は「/tmp/f/menu.TXT.old-a1B2c3」に残してあります。"_s;
}

void tst_editor_messages::a_failed_save_is_told()
{
    QFETCH(FileFailure, failure);
    QFETCH(QString, copy_folder);
    QFETCH(QString, kept_copy);
    QFETCH(QString, reason);
    WriteOutcome written;
    written.failure = failure;
    written.copy_folder = copy_folder;
    written.kept_copy = kept_copy;
    // A blank line and the assurance that the script is unchanged must follow whichever reason was
    // given, so a reason of two lines, as when a copy was kept, still ends before that blank line.
    QCOMPARE(editor_messages::cannot_save(u"/tmp/f/menu.TXT"_s, written),
             u"ファイル「/tmp/f/menu.TXT」に保存できません。\n"_s + reason + u"\n\nスクリプトは変更されていません。"_s);
}

// Only strings are compared, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(tst_editor_messages)
#include "tst_editor_messages.moc"
