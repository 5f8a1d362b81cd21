/*
 * Installs the build into a temporary prefix and examines the result with the tools a Linux
 * desktop relies on. initTestCase() has to succeed first: it fills the prefix and loads the source
 * picture that the icon tests compare against. Outside programs go through run() and are judged by
 * their exit status and by what they print. The MIME type test builds its databases at its first
 * row and shares them with the later rows, together with the environment variables it sets for
 * this process.
 */
#include "tests/packaging/installed_files.h"
#include "tests/support/program_run.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString app_id = QStringLiteral(PELMOMEN_APP_ID);
const QString script_type = QStringLiteral(PELMOMEN_MIME_TYPE);

struct Run {
    int status = -1;
    QString output; // standard output, and standard error after it
    QString errors; // standard error alone
};

// The two streams are joined one after the other, not in the order they were written. Tests search
// output for a word wherever it was printed, and use errors where only standard error matters.
Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = {})
{
    const ProgramRun ran = run_program(program, arguments, environment);
    const QString errors = QString::fromUtf8(ran.err);
    return {ran.status, QString::fromUtf8(ran.out) + errors, errors};
}

} // namespace

// `cmake --install` into a temporary prefix, and what the desktop makes of
// the files there.
class tst_install_tree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void installs_exactly_its_files();
    void desktop_entry_and_metainfo_pass_their_validators_data();
    void desktop_entry_and_metainfo_pass_their_validators();
    void desktop_entry_holds_its_keys_data();
    void desktop_entry_holds_its_keys();
    void icons_are_the_picture_scaled_by_whole_factors_data();
    void icons_are_the_picture_scaled_by_whole_factors();
    void icons_below_the_picture_size_keep_its_colours_data();
    void icons_below_the_picture_size_keep_its_colours();
    void manual_page_reads_without_warnings_data();
    void manual_page_reads_without_warnings();
    void manual_page_passes_mandoc_lint();
    void manual_page_describes_every_option_of_the_help();
    void scripts_and_other_texts_get_their_types_data();
    void scripts_and_other_texts_get_their_types();

private:
    QString installed(const QString &relative) const { return prefix.filePath(relative); }
    QImage icon(int size) const;

    // Removed with everything in it when the test object is destroyed.
    QTemporaryDir prefix;
    QImage picture;
    QTemporaryDir desktop_data; // the system's types and ours, as installing makes them
    QTemporaryDir files;
};

// Qt Test calls this once before the other tests and runs none of them if it fails.
void tst_install_tree::initTestCase()
{
    QVERIFY(prefix.isValid());
    // --prefix takes the place of the prefix the build was configured with, so the system's own
    // folders are left alone.
    const Run install = run(QStringLiteral(CMAKE_COMMAND),
                            {u"--install"_s, QStringLiteral(BUILD_DIR), u"--prefix"_s, prefix.path()});
    QVERIFY2(install.status == 0, qPrintable(install.output));
    // Icons are converted to the same format, so pixel values can be compared as plain numbers.
    picture = QImage(QStringLiteral(ICON_PICTURE)).convertToFormat(QImage::Format_ARGB32);
    // The icon tests count on 32 by 32. A picture that could not be loaded has size 0 by 0 and
    // fails here.
    QCOMPARE(picture.size(), QSize(32, 32));
}

// Comparing whole lists catches a file too many as well as one that is missing.
void tst_install_tree::installs_exactly_its_files()
{
    QStringList found;
    // Hidden files are listed too, so a stray dot file does not go unnoticed. Folders are not
    // counted.
    QDirIterator it(prefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Cuts off the prefix and the slash behind it: with a prefix of /tmp/x, /tmp/x/bin/pelmomen
    // becomes bin/pelmomen.
    while (it.hasNext())
        found.append(it.next().mid(prefix.path().size() + 1));
    // The iterator promises no order, and installed_files() returns its list sorted.
    found.sort();
    QCOMPARE(found, installed_files(app_id));
    QVERIFY(QFileInfo(installed(u"bin/pelmomen"_s)).isExecutable());
}

void tst_install_tree::desktop_entry_and_metainfo_pass_their_validators_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop-file-validate") << u"desktop-file-validate"_s
                                           << QStringList{u"share/applications/"_s + app_id + u".desktop"_s};
    // Without --no-net the validator would try the links in the file, and the result would depend
    // on the network.
    QTest::newRow("appstreamcli validate")
        << u"appstreamcli"_s
        << QStringList{u"validate"_s, u"--no-net"_s, u"share/metainfo/"_s + app_id + u".metainfo.xml"_s};
}

void tst_install_tree::desktop_entry_and_metainfo_pass_their_validators()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    // Each row gives its file last and relative to the prefix; a new row has to do the same.
    arguments.last() = installed(arguments.last());
    const Run check = run(program, arguments);
    QVERIFY2(check.status == 0, qPrintable(u"%1 said (status %2):\n%3"_s.arg(program).arg(check.status).arg(check.output)));
    // Its hints are advice; a warning or an error is a fault.
    QVERIFY2(!check.output.contains(u"error"_s) && !check.output.contains(u"warning"_s), qPrintable(check.output));
}

void tst_install_tree::desktop_entry_holds_its_keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("Exec") << u"Exec"_s << u"pelmomen %f"_s;
    QTest::newRow("Icon") << u"Icon"_s << app_id;
    QTest::newRow("Categories") << u"Categories"_s << u"Development;TextEditor;"_s;
    // Only scripts: every other text file stays with the editors made for it.
    QTest::newRow("MimeType") << u"MimeType"_s << script_type + u';';
    QTest::newRow("Terminal") << u"Terminal"_s << u"false"_s;
    // The class Qt gives the window on X: the application name, first letter upper case.
    QTest::newRow("StartupWMClass") << u"StartupWMClass"_s << u"PELMOMEN"_s;
    QTest::newRow("Name[ja]: the short name") << u"Name[ja]"_s << u"PELMOMEN"_s;
    QTest::newRow("GenericName[ja]: the one-line description") << u"GenericName[ja]"_s << u"Pelmora Myｵﾘｼﾞﾅﾙﾒﾆｭｰｴﾃﾞｨﾀ"_s;
    QTest::newRow("Comment[ja]: the window's name") << u"Comment[ja]"_s << u"Pelmora ＭＹオリジナルメニュー作成支援エディタ"_s;
}

// Collects the value of every line that starts with the key and expects exactly one, so a key that
// is missing or given twice fails. Sections are not told apart: the same key in a second section
// would count as well.
void tst_install_tree::desktop_entry_holds_its_keys()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFile file(installed(u"share/applications/"_s + app_id + u".desktop"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList values;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        // The equals sign belongs to the match: without it, Name would also find Name[ja].
        if (text.startsWith(key + u'='))
            values.append(text.mid(key.size() + 1));
    }
    QCOMPARE(values, QStringList{value});
}

// A missing or unreadable file gives a null image, which the callers notice by its size.
QImage tst_install_tree::icon(int size) const
{
    return QImage(installed(u"share/icons/hicolor/%1x%1/apps/"_s.arg(size) + app_id + u".png"_s))
        .convertToFormat(QImage::Format_ARGB32);
}

void tst_install_tree::icons_are_the_picture_scaled_by_whole_factors_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("factor");
    QTest::newRow("32: as drawn") << 32 << 1;
    // 48 is no multiple of 32, so the picture stays at factor 1 with a margin of 8 on each side.
    QTest::newRow("48: as drawn, centred") << 48 << 1;
    QTest::newRow("64: doubled") << 64 << 2;
    QTest::newRow("128: four times") << 128 << 4;
    QTest::newRow("256: eight times") << 256 << 8;
}

// Works backwards from each pixel of the icon to the one pixel of the picture it must repeat, so
// any smoothing or shift shows as a difference.
void tst_install_tree::icons_are_the_picture_scaled_by_whole_factors()
{
    QFETCH(int, size);
    QFETCH(int, factor);
    const QImage image = icon(size);
    QCOMPARE(image.size(), QSize(size, size));
    // For 48 at factor 1 this is (48 - 32) / 2 = 8; for 64, 128 and 256 it is 0.
    const int margin = (size - 32 * factor) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Whole-number division maps a block of pixels to one: at factor 8, x from 16 to 23
            // all give px 2.
            const int px = (x - margin) / factor, py = (y - margin) / factor;
            // The margin is tested on x and y themselves, as pixels before it give negative values
            // that the upper limit alone would let through.
            const bool inside = x >= margin && y >= margin && px < 32 && py < 32;
            // 0 is fully transparent, which is what the margin has to be.
            const QRgb want = inside ? picture.pixel(px, py) : 0;
            const QRgb got = image.pixel(x, y);
            // Transparent is transparent, whatever colour it carries.
            if (qAlpha(want) == 0 && qAlpha(got) == 0)
                continue;
            QVERIFY2(got == want, qPrintable(u"pixel %1,%2: %3, wanted %4"_s.arg(x).arg(y).arg(got, 8, 16).arg(want, 8, 16)));
        }
    }
}

void tst_install_tree::icons_below_the_picture_size_keep_its_colours_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("22: 16 centred") << 22;
    QTest::newRow("24: 16 centred") << 24;
}

// Halving leaves a choice of which pixel to keep, so no exact image is expected. Each pixel must
// be transparent or one of the picture's colours, and where four source pixels agree there is no
// choice left.
void tst_install_tree::icons_below_the_picture_size_keep_its_colours()
{
    QFETCH(int, size);
    const QImage image = icon(size);
    QCOMPARE(image.size(), QSize(size, size));
    QSet<QRgb> colours;
    // Gathers the colours with their alpha, so a half-transparent version of a known colour counts
    // as a blend.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            colours.insert(picture.pixel(x, y));
    }
    // The 16 pixel drawing gets a margin of 0, 3 or 4 in the sizes 16, 22 and 24.
    const int margin = (size - 16) / 2;
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb got = image.pixel(x, y);
            const bool inside = x >= margin && y >= margin && x < margin + 16 && y < margin + 16;
            if (!inside) {
                QVERIFY2(qAlpha(got) == 0, qPrintable(u"pixel %1,%2 outside the picture is drawn"_s.arg(x).arg(y)));
                continue;
            }
            // No smoothing: nothing but the picture's own colours.
            QVERIFY2(qAlpha(got) == 0 || colours.contains(got), qPrintable(u"pixel %1,%2: %3 is a blend"_s.arg(x).arg(y).arg(got, 8, 16)));
            // A block of one colour stays that colour.
            const int sx = (x - margin) * 2, sy = (y - margin) * 2;
            // Each icon pixel stands for two by two of the picture: in size 22, x = 5 gives sx =
            // (5 - 3) * 2 = 4, so columns 4 and 5. The last block ends at 15 * 2 + 1 = 31, still
            // inside the picture.
            const QRgb block = picture.pixel(sx, sy);
            // Transparent blocks are left out, since a transparent pixel may carry any colour
            // value.
            if (picture.pixel(sx + 1, sy) == block && picture.pixel(sx, sy + 1) == block && picture.pixel(sx + 1, sy + 1) == block
                && qAlpha(block) != 0)
                QCOMPARE(got, block);
            // The comparison adds 1 for each pixel that is not fully transparent.
            opaque += qAlpha(got) != 0;
        }
    }
    // More than 128 of the 256 pixels must be drawn. The checks above accept transparent pixels,
    // so a nearly empty icon could otherwise pass.
    QVERIFY(opaque > 16 * 16 / 2);
}

void tst_install_tree::manual_page_reads_without_warnings_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C.UTF-8") << u"C.UTF-8"_s;
    // Formatted for a terminal of plain ASCII: a character it has not would be a warning.
    QTest::newRow("C") << u"C"_s;
}

void tst_install_tree::manual_page_reads_without_warnings()
{
    QFETCH(QString, locale);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed width keeps the line breaks the same everywhere; on a narrow page the one-line
    // description searched for below could be split.
    environment.insert(u"MANWIDTH"_s, u"80"_s);
    environment.insert(u"LC_ALL"_s, locale);
    // -l reads the given file instead of looking a page up by name, and cat as the pager keeps man
    // from waiting for keys.
    const Run page = run(u"man"_s, {u"--warnings"_s, u"-P"_s, u"cat"_s, u"-l"_s, installed(u"share/man/man1/pelmomen.1.gz"_s)},
                         environment);
    QVERIFY2(page.status == 0, qPrintable(page.output));
    QVERIFY2(page.output.contains(u"pelmomen - editor of My Original Menu auto-pilot scripts"_s), qPrintable(page.output));
    for (const QString &option : {u"--help"_s, u"--version"_s, u"EXIT STATUS"_s, u"$XDG_STATE_HOME/pelmomen/"_s})
        QVERIFY2(page.output.contains(option), qPrintable(option));
    // groff's warnings, such as a macro it does not know.
    QVERIFY2(page.errors.isEmpty(), qPrintable(page.errors));
}

// mandoc reads the page more strictly than groff: the date, the order of
// the sections, a blank line or a space where a macro belongs.
void tst_install_tree::manual_page_passes_mandoc_lint()
{
    const Run lint = run(u"mandoc"_s, {u"-Tlint"_s, installed(u"share/man/man1/pelmomen.1.gz"_s)});
    // The output must be empty too, so a remark that leaves the exit status at 0 still fails.
    QVERIFY2(lint.status == 0 && lint.output.isEmpty(), qPrintable(lint.output));
}

// The help and the manual page are written apart: an option the help lists
// has its item under OPTIONS too.
void tst_install_tree::manual_page_describes_every_option_of_the_help()
{
    // Help and page are made under the same locale and width, because both are searched by their
    // layout.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    environment.insert(u"MANWIDTH"_s, u"80"_s);
    const Run help = run(installed(u"bin/pelmomen"_s), {u"--help"_s}, environment);
    QCOMPARE(help.status, 0);
    const Run page = run(u"man"_s, {u"-P"_s, u"cat"_s, u"-l"_s, installed(u"share/man/man1/pelmomen.1.gz"_s)}, environment);
    QCOMPARE(page.status, 0);
    // With a line break on both sides, this finds the heading on a line of its own and not the
    // word in running text.
    const qsizetype options = page.output.indexOf(u"\nOPTIONS\n"_s);
    const qsizetype after = page.output.indexOf(u"\nEXIT STATUS\n"_s);
    // indexOf() gives -1 for a heading that is missing. This check has to come before sliced(),
    // which needs a valid range.
    QVERIFY(options > 0 && after > options);
    const QString described = page.output.sliced(options, after - options);

    QStringList listed;
    // Takes the long name from lines indented by two spaces, with or without a short form before
    // it: "  -h, --help" gives --help.
    const QRegularExpression item(u"^  (?:-[a-z], )?(--[a-z-]+)"_s, QRegularExpression::MultilineOption);
    for (QRegularExpressionMatchIterator it = item.globalMatch(help.output); it.hasNext();)
        listed.append(it.next().captured(1));
    // If the layout of the help changed and the pattern found nothing, the loop below would have
    // nothing to miss and the test would pass. Two known options guard against that.
    QVERIFY(listed.contains(u"--check"_s) && listed.contains(u"--help"_s));
    QStringList missing;
    for (const QString &option : listed) {
        // An item starts its line after exactly seven spaces, so an option merely mentioned in a
        // sentence does not count. The word boundary keeps --check from being satisfied by a
        // longer word such as --checks.
        if (!QRegularExpression(u"\n {7}(?:-[a-z], )?"_s + QRegularExpression::escape(option) + u"\\b"_s).match(described).hasMatch())
            missing.append(option);
    }
    // All missing options are named in one failure.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
}

void tst_install_tree::scripts_and_other_texts_get_their_types_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    // テスト in Shift-JIS: a script is not UTF-8, and is still text.
    const QByteArray script = "### PILOT START ### 3\r\nS:'\x83\x65\x83\x58\x83\x67'\r\n### PILOT END ###\r\nCHCK_0A2E\r\n";
    const QByteArray memo = "shopping\r\nmilk\r\n";
    // The same bytes under three names: the content has to decide, as the name alone would make a
    // .txt file plain text.
    QTest::newRow("a script named .TXT") << u"menu.TXT"_s << script << script_type;
    QTest::newRow("a script named .txt") << u"lower.txt"_s << script << script_type;
    QTest::newRow("a script without an extension") << u"menu"_s << script << script_type;
    QTest::newRow("a memo named .txt") << u"memo.txt"_s << memo << u"text/plain"_s;
    QTest::newRow("a memo named .TXT") << u"MEMO.TXT"_s << memo << u"text/plain"_s;
    // Only at the start does the marker make a script.
    QTest::newRow("a memo quoting the marker") << u"notes.txt"_s << QByteArray("notes\r\n" + script) << u"text/plain"_s;
    // With no bytes to look at, the name alone decides.
    QTest::newRow("an empty .TXT") << u"EMPTY.TXT"_s << QByteArray() << u"text/plain"_s;
}

// The shared-mime-info type as GLib's file managers and Qt (its file
// dialogs and file managers) see it: installed with the system's types, as
// the package puts it, and in a folder of its own before them, as an
// install under ~/.local does (GLib only: Qt's database reads each folder
// apart there, and the README says so).
void tst_install_tree::scripts_and_other_texts_get_their_types()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    const QString ours = installed(u"share/mime/packages/"_s + app_id + u".xml"_s);
    const QString together = desktop_data.filePath(u"together"_s), apart = desktop_data.filePath(u"apart"_s);
    // The first row builds both databases. They live in a member folder, so later rows find them
    // and skip this step.
    if (!QFileInfo::exists(together)) {
        for (const QString &data : {together, apart}) {
            // update-mime-database reads the descriptions in packages and writes the database into
            // the folder above it.
            QVERIFY(QDir().mkpath(data + u"/mime/packages"_s));
            QVERIFY(QFile::copy(ours, data + u"/mime/packages/"_s + app_id + u".xml"_s));
        }
        // The system's types go into the first folder alone; the other one finds them through
        // /usr/share in the search path below.
        QVERIFY(QFile::copy(u"/usr/share/mime/packages/freedesktop.org.xml"_s, together + u"/mime/packages/freedesktop.org.xml"_s));
        for (const QString &data : {together, apart}) {
            // The search word below lacks its first letter, so it matches both "Warning" and
            // "warning".
            const Run update = run(u"update-mime-database"_s, {data + u"/mime"_s});
            // It says which of our elements or values it does not know.
            QVERIFY2(update.status == 0 && !update.output.contains(u"arning"_s), qPrintable(update.output));
        }
        // Qt reads the folders once, at its first question.
        qputenv("XDG_DATA_HOME", desktop_data.filePath(u"home"_s).toUtf8());
        // These settings stay in force for the whole process, so later rows need not repeat them.
        // The user's own data folder is replaced by one this test puts nothing into.
        qputenv("XDG_DATA_DIRS", together.toUtf8());
    }
    QFile file(files.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing writes out what is buffered, so gio and Qt see the whole content.
    file.close();

    // Folders named first in XDG_DATA_DIRS take precedence, so the second layout puts our type
    // before the system's.
    for (const QString &data_dirs : {together, apart + u":/usr/share"_s}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, desktop_data.filePath(u"home"_s));
        environment.insert(u"XDG_DATA_DIRS"_s, data_dirs);
        const Run gio = run(u"gio"_s, {u"info"_s, u"--attributes=standard::content-type"_s, file.fileName()}, environment);
        QVERIFY2(gio.status == 0, qPrintable(gio.output));
        // The line break at the end makes the type match whole, and not as the beginning of a
        // longer name.
        QVERIFY2(gio.output.contains(u"standard::content-type: "_s + type + u'\n'), qPrintable(data_dirs + u": "_s + gio.output));
    }
    // Runs inside this process and so sees the joined database set up at the first row. It weighs
    // both name and content by default.
    QCOMPARE(QMimeDatabase().mimeTypeForFile(file.fileName()).name(), type);
}

QTEST_GUILESS_MAIN(tst_install_tree)
#include "tst_install_tree.moc"
