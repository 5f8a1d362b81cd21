/*
 * Turns the arguments into a CommandLine value and leaves printing and exiting to the caller. The
 * options are declared to a QCommandLineParser, then the outcome is tested in a fixed order: parse
 * errors, help, version, the three console modes with their operand counts, and last edit, which
 * holds when no mode is set. Misuse goes through usage_error, whose single line names the program
 * and points to --help.
 */
#include "app/command_line.h"

#include "app/application_identity.h"

#include <QCommandLineParser>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The options that Qt's window system part takes for itself (QGuiApplication,
// QApplication). They pass through to it untouched.
const QStringList qt_options_with_value{
    u"platform"_s, u"platformpluginpath"_s, u"platformtheme"_s, u"plugin"_s, u"display"_s,
    u"qwindowgeometry"_s, u"qwindowicon"_s, u"qwindowtitle"_s, u"session"_s, u"style"_s, u"stylesheet"_s,
};
// Kept apart because it takes no value: declared with one, "-reverse a.txt" would swallow the file
// name.
const QStringList qt_flags{u"reverse"_s};

QString program_name(const QStringList &arguments)
{
    // The directory is dropped, so /usr/bin/pelmomen gives "pelmomen". The fixed name covers an
    // empty list, where constFirst must not be called.
    return arguments.isEmpty() ? u"pelmomen"_s : QFileInfo(arguments.constFirst()).fileName();
}

CommandLine usage_error(const QString &program, const QString &what)
{
    // The text ends without a line break; main adds it when printing.
    return {CommandLine::Mode::usage_error, {}, u"%1: %2 Try '%1 --help'."_s.arg(program, what)};
}

} // namespace

CommandLine parse_command_line(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's own options are spelt with one dash ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(u"Editor of My Original Menu auto-pilot scripts."_s);
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Show this help and exit."_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"Show the version and exit."_s);
    const QCommandLineOption check(u"check"_s, u"Check the script files FILE... and print each problem as FILE:LINE:COLUMN: error|warning: MESSAGE [code]; exit 1 when one has an error."_s);
    const QCommandLineOption unpack(u"unpack"_s, u"Write the script of FILE to standard output as UTF-8 text with LF line ends."_s);
    const QCommandLineOption pack(u"pack"_s, u"Read the UTF-8 text IN and write it to the script file OUT exactly as the editor saves it."_s);
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(check);
    parser.addOption(unpack);
    parser.addOption(pack);
    // Declared so that the parser neither rejects these options nor counts their values as
    // operands: "-platform offscreen a.txt" leaves a.txt as the only FILE.
    for (const QString &name : qt_options_with_value) {
        QCommandLineOption option(name, QString(), u"value"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString &name : qt_flags) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(u"FILE"_s, u"The script to open at start."_s, u"[FILE]"_s);

    const QString program = program_name(arguments);
    // parse, unlike process, neither prints nor exits, so a wrong option comes back as a value.
    if (!parser.parse(arguments))
        return usage_error(program, parser.errorText());
    // Tested before the modes and their operands, so "--pack --help" shows the help instead of
    // complaining about IN and OUT. An unknown option has already been refused above.
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // Without an application object Qt does not know the program's name.
        text.replace(u"<executable_name>"_s, program);
        return {CommandLine::Mode::help, {}, text};
    }
    if (parser.isSet(version))
        return {CommandLine::Mode::version, {}, u"PELMOMEN %1\n"_s.arg(program_version())};

    const QStringList operands = parser.positionalArguments();
    // Each option that is set counts 1, so "--check --pack" gives 2 and is refused. After that at
    // most one of the three is set, and the order of the tests below does not matter.
    const int modes = int(parser.isSet(check)) + int(parser.isSet(unpack)) + int(parser.isSet(pack));
    if (modes > 1)
        return usage_error(program, u"--check, --unpack and --pack go one at a time."_s);
    if (parser.isSet(check)) {
        if (operands.isEmpty())
            return usage_error(program, u"--check needs at least one FILE."_s);
        return {CommandLine::Mode::check, operands, {}};
    }
    if (parser.isSet(unpack)) {
        if (operands.size() != 1)
            return usage_error(program, u"--unpack takes one FILE."_s);
        return {CommandLine::Mode::unpack, operands, {}};
    }
    if (parser.isSet(pack)) {
        if (operands.size() != 2)
            return usage_error(program, u"--pack takes IN and OUT."_s);
        // The order of the operands matters: run_console_mode takes the first as IN and the second
        // as OUT.
        return {CommandLine::Mode::pack, operands, {}};
    }
    // No operand is fine here: file() then returns an empty string and the editor opens nothing.
    if (operands.size() > 1)
        return usage_error(program, u"one file at most can be opened; %1 were given."_s.arg(operands.size()));
    return {CommandLine::Mode::edit, operands, {}};
}

int exit_status(CommandLine::Mode mode)
{
    // The console modes would get 0 here, but main returns the status of run_console_mode for them
    // and does not ask this function.
    return mode == CommandLine::Mode::usage_error ? 2 : 0;
}
