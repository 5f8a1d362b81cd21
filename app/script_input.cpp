#include "app/script_input.h"

#include <QDir>
#include <QFile>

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

bool read_bytes(const QString &name, QByteArray &bytes, QString &reason, bool &too_large)
{
    too_large = false;
    QFile file(name);
    const bool opened = is_standard_stream(name) ? file.open(fileno(stdin), QIODevice::ReadOnly | QIODevice::Unbuffered)
                                                 : file.open(QIODevice::ReadOnly);
    if (!opened) {
        reason = file.errorString();
        return false;
    }
    // To its end, as a pipe or a device must be read, but no further than the
    // editor opens, so that /dev/zero does not fill the memory.
    switch (read_rest(file, bytes)) {
    case ReadRest::done: return true;
    case ReadRest::too_large: too_large = true; break;
    case ReadRest::failed: reason = file.errorString(); break;
    }
    return false;
}

ReadOutcome read_source(const QString &name)
{
    if (!is_standard_stream(name))
        return read_script_bytes(name);
    ReadOutcome outcome;
    outcome.ok = read_bytes(name, outcome.script.source, outcome.error, outcome.too_large);
    return outcome;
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
