#pragma once

#include "common/cp932.h"
#include "script/file_failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// An LF inside a line (one not after a CR) is carried as a character of its
// own, so that it is not taken for a line break; it is written back as LF.
inline constexpr char16_t lone_line_feed = cp932::carrier_base + '\n';

// The lines of a script file that go into the editor, with their bytes as read.
struct ReadScript {
    // 32 bits suffice: files over 512 MB are refused.
    struct Span {
        quint32 offset;
        quint32 length;
    };

    QByteArray source;            // the file's bytes
    QList<Span> lines;            // kept lines, in file order
    // The text, each kept line followed by '\n', in pieces of whole lines of
    // about a million characters: the text box takes in one piece at a time
    // and lets it go, so that the whole text and the document it fills never
    // stand in memory side by side.
    QList<QString> text_pieces;
    // The text lengths of the lines of at least long_text_bytes, by line;
    // a shorter line's length is read from its bytes when asked for.
    QHash<qint32, qint32> long_text_lengths;
    static constexpr qsizetype long_text_bytes = 1024;
    // The lines whose text a save would not write back as their bytes (ED 40
    // reads as the character written FA 5C; invalid bytes, NUL, an LF inside
    // the line), by index into lines: in most files none.
    QList<qint32> marked;
    bool ends_with_break = true;  // false: the last line has no '\n' after it
    qsizetype invalid_bytes = 0;
    qsizetype first_invalid_line = -1; // index into lines
    qsizetype longest_line = -1;       // index into lines of the longest in bytes

    QByteArrayView line_bytes(qsizetype line) const { return QByteArrayView(source).sliced(lines[line].offset, lines[line].length); }

    // The pieces joined.
    QString text() const;

    // A kept line's text, as it was shown when read, and its length.
    QString line_text(qsizetype line) const { return decode_line(line_bytes(line)); }
    qsizetype text_length(qsizetype line) const;

    // The text of one line's bytes, as reading shows it.
    static QString decode_line(QByteArrayView bytes);

    // The editor text as CP932 bytes: each kept line followed by CR LF.
    QByteArray editor_bytes() const;
};

// Told how many of the total bytes are done, now and then during long work.
using ByteProgress = std::function<void(qint64 done, qint64 total)>;

// Splits bytes into lines at CR (an LF right after a CR belongs to the break),
// drops marker lines, checksum lines and empty lines, and decodes the rest.
ReadScript parse_script(QByteArray bytes, const ByteProgress &progress = {});
// Whether reading a file leaves this line out: an empty line, a marker line
// or a line starting "CHCK_".
bool is_dropped_by_reading(QByteArrayView line);

// Splits a body as a save writes it into its lines, keeping every one (empty
// lines and lines that look like markers too): the editor text it was made from.
ReadScript parse_body(QByteArray body);

// Files larger than this are refused: their text would not fit in memory.
inline constexpr qint64 largest_script_bytes = qint64(512) * 1024 * 1024;

struct ReadOutcome {
    bool ok = false;
    FileFailure failure; // why not, when not ok
    ReadScript script;
};

// Progress runs from 0 to twice the file's size: reading, then decoding.
ReadOutcome read_script_file(const QString &path, const ByteProgress &progress = {});

// The file's bytes alone, in script.source, read as read_script_file reads
// them (progress up to the file's size): for what splits them by itself.
ReadOutcome read_script_bytes(const QString &path, const ByteProgress &progress = {});

// Appends to bytes what is left to read of file, until a read gives nothing
// (atEnd() holds for a pipe before its first byte has come), and no further
// than largest_script_bytes in all.
enum class ReadRest { done, failed, too_large };
ReadRest read_rest(QFile &file, QByteArray &bytes);
