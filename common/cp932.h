#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// CP932 conversion through Qt's ICU-backed codec, with its quirks mended:
// - a byte that is no CP932 character decodes to its carrier (below), so that
//   it survives edits of its line (the codec gives U+001A, like byte 7F);
// - the control bytes 1A, 1C and 7F are their own characters (the codec swaps them);
// - a lead byte at the end of the input is reported, not held back.
namespace cp932 {

// False when this Qt has no CP932 codec; nothing must then be read or written.
bool available();

bool is_lead_byte(unsigned char byte);

// A byte carried through the text as the lone surrogate U+DC00 + byte, as
// Python's surrogateescape does: no keyboard or clipboard gives one, and it is
// encoded back as that byte. (A surrogate pair is never a carrier.)
inline constexpr char16_t carrier_base = 0xDC00;
inline QChar carrier_of(unsigned char byte) { return QChar(char16_t(carrier_base + byte)); }
// The byte that text[at] carries, or -1 when it is an ordinary character.
int carried_byte(QStringView text, qsizetype at);
bool has_carrier(QStringView text);
// text with every carrier replaced by U+FFFD, a character without a code.
QString without_carriers(QString text);

// Appends the text of a complete piece of bytes (nothing is held back) and
// returns how many of its bytes were invalid.
qsizetype append_decoded(QString &out, QByteArrayView bytes);

// Appends the bytes of text (a carrier as its byte) and returns true, or appends
// nothing, puts the indexes of the characters that have no code into
// unencodable and returns false.
bool append_encoded(QByteArray &out, QStringView text, QList<qsizetype> *unencodable = nullptr);

// Writes the bytes of text at to, which has room for 2 * text.size() of
// them, and returns where they end: through a table asked of the codec once,
// with no call of it. Returns nullptr when text holds a character that the
// table leaves to append_encoded: one without a code, a surrogate (so a
// carrier), U+F86F.
char *encode_by_table(char *to, QStringView text);

// The codec's own bytes for text, a character without a code as FC FC or as
// nothing, the controls it swaps not mended: for a table asked of it once.
QByteArray codec_bytes(QStringView text);

struct Decoded {
    QString text;
    qsizetype invalid_bytes = 0;
};
Decoded decode(QByteArrayView bytes);

struct Encoded {
    QByteArray bytes;
    QList<qsizetype> unencodable;
    bool ok() const { return unencodable.isEmpty(); }
};
Encoded encode(QStringView text);

} // namespace cp932
