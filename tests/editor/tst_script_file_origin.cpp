#include "editor/script_file_origin.h"
#include "tests/support/test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Whether the file a script came from has changed on disk since, as the save
// that would replace it finds out.
class tst_script_file_origin : public QObject {
    Q_OBJECT
private slots:
    void init();
    void a_change_by_another_program_is_seen_data();
    void a_change_by_another_program_is_seen();
    void only_the_remembered_file_counts();
    void a_link_leads_to_the_same_file();

private:
    // Assigned anew in init() before each row, which removes the previous folder, so no row sees
    // files left by another.
    std::unique_ptr<QTemporaryDir> dir;
    QString path(const QString &name) const { return dir->filePath(name); }
};

void tst_script_file_origin::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void tst_script_file_origin::a_change_by_another_program_is_seen_data()
{
    QTest::addColumn<FileChange>("change");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing happened") << FileChange::none << false;
    QTest::newRow("a line appended") << FileChange::appended << true;
    QTest::newRow("rewritten to the same size") << FileChange::rewritten_same_size << true;
    // As rsync -t or a touch -r after an edit leave it: only the change time moved.
    QTest::newRow("rewritten to the same size, its time set back") << FileChange::rewritten_time_kept << true;
    QTest::newRow("only its time changed") << FileChange::only_touched << true;
    // Another editor's save: a new file put in its place, same size and time.
    QTest::newRow("replaced by a file alike") << FileChange::replaced_alike << true;
    QTest::newRow("deleted: nothing to replace") << FileChange::deleted << false;
    // The change time moves as for a rewrite whose time was set back: the two
    // cannot be told apart, and asking once too often loses nothing.
    QTest::newRow("only its permissions changed") << FileChange::chmod_only << true;
}

void tst_script_file_origin::a_change_by_another_program_is_seen()
{
    QFETCH(FileChange, change);
    QFETCH(bool, changed);
    const QString file = path(u"menu.TXT"_s);
    QVERIFY(put_file(file, "W:30\r\n"));
    // Done before remember(), because a change of time alone counts as a change.
    QVERIFY(date_back(file));
    ScriptFileOrigin origin;
    origin.remember(file);

    QVERIFY(change_file(file, change));
    QCOMPARE(origin.changed_on_disk(file), changed);
}

void tst_script_file_origin::only_the_remembered_file_counts()
{
    const QString file = path(u"menu.TXT"_s);
    const QString other = path(u"other.TXT"_s);
    QVERIFY(put_file(file, "W:30\r\n"));
    QVERIFY(put_file(other, "W:30\r\n"));
    ScriptFileOrigin origin;
    QVERIFY(!origin.changed_on_disk(file)); // nothing read or saved yet
    origin.remember(file);
    // The append makes this file longer, but it is not the remembered one, so the answer stays
    // false.
    QVERIFY(put_file(other, "E:\r\n", QIODevice::Append));
    QVERIFY(!origin.changed_on_disk(other));

    // Saved elsewhere: that file counts from now on.
    origin.remember(other);
    QVERIFY(put_file(file, "E:\r\n", QIODevice::Append));
    QVERIFY(!origin.changed_on_disk(file));
    // remember(other) took in the first append, at 10 bytes; only this second one, to 14 bytes,
    // counts as a change.
    QVERIFY(put_file(other, "E:\r\n", QIODevice::Append));
    QVERIFY(origin.changed_on_disk(other));
}

void tst_script_file_origin::a_link_leads_to_the_same_file()
{
    const QString file = path(u"menu.TXT"_s);
    const QString link = path(u"link.TXT"_s);
    QVERIFY(put_file(file, "W:30\r\n"));
    QVERIFY(QFile::link(file, link));
    ScriptFileOrigin origin;
    // Remembered through the link but asked about under the real name: the paths must be matched
    // by the file they lead to, not by their text.
    origin.remember(link);
    QVERIFY(!origin.changed_on_disk(file));
    QVERIFY(put_file(file, "E:\r\n", QIODevice::Append));
    QVERIFY(origin.changed_on_disk(file));
    QVERIFY(origin.changed_on_disk(link));
}

QTEST_GUILESS_MAIN(tst_script_file_origin)
#include "tst_script_file_origin.moc"
