#include "app/command_line.h"
#include "app/console_modes.h"
#include "app/editor_start.h"

#include <QFile>

#include <cstdio>

namespace {

QStringList arguments_of(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    return arguments;
}

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

} // namespace

int main(int argc, char *argv[])
{
    // Read before any window system is reached: --help needs no display.
    const CommandLine command = parse_command_line(arguments_of(argc, argv));
    switch (command.mode) {
    case CommandLine::Mode::edit:
        return start_editor(argc, argv, command.file());
    case CommandLine::Mode::check:
    case CommandLine::Mode::unpack:
    case CommandLine::Mode::pack:
        return run_console_mode(command);
    case CommandLine::Mode::help:
    case CommandLine::Mode::version:
        print(stdout, command.text);
        break;
    case CommandLine::Mode::usage_error:
        print(stderr, command.text + u'\n');
        break;
    }
    return exit_status(command.mode);
}
