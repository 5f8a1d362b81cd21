#include "app/command_line.h"

#include "app/application_identity.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The options that Qt's window system part takes for itself (QGuiApplication,
// QApplication). They pass through to it untouched.
const QStringList qt_options_with_value{
    u"platform"_s, u"platformpluginpath"_s, u"platformtheme"_s, u"plugin"_s, u"display"_s,
    u"qwindowgeometry"_s, u"qwindowicon"_s, u"qwindowtitle"_s, u"session"_s, u"style"_s, u"stylesheet"_s,
};
const QStringList qt_flags{u"reverse"_s};

QString program_name(const QStringList &arguments)
{
    return arguments.isEmpty() ? u"pelmomen"_s : QFileInfo(arguments.constFirst()).fileName();
}

CommandLine usage_error(const QString &program, const QString &what)
{
    return {CommandLine::Mode::usage_error, {}, u"%1: %2 Try '%1 --help'."_s.arg(program, what)};
}

// --run FILE [--log F | --replay F] [--newline ...] [--encoding ...] -- COMMAND...
CommandLine run_command(const QString &program, const QCommandLineParser &parser,
                        const std::array<const QCommandLineOption *, 5> &options)
{
    const auto [run, log, replay, newline, encoding] = options;
    CommandLine command{CommandLine::Mode::run, {parser.value(*run)}, {}};
    command.operands += parser.positionalArguments();
    command.run.log = parser.value(*log);
    command.run.replay = parser.value(*replay);
    command.run.newline = parser.value(*newline);
    command.run.encoding = parser.value(*encoding);
    if (!QStringList{u"cr"_s, u"lf"_s, u"crlf"_s}.contains(command.run.newline))
        return usage_error(program, u"--newline takes cr, lf or crlf."_s);
    if (!QStringList{u"cp932"_s, u"utf-8"_s}.contains(command.run.encoding))
        return usage_error(program, u"--encoding takes cp932 or utf-8."_s);
    const bool has_host = command.operands.size() > 1;
    if (command.run.replay.isEmpty() == !has_host)
        return usage_error(program, has_host ? u"--run takes a host COMMAND after -- or a recording with --replay, not both."_s
                                             : u"--run needs the host's COMMAND after --, or --replay F."_s);
    return command;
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
    const QCommandLineOption run(u"run"_s, u"Run the script FILE against the host COMMAND given after --, or against a recording with --replay."_s, u"FILE"_s);
    const QCommandLineOption log(u"log"_s, u"With --run: record the session in asciicast v2 in F, readable by you alone."_s, u"F"_s);
    const QCommandLineOption replay(u"replay"_s, u"With --run: play the session recorded in F back as the host, without waiting."_s, u"F"_s);
    const QCommandLineOption newline(u"newline"_s, u"With --run: what \\n sends: cr (the default), lf or crlf."_s, u"cr|lf|crlf"_s, u"cr"_s);
    const QCommandLineOption encoding(u"encoding"_s, u"With --run: the host's encoding: cp932 (the default) or utf-8."_s, u"cp932|utf-8"_s, u"cp932"_s);
    for (const QCommandLineOption *option : {&run, &log, &replay, &newline, &encoding})
        parser.addOption(*option);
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
    if (!parser.parse(arguments))
        return usage_error(program, parser.errorText());
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // Without an application object Qt does not know the program's name.
        text.replace(u"<executable_name>"_s, program);
        return {CommandLine::Mode::help, {}, text};
    }
    if (parser.isSet(version))
        return {CommandLine::Mode::version, {}, u"PELMOMEN %1\n"_s.arg(program_version())};

    const QStringList operands = parser.positionalArguments();
    const int modes = int(parser.isSet(check)) + int(parser.isSet(unpack)) + int(parser.isSet(pack));
    if (modes > 1)
        return usage_error(program, u"--check, --unpack and --pack go one at a time."_s);
    if (modes > 0 && parser.isSet(run))
        return usage_error(program, u"--run goes with none of --check, --unpack and --pack."_s);
    if (parser.isSet(run))
        return run_command(program, parser, {&run, &log, &replay, &newline, &encoding});
    for (const QCommandLineOption *option : {&log, &replay, &newline, &encoding}) {
        if (parser.isSet(*option))
            return usage_error(program, u"--%1 goes with --run."_s.arg(option->names().constFirst()));
    }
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
        return {CommandLine::Mode::pack, operands, {}};
    }
    if (operands.size() > 1)
        return usage_error(program, u"one file at most can be opened; %1 were given."_s.arg(operands.size()));
    return {CommandLine::Mode::edit, operands, {}};
}

int exit_status(CommandLine::Mode mode)
{
    return mode == CommandLine::Mode::usage_error ? 2 : 0;
}
