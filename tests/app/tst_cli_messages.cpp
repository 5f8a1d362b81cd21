/*
 * Compares the reason that cli_messages::reason_of gives for a failure with the wording expected
 * in English and in Japanese. Each table row holds a locale, a FileFailure and at most one path
 * about the copy of the old content; the test sets the language, fills a WriteOutcome by hand and
 * compares the text. No save or read takes place, so the paths in the rows need not exist.
 */
#include "app/cli_messages.h"
#include "tests/support/loud_failure.h"
#include "tests/support/message_language.h"

#include <QTest>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

// Lets a FileFailure be carried in a column of the test table.
Q_DECLARE_METATYPE(FileFailure)

// How the command line tells each failure the reader and the writer report,
// in the locale's language.
class tst_cli_messages : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    // Runs after every row, also when a comparison failed and left the test early, so that a row's
    // language does not last into the next.
    void cleanup() { speak_english(); }
    void a_failure_is_told_in_the_language_data();
    void a_failure_is_told_in_the_language();
};

namespace {

// The C library's own wording for an error number, asked for rather than spelled out because it
// differs between systems. Only the English rows need it; the Japanese ones expect fixed text.
QString system_text(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

void tst_cli_messages::a_failure_is_told_in_the_language_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<FileFailure>("failure");
    QTest::addColumn<QString>("copy_folder"); // where the copy of the old content could not be made
    QTest::addColumn<QString>("kept_copy");   // the copy left with the old content
    QTest::addColumn<QString>("reason");
    const QLocale english = QLocale::c();
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const FileFailure too_large = FileFailure::of_kind(FileFailure::Kind::too_large);
    const FileFailure not_a_file = FileFailure::of_kind(FileFailure::Kind::not_a_file);
    // EACCES is carried along but does not show in the expected text, which names the folder
    // instead.
    const FileFailure folder{FileFailure::Kind::folder_not_writable, EACCES, u"/tmp/f"_s};

    QTest::newRow("the system's, English") << english << FileFailure::of_system(ENOENT) << QString() << QString() << system_text(ENOENT);
    QTest::newRow("the system's, Japanese") << japanese << FileFailure::of_system(ENOENT) << QString() << QString()
                                            << u"ファイルまたはフォルダーがありません"_s;
    QTest::newRow("too large, English") << english << too_large << QString() << QString() << u"the file is larger than 512 MB"_s;
    QTest::newRow("too large, Japanese") << japanese << too_large << QString() << QString() << u"ファイルが大きすぎます（上限 512 MB）"_s;
    QTest::newRow("not a file, English") << english << not_a_file << QString() << QString() << u"not a file (a device, a pipe or a socket)"_s;
    QTest::newRow("not a file, Japanese") << japanese << not_a_file << QString() << QString()
                                          << u"ファイルではありません（デバイス、パイプまたはソケットです）"_s;
    QTest::newRow("a folder one may not write, English")
        << english << folder << QString() << QString()
        << u"the folder /tmp/f is not writable (a save writes the new file there, then puts it in the old one's place)"_s;
    QTest::newRow("a folder one may not write, Japanese")
        << japanese << folder << QString() << QString()
        << u"フォルダー「/tmp/f」に書き込む権限がありません（保存では、同じフォルダーに新しいファイルを書いてから元のファイルと置き換えます）"_s;
    // From here on the reason has two parts: what the system said, then in brackets what became of
    // the copy. No row gives both a copy folder and a kept copy.
    QTest::newRow("the copy not made, English")
        << english << FileFailure::of_system(ENOSPC) << u"/tmp/f"_s << QString()
        << system_text(ENOSPC) + u" (the copy of the old content, made before writing into the file itself, could not be made in /tmp/f)"_s;
    QTest::newRow("the copy not made, Japanese")
        << japanese << FileFailure::of_system(ENOSPC) << u"/tmp/f"_s << QString()
        << u"ディスクの空き容量が足りません（ファイルに直接書き込む前に、元の内容の控えをフォルダー「/tmp/f」に作れませんでした）"_s;
    QTest::newRow("the old content left in its copy, English")
        << english << FileFailure::of_system(EIO) << QString() << u"/tmp/f/menu.TXT.old-a1B2c3"_s
        << system_text(EIO) + u" (the old content is kept in /tmp/f/menu.TXT.old-a1B2c3)"_s;
    QTest::newRow("the old content left in its copy, Japanese")
        << japanese << FileFailure::of_system(EIO) << QString() << u"/tmp/f/menu.TXT.old-a1B2c3"_s
        << u"ディスクの読み書きでエラーが起きました（入出力エラー）（元の内容は「/tmp/f/menu.TXT.old-a1B2c3」に残してあります）"_s;
}

void tst_cli_messages::a_failure_is_told_in_the_language()
{
    QFETCH(QLocale, locale);
    QFETCH(FileFailure, failure);
    QFETCH(QString, copy_folder);
    QFETCH(QString, kept_copy);
    QFETCH(QString, reason);
    // As the program does at start.
    translation::use_language_of(locale);
    // Only the fields that the reason is made of are set; ok stays false, as after a save that
    // failed.
    WriteOutcome written;
    written.failure = failure;
    written.copy_folder = copy_folder;
    written.kept_copy = kept_copy;
    QCOMPARE(cli_messages::reason_of(written), reason);
    // A read's failure, without a copy, is told alike.
    if (copy_folder.isEmpty() && kept_copy.isEmpty())
        QCOMPARE(cli_messages::reason_of(failure), reason);
}

QTEST_GUILESS_MAIN(tst_cli_messages)
#include "tst_cli_messages.moc"
