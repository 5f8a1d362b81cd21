/*
 * Turns script strings into bytes for the host and host bytes back into text. run_bytes copies the
 * plain stretches through append_text in the run's encoding and puts the escapes between them in
 * as raw bytes, so a decimal code is never re-encoded. HostTextDecoder and host_bytes take their
 * codec from codec_name and so agree on it, while decoded_text uses the cp932 helpers for that
 * encoding.
 */
#include "run/run_bytes.h"

#include "common/cp932.h"

namespace {

void append_text(QByteArray &out, QStringView text, RunEncoding encoding)
{
    if (text.isEmpty())
        return;
    if (encoding == RunEncoding::utf8)
        out += text.toUtf8();
    else
        cp932::append_encoded(out, text);
}

QByteArrayView newline_bytes(RunNewline newline)
{
    switch (newline) {
    case RunNewline::lf: return "\n";
    case RunNewline::crlf: return "\r\n";
    case RunNewline::cr: break;
    }
    return "\r";
}

bool is_digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QByteArray run_bytes(QStringView string, const RunOptions &options)
{
    QByteArray out;
    qsizetype plain = 0; // where the text not yet appended starts
    for (qsizetype i = 0; i < string.size(); ++i) {
        // A backslash with nothing after it is no escape: it stays in the plain stretch and goes
        // out with the last append.
        if (string[i] != u'\\' || i + 1 >= string.size())
            continue;
        append_text(out, string.sliced(plain, i - plain), options.encoding);
        const QChar next = string[i + 1];
        qsizetype end = i + 2;
        if (next == u'n') {
            out += newline_bytes(options.newline);
        } else if (next == u'r') {
            out += '\r';
        } else if (next == u'm') {
            out += '\n';
        } else if (next == u'\\') {
            out += '\\';
        } else if (is_digit(next)) {
            int code = 0;
            // The cap at 256 keeps a long row of digits from overflowing: "\13" gives 13, "\300"
            // goes 3, 30, 256 and is sent as 255.
            for (end = i + 1; end < string.size() && is_digit(string[end]); ++end)
                code = std::min(code * 10 + (string[end].unicode() - u'0'), 256);
            out += char(static_cast<unsigned char>(std::min(code, 255)));
        } else {
            end = i + 1; // not an escape: the backslash is sent as it stands
            out += '\\';
        }
        plain = end;
        // The loop's own ++i then lands on end, so the second backslash of a pair cannot open
        // another escape.
        i = end - 1;
    }
    append_text(out, string.sliced(plain), options.encoding);
    return out;
}

QString decoded_text(const QByteArray &bytes, RunEncoding encoding)
{
    return encoding == RunEncoding::utf8 ? QString::fromUtf8(bytes) : cp932::without_carriers(cp932::decode(bytes).text);
}

namespace {

const char *codec_name(RunEncoding encoding)
{
    return encoding == RunEncoding::utf8 ? "UTF-8" : "windows-31j";
}

} // namespace

HostTextDecoder::HostTextDecoder(RunEncoding encoding) : decoder_(codec_name(encoding)) {}

QString HostTextDecoder::operator()(QByteArrayView bytes)
{
    return decoder_.decode(bytes);
}

QByteArray host_bytes(QStringView text, RunEncoding encoding)
{
    QStringEncoder encoder(codec_name(encoding));
    return encoder.encode(text);
}
