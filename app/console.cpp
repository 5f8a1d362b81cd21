#include "app/console.h"

#include <cstdio>

namespace {
void write(std::FILE *stream, QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}
} // namespace

namespace console {
void out(QStringView text)
{
    write(stdout, text);
}

void err(QStringView text)
{
    write(stderr, text);
}
} // namespace console
