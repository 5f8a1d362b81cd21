/*
 * Tests the parts of the recovery copy singly and then together. RecoverySchedule says when a copy
 * is due, the encode, decode and put functions fix its format, and RecoveryStore keeps it in a
 * folder that several programs share. RecoveryKeeper joins them: when a copy is due it asks a
 * snapshot function for the pieces, which end up in the store's own file. The keeper tests move a
 * clock variable by hand and call finish before they look at the file. A file standing where a
 * folder is needed serves as the write that must fail.
 */
#include "editor/recovery/piece_queue.h"
#include "editor/recovery/recovery_copy.h"
#include "editor/recovery/recovery_keeper.h"
#include "editor/recovery/recovery_schedule.h"
#include "editor/recovery/recovery_store.h"
#include "script/script_reader.h"
#include "tests/support/reference_pilot.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Gives the permission bits alone: a plain file's 0100600 becomes 0600. A failed stat gives -1,
// which equals no mode.
int mode_of(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}

// Folders and names that begin with a dot are not listed.
QStringList names_in(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

} // namespace

// The recovery copy's timing, format and folder, without any window.
class tst_recovery_core : public QObject {
    Q_OBJECT
private slots:
    void copy_is_due_after_quiet_or_at_the_latest_data();
    void copy_is_due_after_quiet_or_at_the_latest();

    void copy_reads_back_as_written_data();
    void copy_reads_back_as_written();
    void copy_keeps_the_file_read_and_its_stamp_data();
    void copy_keeps_the_file_read_and_its_stamp();
    void copy_of_an_earlier_version_reads_with_its_file_s_state_unknown_data();
    void copy_of_an_earlier_version_reads_with_its_file_s_state_unknown();
    void damaged_copy_is_not_taken_data();
    void damaged_copy_is_not_taken();
    void body_reads_back_as_the_editor_text_data();
    void body_reads_back_as_the_editor_text();
    void copy_made_in_pieces_is_the_copy_data();
    void copy_made_in_pieces_is_the_copy();

    void copy_is_the_owners_alone();
    void running_programs_never_take_each_others_copy();
    void copy_of_an_ended_program_is_offered_once_claimed();
    void normal_end_leaves_nothing_behind();
    void unwritable_folder_is_reported();
    void copy_given_in_pieces_is_written_from_its_last_start();
    void a_failed_write_takes_no_more_pieces();

    void keeper_writes_when_due_on_the_test_clock();
    void keeper_takes_no_snapshot_while_paused();
    void keeper_removes_the_copy_once_settled();
    void keeper_turns_off_once_and_says_why();
};

// The due time is the earlier of the last change plus 2000 and the first change plus 30000. With
// changes from 0 to 29000 the quiet wait would end at 31000, so the limit of 30000 counts; with
// the last change at 27000 it is 29000, before the limit.
void tst_recovery_core::copy_is_due_after_quiet_or_at_the_latest_data()
{
    QTest::addColumn<QList<qint64>>("changes");
    QTest::addColumn<qint64>("expected_due");

    QTest::newRow("one change: two seconds later") << QList<qint64>{1000} << qint64(3000);
    QTest::newRow("a later change moves it on") << QList<qint64>{0, 1500} << qint64(3500);
    QTest::newRow("typing without a pause: thirty seconds after the first")
        << QList<qint64>{0, 1000, 2000, 3000, 10000, 20000, 28500, 29000} << qint64(30000);
    QTest::newRow("a pause late in the typing") << QList<qint64>{0, 27000} << qint64(29000);
}

void tst_recovery_core::copy_is_due_after_quiet_or_at_the_latest()
{
    QFETCH(QList<qint64>, changes);
    QFETCH(qint64, expected_due);

    RecoverySchedule schedule;
    QVERIFY(!schedule.due_at());
    for (qint64 at : changes)
        schedule.changed(at);
    QCOMPARE(schedule.due_at(), std::optional<qint64>(expected_due));
    // The due time itself already counts as due, one millisecond earlier does not.
    QVERIFY(!schedule.is_due(expected_due - 1));
    QVERIFY(schedule.is_due(expected_due));

    // Covering must forget the first change as well as the last. In the row of unbroken typing the
    // next change comes at 30100 and is due at 32100; a first change still kept from 0 would hold
    // it at 30000.
    schedule.covered();
    QVERIFY(!schedule.due_at());
    // The next change starts a new wait of its own.
    schedule.changed(expected_due + 100);
    QCOMPARE(schedule.due_at(), std::optional<qint64>(expected_due + 100 + RecoverySchedule::quiet_ms));
}

void tst_recovery_core::copy_reads_back_as_written_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<qsizetype>>("text_line_numbers");
    QTest::addColumn<QStringList>("text_line_texts");

    QTest::newRow("never saved, empty") << QString() << QByteArray() << QList<qsizetype>{} << QStringList{};
    QTest::newRow("from a file") << u"/home/u/スクリプト.TXT"_s << "O:\r\nE:\r\n"_ba << QList<qsizetype>{} << QStringList{};
    QTest::newRow("a name with a line break and blanks") << u"/tmp/a\nb c.TXT"_s << "O:"_ba << QList<qsizetype>{}
                                                        << QStringList{};
    // The length is given because the bytes hold a NUL, where a constructor without it would stop.
    // 11 counts the ten bytes written and the literal's closing NUL.
    QTest::newRow("bytes that are not CP932 and control bytes")
        << u"x"_s << QByteArray("\x80\xED\x40\0\x1A\r\n\x87\x90\n", 11) << QList<qsizetype>{} << QStringList{};
    // Lines count from zero, so 1 and 3 are the two empty lines that hold the place of the refused
    // text. The second text has half a surrogate pair, which a passage through UTF-8 would lose,
    // and a line separator that must not split it.
    QTest::newRow("lines a save would refuse, kept as text")
        << u"x"_s << "A\r\n\r\nC\r\n\r\n"_ba << QList<qsizetype>{1, 3}
        << QStringList{u"é 〜 😀"_s, QString(QChar(0xDC80)) + u"\u2028"_s};
}

void tst_recovery_core::copy_reads_back_as_written()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, body);
    QFETCH(QList<qsizetype>, text_line_numbers);
    QFETCH(QStringList, text_line_texts);

    RecoveryCopy copy;
    copy.source_file = source;
    copy.set_body(body);
    for (qsizetype i = 0; i < text_line_numbers.size(); ++i)
        copy.text_lines.append({text_line_numbers[i], text_line_texts[i]});

    const QByteArray stored = encode_recovery_copy(copy);
    // What a save writes is in the copy unchanged, after its header.
    QVERIFY(stored.endsWith(reference_pilot_file(body)));

    const std::optional<RecoveryCopy> back = decode_recovery_copy(stored);
    QVERIFY(back);
    QCOMPARE(back->source_file, source);
    // file_content is the body inside its frame, as a save writes it; body() takes the frame off
    // again.
    QCOMPARE(back->file_content, reference_pilot_file(body));
    QCOMPARE(back->body(), body);
    QCOMPARE(back->text_lines.size(), text_line_numbers.size());
    for (qsizetype i = 0; i < text_line_numbers.size(); ++i) {
        QCOMPARE(back->text_lines[i].line, text_line_numbers[i]);
        QCOMPARE(back->text_lines[i].text, text_line_texts[i]);
    }
}

void tst_recovery_core::copy_keeps_the_file_read_and_its_stamp_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("stamped");
    QTest::newRow("a file as read") << u"/home/u/a b.TXT"_s << true;
    QTest::newRow("a file whose stamp is not known") << u"/a.TXT"_s << false;
    QTest::newRow("never read nor saved") << QString() << false;
}

void tst_recovery_core::copy_keeps_the_file_read_and_its_stamp()
{
    QFETCH(QString, origin);
    QFETCH(bool, stamped);
    // An inode past the top of a signed number, a time in nanoseconds.
    const std::optional<FileStamp> stamp
        = stamped ? std::optional(FileStamp{2049, 0xFFFFFFFFFFFFFFF0ULL, 27, 1766260000123456789, 1766260001987654321}) : std::nullopt;
    RecoveryCopy copy;
    // Differs from each origin in the rows, so that mixing up the two names would show.
    copy.source_file = u"/chosen last.TXT"_s;
    copy.origin_file = origin;
    copy.origin_stamp = stamp;
    copy.file_content = reference_pilot_file("O:\r\n"_ba);
    const std::optional<RecoveryCopy> back = decode_recovery_copy(encode_recovery_copy(copy));
    QVERIFY(back);
    QCOMPARE(back->source_file, copy.source_file);
    QCOMPARE(back->origin_file, origin);
    // Comparing the optionals covers both the values and whether there is a stamp at all.
    QVERIFY(back->origin_stamp == stamp);
}

// As versions before wrote them: the file's state since is not known.
void tst_recovery_core::copy_of_an_earlier_version_reads_with_its_file_s_state_unknown_data()
{
    QTest::addColumn<QByteArray>("header");
    // "/a.TXT" in UTF-16 (little-endian), in base64.
    QTest::newRow("before stamps") << "PELMOMEN RECOVERY 1\nsource LwBhAC4AVABYAFQA\n\n"_ba;
    // This origin line has four numbers after the name where a stamp now holds five. The name is
    // still used, but the stamp is dropped whole rather than filled up with a guess.
    QTest::newRow("before change times")
        << "PELMOMEN RECOVERY 1\nsource LwBhAC4AVABYAFQA\norigin LwBhAC4AVABYAFQA 2049 12 27 1766260000123456789\n\n"_ba;
}

void tst_recovery_core::copy_of_an_earlier_version_reads_with_its_file_s_state_unknown()
{
    QFETCH(QByteArray, header);
    const QByteArray stored = header + reference_pilot_file("O:\r\n"_ba);
    const std::optional<RecoveryCopy> copy = decode_recovery_copy(stored);
    QVERIFY(copy);
    QCOMPARE(copy->source_file, u"/a.TXT"_s);
    // The first row has no origin line, so there the source's name must serve as the origin too.
    QCOMPARE(copy->origin_file, u"/a.TXT"_s);
    QVERIFY(!copy->origin_stamp);
    QCOMPARE(copy->body(), "O:\r\n"_ba);
}

// The damaged rows are cut or altered from one good copy, so each is refused for the damage made
// to it and not for some other flaw.
void tst_recovery_core::damaged_copy_is_not_taken_data()
{
    QTest::addColumn<QByteArray>("stored");

    RecoveryCopy copy;
    copy.source_file = u"/a.TXT"_s;
    copy.file_content = reference_pilot_file("O:\r\n"_ba);
    const QByteArray whole = encode_recovery_copy(copy);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another program's file") << reference_pilot_file("O:\r\n"_ba);
    QTest::newRow("cut short in the content") << whole.chopped(3);
    QTest::newRow("cut short in the header") << whole.first(10);
    // The length stays the same, so only the checksum can tell. The row alters a copy of whole,
    // since replace works in place and later rows still need the good bytes.
    QTest::newRow("checksum does not match") << QByteArray(whole).replace("O:", "P:");
    // Keeps the header up to and including the blank line that ends it, then puts bare script
    // lines where the framed content belongs.
    QTest::newRow("no frame at all") << whole.first(whole.indexOf("\n\n") + 2) + "O:\r\n"_ba;
    // The good copy has no origin, so its line is empty after the word. Here an empty name and
    // three numbers take its place. Four numbers are accepted as an earlier form, three are not.
    // Should the encoder write that line differently, replace would find nothing and the row would
    // fail, as the copy would still be whole.
    QTest::newRow("a stamp cut short") << QByteArray(whole).replace("\norigin \n", "\norigin  1 2 3\n");
}

void tst_recovery_core::damaged_copy_is_not_taken()
{
    QFETCH(QByteArray, stored);
    QVERIFY(!decode_recovery_copy(stored));
}

// Each CR LF becomes one line feed, and a final break is kept: "A\r\nB\r\n" and "A\r\nB" must give
// different texts, or a save after recovery would add or lose a break.
void tst_recovery_core::body_reads_back_as_the_editor_text_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("one empty line") << "\r\n"_ba << u"\n"_s;
    QTest::newRow("final break") << "A\r\nB\r\n"_ba << u"A\nB\n"_s;
    QTest::newRow("no final break") << "A\r\nB"_ba << u"A\nB"_s;
    QTest::newRow("empty lines stay") << "A\r\n\r\n\r\nB\r\n"_ba << u"A\n\n\nB\n"_s;
    QTest::newRow("lines that look like markers stay")
        << "### PILOT END ###\r\nCHCK_0000\r\n### PILOT START ### 3"_ba
        << u"### PILOT END ###\nCHCK_0000\n### PILOT START ### 3"_s;
}

void tst_recovery_core::body_reads_back_as_the_editor_text()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    // parse_body gets the body without its frame, so a marker found in it is ordinary text.
    const ReadScript script = parse_body(body);
    QCOMPARE(script.text(), text);
}

namespace {

// The pieces of a copy as a store would write them: from the last restart on.
class Collected final : public RecoveryPieces {
public:
    // append copies the bytes, so the view need only be valid during the call.
    void put(QByteArrayView bytes) override
    {
        bytes_.append(bytes);
        ++pieces_;
    }
    void restart() override
    {
        // Only the bytes are dropped. pieces_ goes on counting over all starts.
        bytes_.clear();
        ++restarts_;
    }
    QByteArray bytes_;
    int pieces_ = 0;
    int restarts_ = 0;
};

} // namespace

// The header comes before the content, so what it says of the content must be known or guessed
// before the walk. A wrong guess about the last line, or a line that a save would refuse, is found
// only while walking and costs one restart. An empty text counts as closed.
void tst_recovery_core::copy_made_in_pieces_is_the_copy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("last_line_open"); // as the window guesses it
    QTest::addColumn<int>("restarts");

    QTest::newRow("closed last line") << u"O:\nS:'あ'\n"_s << false << 0;
    QTest::newRow("open last line") << u"O:\nE:"_s << true << 0;
    QTest::newRow("open last line, guessed closed") << u"O:\nE:"_s << false << 1;
    QTest::newRow("empty") << QString() << false << 0;
    // Known only once walked: the line goes into the header as its text.
    QTest::newRow("a line a save would refuse") << u"O:\n'caf\u00E9\nE:"_s << true << 1;
    // The refused line is the very last, so the restart comes after nearly all the pieces have
    // been put.
    QTest::newRow("many lines, in many pieces") << u"W:5\n"_s.repeated(600000) + u"'\u00E9"_s << true << 1;
}

// Makes the same copy twice, once whole in memory with encode_recovery_copy and once in pieces
// with put_recovery_copy, and requires the same bytes. The whole one is the measure for the other.
void tst_recovery_core::copy_made_in_pieces_is_the_copy()
{
    QFETCH(QString, text);
    QFETCH(bool, last_line_open);
    QFETCH(int, restarts);

    const FileLines none;
    RecoveryCopy whole;
    whole.source_file = u"/tmp/a.TXT"_s;
    whole.origin_file = u"/tmp/b.TXT"_s;
    const ScriptBodyBuilder body = script_body(text, u'\n', {}, none);
    whole.set_body(body.view());
    const QStringList lines = text.split(u'\n');
    // unstorable() names the lines by their index, which also fits the list split from the text.
    for (const UnstorableLine &line : body.unstorable())
        whole.text_lines.append({line.line, lines[line.line]});

    // Carries only what the header needs beforehand; the content and the refused lines come from
    // the walk and the line lookup.
    RecoveryCopy fields;
    fields.source_file = whole.source_file;
    fields.origin_file = whole.origin_file;
    fields.last_line_open = last_line_open;
    // The walk reads from the TextLines it is given, so these live outside the function that makes
    // the walk. Each call makes both anew, which lets a restart begin again at the first line.
    std::unique_ptr<TextLines> source;
    Collected collected;
    put_recovery_copy(fields, [&] {
        source = std::make_unique<TextLines>(text, u'\n');
        return std::make_unique<BodyWalk>(*source, none, 64 * 1024);
    }, [&](qsizetype line) { return lines[line]; }, collected);

    QVERIFY(collected.bytes_ == encode_recovery_copy(whole));
    QCOMPARE(collected.restarts_, restarts);
    // 600000 lines of five bytes with CR LF are 3000000 bytes, about 45 times the 64 * 1024 given
    // to the walk, so more than 20 pieces are due even for one pass.
    if (text.size() > 1000000)
        QVERIFY(collected.pieces_ > 20);
    const std::optional<RecoveryCopy> read = decode_recovery_copy(collected.bytes_);
    QVERIFY(read);
    QCOMPARE(read->text_lines.size(), whole.text_lines.size());
}

void tst_recovery_core::copy_given_in_pieces_is_written_from_its_last_start()
{
    QTemporaryDir home;
    RecoveryStore store(home.path());
    // Small on purpose of the test below: a hundred one-byte pieces cannot all wait in it at once.
    PieceQueue pieces(8);
    // Starts with a text, so that the empty value at the end can only come from write itself.
    std::optional<QString> error = u"not written"_s;
    std::thread worker([&] { error = store.write(pieces); });
    pieces.put("thrown away"_ba);
    pieces.restart();
    // More than the queue holds: the giver waits for the worker.
    for (int i = 0; i < 100; ++i)
        pieces.put(QByteArray::number(i % 10));
    // Tells the worker that no more pieces will come. Without it write would go on waiting and the
    // join would not return.
    pieces.close();
    worker.join();
    QCOMPARE(error, std::nullopt);
    QByteArray expected;
    for (int i = 0; i < 100; ++i)
        expected.append(QByteArray::number(i % 10));
    // "thrown away" must not be in the file, since a restart drops all that was put before it.
    QCOMPARE(file_bytes(store.own_copy_path()), expected);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files).filter(u".partial"_s), QStringList());
}

void tst_recovery_core::a_failed_write_takes_no_more_pieces()
{
    QTemporaryDir home;
    // A plain file named state makes it impossible to create the folder state/pelmomen.
    QVERIFY(put_file(home.filePath(u"state"_s), {}));
    RecoveryStore store(home.filePath(u"state/pelmomen"_s));
    PieceQueue pieces(8);
    std::optional<QString> error;
    std::thread worker([&] { error = store.write(pieces); });
    // The join comes before any piece is put and before close, so write has to give up by itself
    // without waiting for either.
    worker.join();
    QVERIFY(error);
    // The window's thread goes on at once, though nobody takes them.
    for (int i = 0; i < 100; ++i)
        pieces.put("0123456789"_ba);
    // Reached only if no put above blocked: a thousand bytes went to a queue of 8 that has no
    // reader left.
    pieces.close();
}

void tst_recovery_core::copy_is_the_owners_alone()
{
    QTemporaryDir home;
    const QString folder = home.filePath(u"state/pelmomen"_s);
    // Neither state nor pelmomen exists yet, so the store has to create both.
    RecoveryStore store(folder);
    QCOMPARE(store.write("copy"_ba), std::nullopt);
    QCOMPARE(mode_of(folder), 0700);
    QCOMPARE(mode_of(store.own_copy_path()), 0600);

    // Written again over a copy someone opened up: still the owner's alone.
    QVERIFY(::chmod(QFile::encodeName(store.own_copy_path()).constData(), 0644) == 0);
    QCOMPARE(store.write("copy 2"_ba), std::nullopt);
    QCOMPARE(mode_of(store.own_copy_path()), 0600);
    QCOMPARE(file_bytes(store.own_copy_path()), "copy 2"_ba);
    // No partial file is left beside it.
    QCOMPARE(names_in(folder).filter(u".copy"_s).size(), 1);
    QVERIFY(names_in(folder).filter(u"partial"_s).isEmpty());
}

void tst_recovery_core::running_programs_never_take_each_others_copy()
{
    QTemporaryDir home;
    // Each store takes its locks through its own descriptors, as two programs do.
    RecoveryStore first(home.path());
    RecoveryStore second(home.path());
    QCOMPARE(first.write("first"_ba), std::nullopt);
    QCOMPARE(second.write("second"_ba), std::nullopt);
    QVERIFY(first.own_copy_path() != second.own_copy_path());
    QVERIFY(first.claim_orphans().empty());
    QVERIFY(second.claim_orphans().empty());
    // This store has written nothing itself and still gets neither copy, because the stores that
    // own them are alive.
    RecoveryStore third(home.path());
    QVERIFY(third.claim_orphans().empty());
}

void tst_recovery_core::copy_of_an_ended_program_is_offered_once_claimed()
{
    QTemporaryDir home;
    QString left_behind;
    {
        // A program that ends without removing its copy, as a killed one does.
        RecoveryStore ended(home.path());
        // Leaving the block destroys the store without remove_own. That gives up its hold on the
        // copy but leaves the file, as the end of a process would.
        QCOMPARE(ended.write("unsaved"_ba), std::nullopt);
        left_behind = ended.own_copy_path();
    }
    RecoveryStore one(home.path());
    RecoveryStore other(home.path());
    // The copy stays claimed as long as claimed holds the Orphan, so the vector must live on
    // through the checks on the other store.
    std::vector<RecoveryStore::Orphan> claimed = one.claim_orphans();
    QCOMPARE(claimed.size(), size_t(1));
    QCOMPARE(claimed[0].copy_path(), left_behind);
    QCOMPARE(claimed[0].read(), std::optional<QByteArray>("unsaved"_ba));
    // While one program decides, another starting at the same time does not see it.
    QVERIFY(other.claim_orphans().empty());

    claimed[0].remove();
    // The listing is not narrowed to copies: once the orphan is removed, no file that went with it
    // may stay either.
    QVERIFY(names_in(home.path()).isEmpty());
    QVERIFY(other.claim_orphans().empty());
}

void tst_recovery_core::normal_end_leaves_nothing_behind()
{
    QTemporaryDir home;
    {
        RecoveryStore store(home.path());
        QCOMPARE(store.write("x"_ba), std::nullopt);
        // Needed for a clean end, since destroying the store alone leaves the copy behind, as the
        // test above relies on.
        store.remove_own();
    }
    QVERIFY(names_in(home.path()).isEmpty());
}

void tst_recovery_core::unwritable_folder_is_reported()
{
    QTemporaryDir home;
    // A file where the folder should be fails for root too.
    QVERIFY(put_file(home.filePath(u"state"_s), {}));
    RecoveryStore store(home.filePath(u"state/pelmomen"_s));
    const std::optional<QString> error = store.write("x"_ba);
    // The failure comes back as a text that can be shown, and it must say something.
    QVERIFY(error);
    QVERIFY(!error->isEmpty());
}

void tst_recovery_core::keeper_writes_when_due_on_the_test_clock()
{
    QTemporaryDir home;
    RecoveryStore store(home.path());
    qint64 now = 0;
    int snapshots = 0;
    // Each snapshot writes its own number, so the file's content tells which one it came from. The
    // keeper reads now through the second function, so setting the variable moves its clock. It is
    // declared after the store and the variables it uses and is destroyed before them.
    RecoveryKeeper keeper(store, [&](RecoveryPieces &out) { out.put(QByteArray::number(++snapshots)); }, [&] { return now; });

    keeper.script_changed();
    // The change was at 0, so the copy falls due at 2000 and this is one millisecond short.
    now = 1999;
    keeper.write_if_due();
    keeper.finish();
    QCOMPARE(snapshots, 0);
    // The store has no path to name until it has written something.
    QVERIFY(store.own_copy_path().isEmpty());

    now = 2000;
    keeper.write_if_due();
    keeper.finish();
    QCOMPARE(snapshots, 1);
    QCOMPARE(file_bytes(store.own_copy_path()), "1"_ba);

    // Nothing changed since: no new snapshot.
    now = 10000;
    keeper.write_if_due();
    QCOMPARE(snapshots, 1);

    // Typing on without a pause is covered at the longest wait.
    for (now = 10000; now <= 40000; now += 500) {
        keeper.script_changed();
        keeper.write_if_due();
    }
    // Changes every 500 ms keep pushing the quiet wait on, so only the longest wait can end it:
    // 10000 + 30000 is 40000, the last turn of the loop. An earlier snapshot would make the count
    // 3 or more.
    QCOMPARE(snapshots, 2);
}

void tst_recovery_core::keeper_takes_no_snapshot_while_paused()
{
    QTemporaryDir home;
    RecoveryStore store(home.path());
    qint64 now = 0;
    int snapshots = 0;
    RecoveryKeeper keeper(store, [&](RecoveryPieces &out) { out.put(QByteArray::number(++snapshots)); }, [&] { return now; });

    keeper.pause();
    keeper.script_changed();
    // Past both the quiet wait and the longest wait, so only the pause holds the copy back.
    now = 40000;
    keeper.write_if_due();
    keeper.finish();
    QCOMPARE(snapshots, 0);

    // Fallen due meanwhile, the copy is written once resumed, by the timer.
    keeper.resume();
    // Waits with the event loop running, which the timer needs in order to fire.
    QTRY_COMPARE(snapshots, 1);
    keeper.finish();
    QCOMPARE(file_bytes(store.own_copy_path()), "1"_ba);
}

void tst_recovery_core::keeper_removes_the_copy_once_settled()
{
    QTemporaryDir home;
    RecoveryStore store(home.path());
    qint64 now = 0;
    int snapshots = 0;
    RecoveryKeeper keeper(store, [&](RecoveryPieces &out) { out.put(QByteArray::number(++snapshots)); }, [&] { return now; });
    keeper.script_changed();
    // Does not wait for the due time: the clock still stands at 0, where the change was made.
    keeper.write_now();
    keeper.finish();
    QVERIFY(QFileInfo::exists(store.own_copy_path()));
    // A change the copy lacks, then a save: nothing is due any more.
    now = 500;
    keeper.script_changed();
    // Has to do two things: remove the copy already written and forget the change at 500 that was
    // still waiting.
    keeper.script_settled();
    keeper.finish();
    QVERIFY(!QFileInfo::exists(store.own_copy_path()));

    // Long past the time that change would have fallen due, the keeper's timer
    // (fired here as it would fire) and the event loop bring nothing back.
    now = 500 + RecoverySchedule::longest_wait_ms + 1;
    keeper.write_if_due();
    QCoreApplication::processEvents();
    keeper.finish();
    // Still the one from write_now; a second would mean that the settled change had been kept.
    QCOMPARE(snapshots, 1);
    QVERIFY(!QFileInfo::exists(store.own_copy_path()));
}

void tst_recovery_core::keeper_turns_off_once_and_says_why()
{
    QTemporaryDir home;
    QVERIFY(put_file(home.filePath(u"state"_s), {}));
    RecoveryStore store(home.filePath(u"state/pelmomen"_s));
    int snapshots = 0;
    // No clock is given here, as write_now does not depend on the time.
    RecoveryKeeper keeper(store, [&](RecoveryPieces &out) {
        ++snapshots;
        out.put("x"_ba);
    });
    // Set up before the first write, so that no signal can be missed.
    QSignalSpy off(&keeper, &RecoveryKeeper::turned_off);
    keeper.script_changed();
    keeper.write_now();
    keeper.finish();
    // The failure may be reported only once events are handled, so this waits with the event loop
    // running.
    QTRY_COMPARE(off.size(), 1);
    QVERIFY(!off[0][0].toString().isEmpty());
    QVERIFY(!keeper.is_on());
    // Once off, the keeper must stay off: another change and another write_now bring neither a
    // second signal nor a second snapshot.
    keeper.script_changed();
    keeper.write_now();
    keeper.finish();
    QCoreApplication::processEvents();
    QCOMPARE(off.size(), 1);
    QCOMPARE(snapshots, 1);
}

// Needs an event loop for the keeper's timer and signal, but no display.
QTEST_GUILESS_MAIN(tst_recovery_core)
#include "tst_recovery_core.moc"
