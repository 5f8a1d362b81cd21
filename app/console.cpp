#include "app/console.h"

#include "app/cli_messages.h"
#include "common/file_names.h"
#include "common/system_reasons.h"

#include <cerrno>
#include <cstdio>

namespace {
int last_errno = 0;

// Flushed at once: a write that fails in the buffer would show only at exit,
// too late to change the exit status.
bool write_bytes(std::FILE *stream, QByteArrayView bytes)
{
    errno = 0;
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0)
        return true;
    last_errno = errno != 0 ? errno : EIO;
    std::clearerr(stream);
    return false;
}

bool write(std::FILE *stream, QStringView text)
{
    // UTF-8, a file name's bytes that are not UTF-8 as they are.
    return write_bytes(stream, file_names::to_bytes(text));
}
} // namespace

namespace console {
bool out(QStringView text)
{
    return write(stdout, text);
}

bool out_bytes(QByteArrayView bytes)
{
    return write_bytes(stdout, bytes);
}

bool out_or_report(QStringView text)
{
    return out_bytes_or_report(file_names::to_bytes(text));
}

bool out_bytes_or_report(QByteArrayView bytes)
{
    if (out_bytes(bytes))
        return true;
    err(cli_messages::cannot_write_output(failure()));
    return false;
}

void err(QStringView text)
{
    write(stderr, text);
}

QString failure()
{
    return system_reason(last_errno);
}
} // namespace console
