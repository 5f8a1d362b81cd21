#include "app/pack_commands.h"

#include "app/cli_messages.h"
#include "app/console.h"
#include "editor/script_body_builder.h"
#include "editor/script_format.h"
#include "editor/script_reader.h"
#include "editor/script_writer.h"

#include <QFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// How the UTF-8 text of --pack and --unpack shows an LF inside a line.
constexpr char16_t lone_line_feed_symbol = u'\u240A';

// The line of the file, counted from 1, that starts at offset.
qsizetype file_line_at(QByteArrayView bytes, qsizetype offset)
{
    return bytes.first(offset).count('\r') + 1;
}

// The 1-based line of the first bytes that are not UTF-8.
qsizetype first_bad_utf8_line(const QByteArray &bytes)
{
    qsizetype line = 1;
    for (const QByteArray &piece : bytes.split('\n')) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString ignored = decoder.decode(piece);
        if (decoder.hasError())
            return line;
        ++line;
    }
    return line;
}

} // namespace

int unpack_file(const QString &path, Language language)
{
    const ReadOutcome read = read_script_file(path);
    if (!read.ok) {
        console::err(cli_messages::cannot_read(language, path, cli_messages::reason_of(language, read)));
        return 2;
    }
    const ReadScript &script = read.script;
    if (script.invalid_bytes > 0) {
        const qsizetype offset = script.lines[script.first_invalid_line].offset;
        console::err(cli_messages::not_cp932_bytes(language, path, file_line_at(script.source, offset)));
        return 1;
    }
    // In UTF-8 text an LF inside a line is written as the symbol "␊".
    QString text = script.text();
    text.replace(QChar(lone_line_feed), QChar(lone_line_feed_symbol));
    if (!console::out_or_report(text, language))
        return 2;
    return 0;
}

int pack_file(const QString &in, const QString &out, Language language)
{
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly)) {
        console::err(cli_messages::cannot_read(language, in, file.errorString()));
        return 2;
    }
    // To its end, as a pipe or a device must be read, but no further than the
    // editor opens, so that /dev/zero does not fill the memory.
    QByteArray bytes;
    if (const ReadRest read = read_rest(file, bytes); read != ReadRest::done) {
        const QString why = read == ReadRest::too_large ? cli_messages::too_large(language) : file.errorString();
        console::err(cli_messages::cannot_read(language, in, why));
        return 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        console::err(cli_messages::not_utf8(language, in, first_bad_utf8_line(bytes)));
        return 1;
    }
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').replace(QChar(lone_line_feed_symbol), QChar(lone_line_feed));

    // The lines as the editor's box would hold them, every one typed.
    ScriptBodyBuilder body;
    for (QStringView line : QStringView(text).tokenize(u'\n'))
        body.add_edited_line(line);
    if (!body.unstorable().isEmpty()) {
        console::err(cli_messages::unstorable(language, in, body.unstorable()));
        return 1;
    }
    const WriteOutcome written = write_script_file(out, pilot_text(body.view()).pieces());
    if (!written.ok) {
        console::err(cli_messages::cannot_write(language, out, cli_messages::reason_of(language, written)));
        return 2;
    }
    return 0;
}
