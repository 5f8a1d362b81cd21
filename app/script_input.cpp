#include "app/script_input.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace script_input {

bool is_standard_stream(const QString &name)
{
    return name == u"-";
}

QString shown_name(const QString &name)
{
    return is_standard_stream(name) ? u"<stdin>"_s : QDir::toNativeSeparators(name);
}

namespace {

// Standard input's bytes, to its end, as a pipe or a device must be read, but
// no further than the editor opens, so that /dev/zero does not fill the memory.
ReadOutcome read_standard_input()
{
    ReadOutcome outcome;
    QFile file;
    if (!file.open(fileno(stdin), QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        outcome.failure = FileFailure::of_system(errno);
        return outcome;
    }
    switch (read_rest(file, outcome.script.source)) {
    case ReadRest::done: outcome.ok = true; break;
    case ReadRest::too_large: outcome.failure = FileFailure::of_kind(FileFailure::Kind::too_large); break;
    case ReadRest::failed: outcome.failure = FileFailure::of_system(errno); break;
    }
    return outcome;
}

} // namespace

ReadOutcome read_source(const QString &name)
{
    return is_standard_stream(name) ? read_standard_input() : read_script_bytes(name);
}

ReadOutcome read_script(const QString &name)
{
    if (!is_standard_stream(name))
        return read_script_file(name);
    ReadOutcome outcome = read_source(name);
    if (outcome.ok)
        outcome.script = parse_script(std::move(outcome.script.source));
    return outcome;
}

} // namespace script_input
