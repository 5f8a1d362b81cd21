/*
 * Turns the program's arguments into one CommandLine, without printing or exiting: a misuse comes
 * back as a mode of its own with its message in text. parse_command_line registers the options,
 * parses once, then tests the results in a fixed order: help and version, clashes between modes,
 * options that lack their mode, and last each mode's operand count. The order matters, because
 * later tests rely on what earlier ones have ruled out.
 */
#include "app/command_line.h"

#include "app/application_identity.h"
#include "app/usage_messages.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The options that Qt's window system part takes for itself (QGuiApplication,
// QApplication). They pass through to it untouched.
const QStringList qt_options_with_value{
    u"platform"_s, u"platformpluginpath"_s, u"platformtheme"_s, u"plugin"_s, u"display"_s,
    u"qwindowgeometry"_s, u"qwindowicon"_s, u"qwindowtitle"_s, u"session"_s, u"style"_s, u"stylesheet"_s,
};
// Declared without a value, so that the argument after "-reverse" stays an operand.
const QStringList qt_flags{u"reverse"_s};

// The folder is dropped: "/usr/bin/pelmomen" gives "pelmomen". A program can be started with no
// arguments at all, and constFirst() must not be called on an empty list.
QString program_name(const QStringList &arguments)
{
    return arguments.isEmpty() ? u"pelmomen"_s : QFileInfo(arguments.constFirst()).fileName();
}

// The operands stay empty and the text has no line break added here; main adds it when printing.
CommandLine usage_error(const QString &program, const QString &what)
{
    return {CommandLine::Mode::usage_error, {}, usage_messages::misuse(program, what)};
}

// Names match exactly, case included; an unknown or empty one gives nullopt, which the caller
// turns into a usage error.
std::optional<ColumnUnit> column_unit_named(const QString &name)
{
    if (name == u"display")
        return ColumnUnit::display;
    if (name == u"char")
        return ColumnUnit::character;
    if (name == u"byte")
        return ColumnUnit::byte;
    return std::nullopt;
}

// --run FILE [--log F | --replay F] [--newline ...] [--encoding ...] -- COMMAND...
CommandLine run_command(const QString &program, const QCommandLineParser &parser,
                        const std::array<const QCommandLineOption *, 5> &options)
{
    const auto [run, log, replay, newline, encoding] = options;
    // The script comes from the value of --run and so is always the first operand; the host's
    // command and its arguments follow it.
    CommandLine command{CommandLine::Mode::run, {parser.value(*run)}, {}};
    command.operands += parser.positionalArguments();
    command.run.log = parser.value(*log);
    command.run.replay = parser.value(*replay);
    command.run.newline = parser.value(*newline);
    command.run.encoding = parser.value(*encoding);
    if (!QStringList{u"cr"_s, u"lf"_s, u"crlf"_s}.contains(command.run.newline))
        return usage_error(program, usage_messages::newline_values());
    if (!QStringList{u"cp932"_s, u"utf-8"_s}.contains(command.run.encoding))
        return usage_error(program, usage_messages::encoding_values());
    // With the script in first place, a host is there only from the second operand on.
    const bool has_host = command.operands.size() > 1;
    // Exactly one of host and recording must be given. The two sides are equal in both wrong
    // cases: no replay and no host (true == true), or a replay and a host (false == false).
    if (command.run.replay.isEmpty() == !has_host)
        return usage_error(program, has_host ? usage_messages::host_or_replay_not_both()
                                                       : usage_messages::run_needs_a_host());
    return command;
}

} // namespace

CommandLine parse_command_line(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's own options are spelt with one dash ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The help is written out below; the options' own texts are never shown.
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    const QCommandLineOption check(u"check"_s);
    const QCommandLineOption column_unit(u"column-unit"_s, QString(), u"UNIT"_s);
    const QCommandLineOption unpack(u"unpack"_s);
    const QCommandLineOption pack(u"pack"_s);
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(check);
    parser.addOption(column_unit);
    parser.addOption(unpack);
    parser.addOption(pack);
    const QCommandLineOption run(u"run"_s, QString(), u"FILE"_s);
    const QCommandLineOption log(u"log"_s, QString(), u"F"_s);
    const QCommandLineOption replay(u"replay"_s, QString(), u"F"_s);
    const QCommandLineOption newline(u"newline"_s, QString(), u"cr|lf|crlf"_s, u"cr"_s);
    const QCommandLineOption encoding(u"encoding"_s, QString(), u"cp932|utf-8"_s, u"cp932"_s);
    for (const QCommandLineOption *option : {&run, &log, &replay, &newline, &encoding})
        parser.addOption(*option);
    const QCommandLineOption lsp(u"lsp"_s);
    parser.addOption(lsp);
    // These need a value name, or the "offscreen" of "-platform offscreen" would be left among the
    // operands and taken for a file to open.
    for (const QString &name : qt_options_with_value)
        parser.addOption(QCommandLineOption(name, QString(), u"value"_s));
    for (const QString &name : qt_flags)
        parser.addOption(QCommandLineOption(name));

    const QString program = program_name(arguments);
    // parse() only reports failure, where process() would print and exit by itself. Unknown
    // options end here, even beside --help.
    if (!parser.parse(arguments))
        return usage_error(program, usage_messages::parser_error(parser.errorText(), parser.unknownOptionNames()));
    // Tested before modes and operands, so "--check --help" gives the help and no complaint about
    // missing files.
    if (parser.isSet(help))
        return {CommandLine::Mode::help, {}, usage_messages::help(program)};
    if (parser.isSet(version))
        return {CommandLine::Mode::version, {}, u"PELMOMEN %1\n"_s.arg(program_version())};

    const QStringList operands = parser.positionalArguments();
    // --run is left out of the sum because its clash with another mode has its own message.
    const int modes = int(parser.isSet(check)) + int(parser.isSet(unpack)) + int(parser.isSet(pack)) + int(parser.isSet(lsp));
    if (modes > 1)
        return usage_error(program, usage_messages::one_mode_at_a_time());
    if (modes > 0 && parser.isSet(run))
        return usage_error(program, usage_messages::run_goes_alone());
    // With --column-unit also given, --run is passed over here and ends in the
    // column_unit_without_check error below, as --check has been ruled out beside it.
    if (parser.isSet(run) && !parser.isSet(column_unit))
        return run_command(program, parser, {&run, &log, &replay, &newline, &encoding});
    // isSet() is false for a value that is only a default, so the built-in "cr" and "cp932" do not
    // trigger this error.
    for (const QCommandLineOption *option : {&log, &replay, &newline, &encoding}) {
        if (parser.isSet(*option) && !parser.isSet(run))
            return usage_error(program, usage_messages::goes_with_run(option->names().constFirst()));
    }
    if (parser.isSet(column_unit) && !parser.isSet(check))
        return usage_error(program, usage_messages::column_unit_without_check());
    if (parser.isSet(lsp)) {
        if (!operands.isEmpty())
            return usage_error(program, usage_messages::lsp_takes_no_file());
        return {CommandLine::Mode::lsp, {}, {}};
    }
    if (parser.isSet(check)) {
        if (operands.isEmpty())
            return usage_error(program, usage_messages::check_needs_files());
        // The option has no default of its own, so "display" is supplied here when it is absent.
        const std::optional<ColumnUnit> unit = column_unit_named(parser.isSet(column_unit) ? parser.value(column_unit) : u"display"_s);
        if (!unit)
            return usage_error(program, usage_messages::column_unit_values(parser.value(column_unit)));
        CommandLine command{CommandLine::Mode::check, operands, {}};
        command.column_unit = *unit;
        return command;
    }
    if (parser.isSet(unpack)) {
        if (operands.size() != 1)
            return usage_error(program, usage_messages::unpack_takes_one_file());
        return {CommandLine::Mode::unpack, operands, {}};
    }
    if (parser.isSet(pack)) {
        if (operands.size() != 2)
            return usage_error(program, usage_messages::pack_takes_in_and_out());
        return {CommandLine::Mode::pack, operands, {}};
    }
    // No mode option was given: no operand starts an empty editor, one is the file to open.
    if (operands.size() > 1)
        return usage_error(program, usage_messages::one_file_to_open(operands.size()));
    return {CommandLine::Mode::edit, operands, {}};
}

// Of use only for modes that do no work of their own; check, pack and the like return the status
// of their run instead.
int exit_status(CommandLine::Mode mode)
{
    return mode == CommandLine::Mode::usage_error ? 2 : 0;
}
