#include "lsp/message_framing.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QByteArrayView header_end = "\r\n\r\n";

QString printable(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 80)));
}

QList<QByteArrayView> header_lines(QByteArrayView header)
{
    QList<QByteArrayView> lines;
    while (!header.isEmpty()) {
        const qsizetype end = header.indexOf("\r\n");
        lines.append(end < 0 ? header : header.first(end));
        header = end < 0 ? QByteArrayView() : header.sliced(end + 2);
    }
    return lines;
}

} // namespace

void MessageReader::feed(QByteArrayView bytes)
{
    if (skipping_ > 0) {
        const qsizetype dropped = std::min(skipping_, bytes.size());
        skipping_ -= dropped;
        bytes = bytes.sliced(dropped);
    }
    buffer_.append(bytes);
    parse();
}

QList<FramedInput> MessageReader::take()
{
    return std::exchange(ready_, {});
}

void MessageReader::parse()
{
    while (skipping_ == 0) {
        if (body_size_ < 0 && !parse_header())
            break;
        if (skipping_ > 0 || body_size_ < 0)
            continue;
        if (buffer_.size() - read_ < body_size_)
            break;
        ready_.append({FramedInput::Kind::body, buffer_.sliced(read_, body_size_), {}});
        read_ += body_size_;
        body_size_ = -1;
    }
    // Keep only what is still to be read.
    if (read_ > 0 && (read_ == buffer_.size() || read_ > buffer_.size() / 2)) {
        buffer_.remove(0, read_);
        read_ = 0;
    }
}

// Reads one header if it is all there. A header without a length that can be
// used is dropped with its fault told; the next header follows it.
bool MessageReader::parse_header()
{
    const QByteArrayView rest = QByteArrayView(buffer_).sliced(read_);
    // Only so much is searched, whatever has come: the stream decides, not
    // how it was cut into reads.
    const QByteArrayView window = rest.first(std::min(rest.size(), largest_header + header_end.size()));
    const qsizetype end = window.indexOf(header_end);
    if (end < 0) {
        if (window.size() < largest_header + header_end.size())
            return false;
        // Keep the last bytes: they may begin the end of a header.
        ready_.append({FramedInput::Kind::bad_header, {},
                       u"a header of more than %1 bytes without its end: \"%2\""_s.arg(largest_header).arg(printable(rest))});
        read_ += largest_header + 1;
        return true;
    }
    // Bytes before the header's first name belong to no message: what is left
    // of a body that a bad header did not measure.
    const qsizetype first_name = window.first(end).toByteArray().toLower().indexOf("content-");
    if (first_name != 0) {
        const qsizetype garbage = first_name < 0 ? end + header_end.size() : first_name;
        ready_.append({FramedInput::Kind::bad_header, {},
                       u"%1 bytes that begin no header: \"%2\""_s.arg(garbage).arg(printable(rest.first(garbage)))});
        read_ += garbage;
        return true;
    }
    const QByteArrayView header = rest.first(end);
    read_ += end + header_end.size();

    qsizetype length = -1;
    QString fault;
    for (QByteArrayView line : header_lines(header)) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            fault = u"a header line without a name: \"%1\""_s.arg(printable(line));
            break;
        }
        const QByteArrayView name = line.first(colon).trimmed();
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qlonglong number = value.toLongLong(&ok);
            const bool digits = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!ok || !digits || (length >= 0 && number != length)) {
                fault = u"a Content-Length that is no length: \"%1\""_s.arg(printable(value));
                break;
            }
            length = qsizetype(number);
        } else if (name.compare("Content-Type", Qt::CaseInsensitive) == 0) {
            // utf8 is the protocol's old spelling of utf-8.
            if (!value.contains("utf-8") && !value.contains("utf8") && value.contains("charset")) {
                fault = u"a Content-Type other than utf-8: \"%1\""_s.arg(printable(value));
                break;
            }
        }
    }
    if (fault.isEmpty() && length < 0)
        fault = u"a header without Content-Length: \"%1\""_s.arg(printable(header));
    if (!fault.isEmpty()) {
        ready_.append({FramedInput::Kind::bad_header, {}, fault});
        return true;
    }
    if (length > largest_body) {
        ready_.append({FramedInput::Kind::too_large, {},
                       u"a message of %1 bytes, over the bound of %2 bytes"_s.arg(length).arg(largest_body)});
        const qsizetype here = std::min(length, buffer_.size() - read_);
        read_ += here;
        skipping_ = length - here;
        return true;
    }
    body_size_ = length;
    return true;
}

QByteArray framed(QByteArrayView body)
{
    QByteArray out = "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    out.append(body);
    return out;
}
