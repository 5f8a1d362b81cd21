/*
 * Turns a recovery copy into bytes and back. The bytes are a header of text lines, an empty line,
 * then the script as a framed file. encode_recovery_copy writes them from file_content held whole,
 * put_recovery_copy from a walk over the body, piece by piece; both take the header from
 * recovery_header, and decode_recovery_copy reads either. The frame sizes worked out here must
 * agree with make_pilot_text, since body() cuts the frame off by length alone.
 */
#include "editor/recovery/recovery_copy.h"

#include "script/pilot_frame.h"
#include "script/script_format.h"

using namespace Qt::StringLiterals;

namespace {

// Compared whole with a copy's first line, so a change to it makes copies already written
// undecodable.
constexpr QByteArrayView magic = "PELMOMEN RECOVERY 1";
constexpr QByteArrayView source_key = "source ";
constexpr QByteArrayView text_line_key = "text-line ";
constexpr QByteArrayView origin_key = "origin ";
constexpr QByteArrayView last_line_open_key = "last-line-open";

// The frame make_pilot_text puts around the body.
qsizetype head_size()
{
    return script_format::start_marker.size() + script_format::line_break.size();
}

qsizetype tail_size()
{
    return script_format::end_marker.size() + script_format::line_break.size() + script_format::checksum_prefix.size()
         + 4 + script_format::line_break.size();
}

// Writes each UTF-16 unit low byte first, whatever the machine's byte order: "A" gives the bytes
// 41 00 and so QQA=.
QByteArray utf16_base64(const QString &text)
{
    QByteArray raw;
    raw.reserve(text.size() * 2);
    for (QChar c : text) {
        raw.append(static_cast<char>(c.unicode() & 0xFF));
        raw.append(static_cast<char>(c.unicode() >> 8));
    }
    return raw.toBase64();
}

std::optional<QString> from_utf16_base64(QByteArrayView encoded)
{
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    // An odd number of bytes cannot be whole UTF-16 units.
    if (!decoded || decoded.decoded.size() % 2 != 0)
        return std::nullopt;
    QString text(decoded.decoded.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto low = static_cast<unsigned char>(decoded.decoded[2 * i]);
        const auto high = static_cast<unsigned char>(decoded.decoded[2 * i + 1]);
        text[i] = QChar(static_cast<char16_t>(low | (high << 8)));
    }
    return text;
}

// "origin NAME", and the stamp's five numbers when it is known.
QByteArray origin_line(const RecoveryCopy &copy)
{
    QByteArray line = origin_key.toByteArray() + utf16_base64(copy.origin_file);
    if (const std::optional<FileStamp> &stamp = copy.origin_stamp) {
        // read_origin takes these by position, so their order is part of the format. Device and
        // inode go through qint64 and back: an inode of 2^64 - 1 is written as -1 and read as the
        // same value.
        for (const qint64 number :
             {qint64(stamp->device), qint64(stamp->inode), stamp->size, stamp->modified_ns, stamp->changed_ns})
            line.append(' ').append(QByteArray::number(number));
    }
    return line;
}

// Copies written before stamps had a change time give four numbers: without
// it, the file's state since is not known.
bool read_origin(QByteArrayView line, RecoveryCopy &copy)
{
    const QList<QByteArray> fields = line.toByteArray().split(' ');
    const std::optional<QString> name = from_utf16_base64(fields[0]);
    // One field is a name alone, five a name with four numbers, six a name with the full stamp.
    // Five still have their numbers checked, but give no stamp.
    if (!name || (fields.size() != 1 && fields.size() != 5 && fields.size() != 6))
        return false;
    qint64 numbers[5] = {};
    for (qsizetype i = 1; i < fields.size(); ++i) {
        bool ok = false;
        numbers[i - 1] = fields[i].toLongLong(&ok);
        if (!ok)
            return false;
    }
    copy.origin_file = *name;
    if (fields.size() == 6)
        copy.origin_stamp = FileStamp{quint64(numbers[0]), quint64(numbers[1]), numbers[2], numbers[3], numbers[4]};
    return true;
}

} // namespace

void RecoveryCopy::set_body(QByteArrayView body)
{
    file_content = make_pilot_text(body);
    // A size other than head, body and tail together means that make_pilot_text closed the last
    // line with a break of its own; body() takes that break off again.
    last_line_open = file_content.size() != head_size() + body.size() + tail_size();
}

QByteArray RecoveryCopy::body() const
{
    const qsizetype frame_break = last_line_open ? script_format::line_break.size() : 0;
    return file_content.sliced(head_size(), file_content.size() - head_size() - tail_size() - frame_break);
}

// Text goes in as UTF-16 in base64: a line may hold anything, lone
// surrogates included, and a name may hold line breaks.
QByteArray encode_recovery_copy(const RecoveryCopy &copy)
{
    return recovery_header(copy) + copy.file_content;
}

QByteArray recovery_header(const RecoveryCopy &copy)
{
    QByteArray bytes;
    bytes.append(magic).append('\n');
    bytes.append(source_key).append(utf16_base64(copy.source_file)).append('\n');
    bytes.append(origin_line(copy)).append('\n');
    if (copy.last_line_open)
        bytes.append(last_line_open_key).append('\n');
    for (const RecoveryCopy::TextLine &line : copy.text_lines)
        bytes.append(text_line_key).append(QByteArray::number(line.line)).append(' ').append(utf16_base64(line.text)).append('\n');
    bytes.append('\n');
    return bytes;
}

// The header goes out first but holds what only a finished walk can tell: the lines that cannot be
// stored, and whether the last line is open. The first round therefore guesses, with no text lines
// and the flag as passed in. If the walk agrees, the tail ends the copy; otherwise restart() is
// called and a second round writes the corrected header. walk must give a new walk from the start
// each time.
void put_recovery_copy(RecoveryCopy copy, const std::function<std::unique_ptr<BodyWalk>()> &walk,
                       const std::function<QString(qsizetype line)> &line_text, RecoveryPieces &out)
{
    // Text lines passed in are dropped; the walk finds them anew.
    copy.text_lines.clear();
    // The second time round the header is as the walk found it: the text
    // does not change in between.
    for (int round = 0; round < 2; ++round) {
        out.put(recovery_header(copy));
        out.put(PilotFrame::head());
        const std::unique_ptr<BodyWalk> body = walk();
        PilotFrame frame;
        for (QByteArrayView piece = body->next_piece(); !piece.isEmpty(); piece = body->next_piece()) {
            frame.add(piece);
            out.put(piece);
        }
        QList<RecoveryCopy::TextLine> text_lines;
        for (const UnstorableLine &line : body->unstorable())
            text_lines.append({line.line, line_text(line.line)});
        if (round == 1 || (frame.last_line_open() == copy.last_line_open && text_lines.isEmpty())) {
            out.put(frame.tail());
            return;
        }
        copy.last_line_open = frame.last_line_open();
        copy.text_lines = std::move(text_lines);
        out.restart();
    }
}

std::optional<RecoveryCopy> decode_recovery_copy(QByteArrayView bytes)
{
    RecoveryCopy copy;
    qsizetype at = 0;
    bool first = true;
    bool origin_read = false;
    while (true) {
        const qsizetype end = bytes.indexOf('\n', at);
        // A header line without its line feed means that the header was cut short.
        if (end < 0)
            return std::nullopt;
        const QByteArrayView line = bytes.sliced(at, end - at);
        at = end + 1;
        if (first) {
            if (line != magic)
                return std::nullopt;
            first = false;
        } else if (line.isEmpty()) {
            // The first empty line ends the header; later ones belong to the script.
            break;
        } else if (line.startsWith(source_key)) {
            const std::optional<QString> name = from_utf16_base64(line.sliced(source_key.size()));
            if (!name)
                return std::nullopt;
            copy.source_file = *name;
        } else if (line.startsWith(text_line_key)) {
            const QByteArrayView rest = line.sliced(text_line_key.size());
            const qsizetype blank = rest.indexOf(' ');
            bool number_ok = false;
            // Without a blank the number stays -1 and number_ok false, so the line is refused
            // below.
            const qsizetype number = blank < 0 ? -1 : rest.first(blank).toLongLong(&number_ok);
            const std::optional<QString> text = blank < 0 ? std::nullopt : from_utf16_base64(rest.sliced(blank + 1));
            if (!number_ok || number < 0 || !text)
                return std::nullopt;
            copy.text_lines.append({number, *text});
        } else if (line == last_line_open_key) {
            copy.last_line_open = true;
        } else if (line.startsWith(origin_key)) {
            if (!read_origin(line.sliced(origin_key.size()), copy))
                return std::nullopt;
            origin_read = true;
        }
        // Unknown header lines are skipped: a later version may add some.
    }
    // Written before copies held their file's stamp: whether another program
    // changed the file since is not known, so a save over it asks.
    if (!origin_read)
        copy.origin_file = copy.source_file;
    copy.file_content = bytes.sliced(at).toByteArray();
    // A copy is whole only if its frame is, and its checksum matches.
    const QByteArrayView content(copy.file_content);
    // body() slices by these sizes, so shorter content has to be refused before it is called.
    if (content.size() < head_size() + tail_size() + (copy.last_line_open ? script_format::line_break.size() : 0))
        return std::nullopt;
    const QByteArray body = copy.body();
    if (make_pilot_text(body) != content)
        return std::nullopt;
    return copy;
}
