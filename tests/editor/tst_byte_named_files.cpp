#include "common/file_names.h"
#include "editor/editor_messages.h"
#include "editor/script_file_origin.h"
#include "editor/script_file_service.h"
#include "script/file_stamp.h"
#include "script/script_reader.h"
#include "script/script_writer.h"
#include "tests/support/loud_failure.h"
#include "tests/support/message_language.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray script = "### PILOT START ### 3\r\nO:\r\n### PILOT END ###\r\nCHCK_0096\r\n"_ba;

// The file's bytes, read by the name's bytes; "<none>" where there is no such file.
QByteArray bytes_of(const QByteArray &name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<none>"_ba;
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

bool put(const QByteArray &name, const QByteArray &bytes)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return fd >= 0 && ::close(fd) == 0 && written;
}

// The folder's names as bytes: Qt's listing reads them as UTF-8.
QList<QByteArray> names_in(const QString &folder)
{
    QList<QByteArray> names;
    DIR *listing = ::opendir(QFile::encodeName(folder).constData());
    if (listing == nullptr)
        return {"<cannot be listed>"_ba};
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray entry_name(entry->d_name);
        if (entry_name != "." && entry_name != "..")
            names.append(entry_name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A script named in Shift-JIS (テスト.TXT as 83 65 83 58 83 67): Qt reads
// the name as UTF-8 and made another name of it, so the file could not be
// opened, and a save would have written a file of that other name.
class tst_byte_named_files : public QObject {
    Q_OBJECT
private slots:
    // The windows speak Japanese, as the program sets at start.
    void initTestCase() { speak_japanese(); }
    void init();
    // Qt's clean-up cannot reach such a name either.
    void cleanup();
    void is_read_by_its_bytes();
    void is_saved_under_its_own_name_data();
    void is_saved_under_its_own_name();
    void a_change_by_another_program_is_seen();
    void a_message_shows_what_it_can_of_the_name();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QByteArray name_bytes;
    QString name;
};

void tst_byte_named_files::init()
{
    fail_on_warnings();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    name_bytes = QFile::encodeName(dir->path()) + "/\x83" "e\x83X\x83g.TXT";
    name = file_names::from_bytes(name_bytes);
}

void tst_byte_named_files::cleanup()
{
    for (const QByteArray &entry : names_in(dir->path()))
        ::unlink((QFile::encodeName(dir->path()) + '/' + entry).constData());
    dir.reset();
}

void tst_byte_named_files::is_read_by_its_bytes()
{
    QVERIFY(put(name_bytes, script));
    const ReadOutcome read = read_script_file(name);
    QVERIFY2(read.ok, qPrintable(editor_messages::reason(read.failure)));
    QCOMPARE(read.script.text(), u"O:\n"_s);
}

void tst_byte_named_files::is_saved_under_its_own_name_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("over the file") << true;
    QTest::newRow("as a new file") << false;
}

void tst_byte_named_files::is_saved_under_its_own_name()
{
    QFETCH(bool, existing);
    if (existing)
        QVERIFY(put(name_bytes, "old"_ba));
    struct stat before {};
    const bool had = ::stat(name_bytes.constData(), &before) == 0;
    const WriteOutcome written = write_script_file(name, QByteArrayView(script));
    QVERIFY2(written.ok, qPrintable(editor_messages::reason(written.failure)));
    QCOMPARE(bytes_of(name_bytes), script);
    // Nothing else beside it: no file of the name read as UTF-8, no copy.
    QCOMPARE(names_in(dir->path()), QList<QByteArray>{"\x83" "e\x83X\x83g.TXT"_ba});
    struct stat after {};
    QVERIFY(::stat(name_bytes.constData(), &after) == 0);
    if (had)
        QCOMPARE(after.st_mode, before.st_mode);
}

void tst_byte_named_files::a_change_by_another_program_is_seen()
{
    QVERIFY(put(name_bytes, script));
    ScriptFileOrigin origin;
    origin.remember(name, stamp_of(name));
    QVERIFY(stamp_of(name).has_value());
    QVERIFY(!origin.changed_on_disk(name));
    QVERIFY(put(name_bytes, script + "O:\r\n"_ba));
    QVERIFY(origin.changed_on_disk(name));
}

// Each byte that is not UTF-8 shows as U+FFFD, rather than as whatever a
// font draws for a lone surrogate.
void tst_byte_named_files::a_message_shows_what_it_can_of_the_name()
{
    const ScriptFileService::Opened opened = ScriptFileService().open(name);
    QVERIFY(opened.message);
    QVERIFY2(opened.message->text.contains(dir->path() + u"/\uFFFDe\uFFFDX\uFFFDg.TXT」"_s), qPrintable(opened.message->text));
    QVERIFY(!file_names::has_carried_bytes(opened.message->text));
}

QTEST_GUILESS_MAIN(tst_byte_named_files)
#include "tst_byte_named_files.moc"
