/*
 * Turns file names from bytes into text and back. sequence_at accepts strictly well-formed UTF-8
 * only, and from_bytes makes a lone surrogate of each byte it refuses. is_carrier recognises these
 * again for to_bytes, has_carried_bytes and shown, so the three agree on what a carried byte is.
 * canonical uses that test to choose between Qt and realpath.
 */
#include "common/file_names.h"

#include <QFileInfo>

#include <climits>
#include <cstdlib>

namespace {

constexpr char16_t carrier_base = 0xDC00;

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at bytes[at] and its code
// point, or 0 when the byte starts none (a stray continuation byte, an
// overlong form, a surrogate, a code beyond U+10FFFF, a cut sequence).
qsizetype sequence_at(QByteArrayView bytes, qsizetype at, char32_t &code)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    qsizetype length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + i]);
        if (!is_continuation(byte))
            return 0;
        code = (code << 6) | (byte & 0x3F);
    }
    // C0 AF works out to 2F, below the 80 that two bytes must reach. ED B2 80 works out to U+DC80,
    // which is the carrier of the single byte 80: accepted, the two could not be told apart.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool is_carrier(QChar c, QStringView name, qsizetype at)
{
    // A surrogate pair is a character; a lone low surrogate from 0x80 on is a byte.
    const bool paired = at > 0 && name[at - 1].isHighSurrogate();
    // The range starts at 80 because a lower byte is a sequence by itself and from_bytes never
    // carries it.
    return c.isLowSurrogate() && !paired && c.unicode() >= carrier_base + 0x80 && c.unicode() <= carrier_base + 0xFF;
}

} // namespace

namespace file_names {

QString from_bytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t code = 0;
        const qsizetype length = sequence_at(bytes, at, code);
        if (length == 0) {
            // Only one byte is used up: E3 81 41 gives U+DCE3, U+DC81 and then A.
            name.append(QChar(char16_t(carrier_base + static_cast<unsigned char>(bytes[at]))));
            ++at;
            continue;
        }
        name.append(QString::fromUcs4(&code, 1));
        at += length;
    }
    return name;
}

QByteArray to_bytes(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype run = 0; // where the characters not yet converted start
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!is_carrier(name[at], name, at))
            continue;
        // Carriers stay out of the run, as toUtf8 would replace a lone surrogate.
        bytes.append(name.sliced(run, at - run).toUtf8());
        bytes.append(char(name[at].unicode() - carrier_base));
        run = at + 1;
    }
    bytes.append(name.sliced(run).toUtf8());
    return bytes;
}

bool has_carried_bytes(QStringView name)
{
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (is_carrier(name[at], name, at))
            return true;
    }
    return false;
}

QString shown(QStringView name)
{
    QString text = name.toString();
    for (qsizetype at = 0; at < text.size(); ++at) {
        // U+FFFD is no high surrogate, so changing the text in place does not alter the test of
        // the next character.
        if (is_carrier(text[at], text, at))
            text[at] = QChar::ReplacementCharacter;
    }
    return text;
}

QString canonical(const QString &name)
{
    if (!has_carried_bytes(name))
        return QFileInfo(name).canonicalFilePath();
    char resolved[PATH_MAX];
    // realpath gets the name's real bytes; when it fails, the result is empty.
    if (::realpath(to_bytes(name).constData(), resolved) == nullptr)
        return {};
    return from_bytes(resolved);
}

} // namespace file_names
