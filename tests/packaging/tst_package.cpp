#include "tests/packaging/installed_files.h"
#include "tests/support/program_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

ProgramRun run(const QString &program, const QStringList &arguments)
{
    return run_program(program, arguments, {}, 300000);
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

private:
    QString field(const QString &name);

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
    // The two fonts are alternatives and are looked for as one piece, so their order counts too.
    QTest::newRow("Depends: a Japanese font") << u"Depends"_s << QStringList{u"fonts-noto-cjk | fonts-japanese-gothic"_s};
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

void tst_package::copyright_grants_no_licence()
{
    const QString unpacked = work.filePath(u"unpacked"_s);
    // Unpacks the files without running any package scripts, and makes the target directory
    // itself.
    const ProgramRun extract = run(u"dpkg-deb"_s, {u"--extract"_s, package, unpacked});
    QVERIFY2(extract.status == 0, extract.err.constData());
    QFile file(unpacked + u"/usr/share/doc/pelmomen/copyright"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QVERIFY(text.contains("License: LicenseRef-proprietary\n"));
    QVERIFY(text.contains("No licence is granted."));
}

QTEST_GUILESS_MAIN(tst_package)
#include "tst_package.moc"
