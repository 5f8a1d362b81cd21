#include "tests/packaging/installed_files.h"
#include "tests/support/program_run.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

ProgramRun run(const QString &program, const QStringList &arguments)
{
    return run_program(program, arguments, {}, 300000);
}

// The modification times of an ar archive's members (a .deb is one).
QList<qint64> ar_member_times(const QByteArray &archive)
{
    QList<qint64> times;
    // After the magic line, each member: a 60-byte header (name 16, time 12,
    // owner 6, group 6, mode 8, size 10, end 2), then its data, padded to even.
    for (qsizetype at = 8; at + 60 <= archive.size();) {
        times.append(archive.mid(at + 16, 12).trimmed().toLongLong());
        const qint64 size = archive.mid(at + 48, 10).trimmed().toLongLong();
        at += 60 + size + (size % 2);
    }
    return times;
}

// Each member of an uncompressed tar archive, by name, with its time.
QList<std::pair<QByteArray, qint64>> tar_member_times(const QByteArray &archive)
{
    QList<std::pair<QByteArray, qint64>> times;
    // 512-byte headers: the name at 0, the size at 124 and the time at 136 in
    // octal; the data follows in whole blocks; two zero blocks end it.
    for (qsizetype at = 0; at + 512 <= archive.size() && archive[at] != '\0';) {
        const QByteArray name = archive.mid(at, 100).split('\0').constFirst();
        bool ok = false;
        const qint64 size = archive.mid(at + 124, 12).split('\0').constFirst().trimmed().toLongLong(&ok, 8);
        times.append({name, archive.mid(at + 136, 12).split('\0').constFirst().trimmed().toLongLong(nullptr, 8)});
        if (!ok)
            break;
        at += 512 + (size + 511) / 512 * 512;
    }
    return times;
}

} // namespace

// The Debian package as CPack makes it from this build: what it holds and
// what it asks of the system.
class tst_package : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void holds_exactly_the_installed_files_owned_by_root();
    void control_fields_data();
    void control_fields();
    void copyright_grants_no_licence();
    void changelog_names_this_version();
    void lintian_finds_nothing();
    void program_is_hardened();
    void packing_again_gives_the_same_bytes();
    void every_member_carries_the_last_commit_time();
    void no_file_names_the_build_folders();

private:
    QString field(const QString &name);
    QString unpacked();

    QTemporaryDir work;
    QString package;
};

void tst_package::initTestCase()
{
    QVERIFY(work.isValid());
    const ProgramRun made = run(QStringLiteral(CPACK_COMMAND),
                         {u"--config"_s, QStringLiteral(BUILD_DIR "/CPackConfig.cmake"), u"-B"_s, work.path()});
    QVERIFY2(made.status == 0, (made.out + made.err).constData());
    const QStringList debs = QDir(work.path()).entryList({u"*.deb"_s}, QDir::Files);
    // Exactly one package is expected, so a second one fails here and the path set below cannot
    // depend on the order of the listing.
    QCOMPARE(debs.size(), 1);
    // Debian's own name: package_version_architecture.deb
    QVERIFY2(debs[0].startsWith(u"pelmomen_" PROJECT_VERSION "_"_s), qPrintable(debs[0]));
    package = QDir(work.path()).filePath(debs.constFirst());
}

void tst_package::holds_exactly_the_installed_files_owned_by_root()
{
    const ProgramRun contents = run(u"dpkg-deb"_s, {u"--contents"_s, package});
    QVERIFY2(contents.status == 0, contents.err.constData());
    QStringList files;
    for (const QByteArray &line : contents.out.split('\n')) {
        // -rwxr-xr-x root/root  189512 2026-12-20 14:39 ./usr/bin/pelmomen
        const QList<QByteArray> columns = line.simplified().split(' ');
        // Drops directories and the empty piece after the last line feed. Mode, owner, size, date,
        // time and path make six columns once simplified() has shrunk the padding between them.
        if (columns.size() < 6 || columns[0].startsWith('d'))
            continue;
        QCOMPARE(columns[1], QByteArray("root/root"));
        const QString path = QString::fromUtf8(columns[5]);
        QVERIFY2(path.startsWith(u"./usr/"_s), qPrintable(path));
        // Cuts the six characters of "./usr/", which leaves "bin/pelmomen", the form that
        // installed_files() uses.
        files.append(path.mid(6));
        // Only the program is run: the editor's library is read, as Debian's libraries are.
        QCOMPARE(columns[0], path.endsWith(u"/bin/pelmomen"_s) ? QByteArray("-rwxr-xr-x") : QByteArray("-rw-r--r--"));
    }
    files.sort();
    QCOMPARE(files, installed_files(QStringLiteral(PELMOMEN_APP_ID)));
}

QString tst_package::field(const QString &name)
{
    // Asked for one name, dpkg-deb prints the bare value without the name. A missing field gives
    // an empty string, in which control_fields() finds none of its parts.
    const ProgramRun read = run(u"dpkg-deb"_s, {u"--field"_s, package, name});
    return QString::fromUtf8(read.out).trimmed();
}

void tst_package::control_fields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("holds");
    QTest::newRow("Package") << u"Package"_s << QStringList{u"pelmomen"_s};
    QTest::newRow("Version") << u"Version"_s << QStringList{QStringLiteral(PROJECT_VERSION)};
    // Found by dpkg-shlibdeps in the program itself, with their versions.
    QTest::newRow("Depends: the libraries")
        << u"Depends"_s
        << QStringList{u"libc6 (>= "_s, u"libqt6core6 (>= "_s, u"libqt6gui6 (>= "_s, u"libqt6widgets6 (>= "_s};
    QTest::newRow("Depends: a Japanese font") << u"Depends"_s << QStringList{u"fonts-noto-cjk | fonts-japanese-gothic"_s};
    // Qt's private text-document header ties the program to one Qt release.
    QTest::newRow("Depends: the Qt release of the private header")
        << u"Depends"_s << QStringList{u"qt6-base-abi (= "_s + QStringLiteral(QT_VERSION_STR) + u")"_s};
    QTest::newRow("Recommends: Qt's translations") << u"Recommends"_s << QStringList{u"qt6-translations-l10n"_s};
    QTest::newRow("Section") << u"Section"_s << QStringList{u"editors"_s};
    QTest::newRow("Description") << u"Description"_s << QStringList{u"My Original Menu"_s};
}

void tst_package::control_fields()
{
    QFETCH(QString, name);
    QFETCH(QStringList, holds);
    const QString value = field(name);
    // The parts need not be the whole value, which leaves room for version numbers and further
    // dependencies.
    for (const QString &part : holds)
        QVERIFY2(value.contains(part), qPrintable(u"%1: %2"_s.arg(name, value)));
}

QString tst_package::unpacked()
{
    const QString folder = work.filePath(u"unpacked"_s);
    if (!QFileInfo::exists(folder)) {
        const ProgramRun extract = run(u"dpkg-deb"_s, {u"--extract"_s, package, folder});
        if (extract.status != 0)
            qWarning("dpkg-deb --extract: %s", extract.err.constData());
    }
    return folder;
}

void tst_package::copyright_grants_no_licence()
{
    QFile file(unpacked() + u"/usr/share/doc/pelmomen/copyright"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QVERIFY(text.contains("License: LicenseRef-proprietary\n"));
    QVERIFY(text.contains("No licence is granted."));
    // Debian asks for the years of the copyright.
    QVERIFY(QRegularExpression(u"\nCopyright: 20[0-9][0-9] "_s).match(QString::fromUtf8(text)).hasMatch());
}

void tst_package::changelog_names_this_version()
{
    const ProgramRun read = run(u"gzip"_s, {u"-d"_s, u"-c"_s, unpacked() + u"/usr/share/doc/pelmomen/changelog.gz"_s});
    QVERIFY2(read.status == 0, read.err.constData());
    // Its newest entry, which comes first, is this version's.
    QVERIFY2(read.out.startsWith("pelmomen (" PROJECT_VERSION ") "), read.out.constData());
}

// What a Debian maintainer would send back, at every level lintian knows;
// the overrides the package carries say, each with its reason, where a tag is wrong.
void tst_package::lintian_finds_nothing()
{
#ifdef PELMOMEN_SANITIZE
    QSKIP("a sanitizer build is never packaged: its program is neither hardened nor stripped of its paths");
#endif
    const ProgramRun check = run(u"lintian"_s, {u"--pedantic"_s, u"--display-info"_s, u"--display-experimental"_s, package});
    QVERIFY2(check.status == 0 && check.out.isEmpty(), (check.out + check.err).constData());
}

// The flags Debian builds its packages with (tools/dev takes them from
// dpkg-buildflags), as seen in the program itself.
void tst_package::program_is_hardened()
{
#ifdef PELMOMEN_SANITIZE
    QSKIP("a sanitizer build is never packaged: its program is neither hardened nor stripped of its paths");
#endif
    // Debian 12's flags give no control-flow protection on amd64. Fortified
    // calls cannot be seen here: the program's calls into the C library are
    // all of sizes the compiler cannot know, so none is turned into a
    // checked one and the tool finds none to count; the flag is shown below.
    // The library the program loads for its windows, as much as the program.
    for (const QString &file : {u"bin/pelmomen"_s, QStringLiteral(PELMOMEN_EDITOR_LIBRARY_FILE)}) {
        const ProgramRun check = run(u"hardening-check"_s, {u"--nocfprotection"_s, u"--nofortify"_s, unpacked() + u"/usr/"_s + file});
        QVERIFY2(check.status == 0, (check.out + check.err).constData());
        for (const QByteArray &holds : {QByteArray("Stack protected: yes"), QByteArray("Read-only relocations: yes"),
                                        QByteArray("Immediate binding: yes")})
            QVERIFY2(check.out.contains(holds), check.out.constData());
        if (file.startsWith(u"bin/"_s))
            QVERIFY2(check.out.contains("Position Independent Executable: yes"), check.out.constData());
    }
    QVERIFY2(QByteArray(CXX_FLAGS).contains("-D_FORTIFY_SOURCE="), CXX_FLAGS);
}

void tst_package::packing_again_gives_the_same_bytes()
{
    QTemporaryDir again;
    QVERIFY(again.isValid());
    const ProgramRun made = run(QStringLiteral(CPACK_COMMAND),
                                {u"--config"_s, QStringLiteral(BUILD_DIR "/CPackConfig.cmake"), u"-B"_s, again.path()});
    QVERIFY2(made.status == 0, (made.out + made.err).constData());
    QFile first(package), second(again.filePath(QFileInfo(package).fileName()));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QVERIFY(second.open(QIODevice::ReadOnly));
    QVERIFY2(first.readAll() == second.readAll(), "two packs of one build differ");
}

// SOURCE_DATE_EPOCH, from the last commit where it is not given, in the
// archive and in both tarballs: a package built from one commit, anywhere and
// at any time, is the same bytes.
void tst_package::every_member_carries_the_last_commit_time()
{
    QByteArray given = qgetenv("SOURCE_DATE_EPOCH");
    if (given.isEmpty()) {
        const ProgramRun commit = run(u"git"_s, {u"-C"_s, QStringLiteral(SOURCE_DIR), u"log"_s, u"-1"_s, u"--format=%ct"_s});
        if (commit.status != 0)
            QSKIP(qPrintable(u"no git history to take the time from: "_s + QString::fromUtf8(commit.err)));
        given = commit.out.trimmed();
    }
    const qint64 time = given.toLongLong();
    QVERIFY(time > 0);
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray deb = file.readAll();
    QVERIFY(deb.startsWith("!<arch>\n"));
    const QList<qint64> members = ar_member_times(deb);
    QCOMPARE(members, (QList<qint64>{time, time, time}));
    for (const QString &part : {u"--ctrl-tarfile"_s, u"--fsys-tarfile"_s}) {
        const ProgramRun tar = run(u"dpkg-deb"_s, {part, package});
        QVERIFY2(tar.status == 0, tar.err.constData());
        const auto times = tar_member_times(tar.out);
        QVERIFY(times.size() >= 2);
        for (const auto &[name, at] : times)
            QVERIFY2(at == time, qPrintable(u"%1 %2: %3, not the commit's %4"_s.arg(part, QString::fromUtf8(name))
                                                .arg(QDateTime::fromSecsSinceEpoch(at, Qt::UTC).toString(Qt::ISODate),
                                                     QDateTime::fromSecsSinceEpoch(time, Qt::UTC).toString(Qt::ISODate))));
    }
}

// A path of the machine that built it would make a build elsewhere differ.
void tst_package::no_file_names_the_build_folders()
{
#ifdef PELMOMEN_SANITIZE
    QSKIP("a sanitizer build is never packaged: its program is neither hardened nor stripped of its paths");
#endif
    const QString root = unpacked();
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QByteArray &folder : {QByteArray(SOURCE_DIR), QByteArray(BUILD_DIR)})
            QVERIFY2(!bytes.contains(folder), qPrintable(file.fileName().mid(root.size()) + u" names "_s + QString::fromUtf8(folder)));
        ++files;
    }
    QVERIFY(files > 10);
}

QTEST_GUILESS_MAIN(tst_package)
#include "tst_package.moc"
