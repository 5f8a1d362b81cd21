#include "app/pack_commands.h"

#include "app/cli_messages.h"
#include "app/console.h"
#include "app/script_input.h"
#include "common/cp932.h"
#include "script/script_body_builder.h"
#include "script/script_format.h"
#include "script/script_reader.h"
#include "script/script_writer.h"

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

// What packing the line's text again would write otherwise than its bytes:
// a character with a twin code (ED 40 and FA 5C read as one character) is
// written as the code the codec gives it.
QList<cli_messages::ChangedBytes> bytes_not_kept(QByteArrayView bytes, QStringView text)
{
    QList<cli_messages::ChangedBytes> changes;
    qsizetype at = 0;
    for (qsizetype i = 0; i < text.size() && at < bytes.size(); ++i) {
        const qsizetype length = cp932::is_lead_byte(static_cast<unsigned char>(bytes[at])) && at + 1 < bytes.size() ? 2 : 1;
        const QByteArray read = bytes.sliced(at, length).toByteArray();
        const cp932::Encoded written = cp932::encode(text.sliced(i, 1));
        if (written.ok() && written.bytes != read
            && std::none_of(changes.cbegin(), changes.cend(), [&](const auto &change) { return change.read == read; }))
            changes.append({read, written.bytes});
        at += length;
    }
    return changes;
}

// Warns of each line that --pack would not give back byte for byte.
void warn_of_bytes_not_kept(const QString &path, const ReadScript &script)
{
    QString warnings;
    for (qsizetype line = 0; line < script.lines.size(); ++line) {
        const QByteArrayView bytes = script.line_bytes(line);
        // Only a double-byte character can have a twin.
        if (std::all_of(bytes.cbegin(), bytes.cend(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
            continue;
        const QList<cli_messages::ChangedBytes> changes = bytes_not_kept(bytes, script.line_text(line));
        if (!changes.isEmpty())
            warnings += cli_messages::bytes_not_kept(path, file_line_at(script.source, script.lines[line].offset), changes);
    }
    if (!warnings.isEmpty())
        console::err(warnings);
}

// CR LF and a lone CR become LF, in one pass: QString::replace of CR LF moves
// the whole rest of the text again for every thousand line ends it finds.
void to_lf_line_ends(QString &text)
{
    QChar *out = text.data();
    const QChar *end = text.constData() + text.size();
    for (const QChar *in = out; in < end; ++in) {
        if (*in != u'\r') {
            *out++ = *in;
            continue;
        }
        *out++ = u'\n';
        if (in + 1 < end && in[1] == u'\n')
            ++in;
    }
    text.truncate(out - text.constData());
}

} // namespace

int unpack_file(const QString &path)
{
    const ReadOutcome read = script_input::read_script(path);
    if (!read.ok) {
        console::err(cli_messages::cannot_read(path, cli_messages::reason_of(read.failure)));
        return 2;
    }
    const ReadScript &script = read.script;
    if (script.invalid_bytes > 0) {
        const qsizetype offset = script.lines[script.first_invalid_line].offset;
        console::err(cli_messages::not_cp932_bytes(path, file_line_at(script.source, offset)));
        return 1;
    }
    warn_of_bytes_not_kept(path, script);
    // In UTF-8 text an LF inside a line is written as the symbol "␊".
    QString text = script.text();
    text.replace(QChar(lone_line_feed), QChar(lone_line_feed_symbol));
    if (!console::out_or_report(text))
        return 2;
    return 0;
}

int pack_file(const QString &in, const QString &out)
{
    ReadOutcome read = script_input::read_source(in);
    if (!read.ok) {
        console::err(cli_messages::cannot_read(in, cli_messages::reason_of(read.failure)));
        return 2;
    }
    const QByteArray bytes = std::move(read.script.source);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        console::err(cli_messages::not_utf8(in, first_bad_utf8_line(bytes)));
        return 1;
    }
    to_lf_line_ends(text);
    text.replace(QChar(lone_line_feed_symbol), QChar(lone_line_feed));

    // The lines as the editor's box would hold them, every one typed.
    ScriptBodyBuilder body;
    for (QStringView line : QStringView(text).tokenize(u'\n'))
        body.add_edited_line(line);
    if (!body.unstorable().isEmpty()) {
        console::err(cli_messages::unstorable(in, body.unstorable()));
        return 1;
    }
    const PilotText content = pilot_text(body.view());
    if (script_input::is_standard_stream(out)) {
        for (const QByteArrayView piece : content.pieces()) {
            if (!console::out_bytes_or_report(piece))
                return 2;
        }
        return 0;
    }
    const WriteOutcome written = write_script_file(out, content.pieces());
    if (!written.ok) {
        console::err(cli_messages::cannot_write(out, cli_messages::reason_of(written)));
        return 2;
    }
    return 0;
}
