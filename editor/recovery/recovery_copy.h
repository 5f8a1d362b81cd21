#pragma once

#include "editor/script_body.h"
#include "script/file_stamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What a recovery copy holds: the bytes a save would write for the script,
// the file the script came from, and the text of any line that CP932 cannot
// hold (a save would refuse it, but it is the user's work all the same).
struct RecoveryCopy {
    struct TextLine {
        qsizetype line = 0; // 0-based line of the script
        QString text;
    };

    QString source_file;      // empty for a script never opened or saved
    // The file last read or saved, and its stamp then: once restored, a save
    // over it asks if another program has changed it meanwhile. A stamp not
    // known (a copy of an earlier version) counts as changed.
    QString origin_file;
    std::optional<FileStamp> origin_stamp;
    QByteArray file_content;  // what a save writes: markers, body, checksum
    // The script's last line has no break: the CR LF that file_content has
    // after it is the frame's, and the restored script ends without it.
    bool last_line_open = false;
    QList<TextLine> text_lines;

    // file_content and last_line_open for the script's body.
    void set_body(QByteArrayView body);
    // The script's lines joined by CR LF, as set_body was given them.
    QByteArray body() const;
};

// The copy as stored: a short header, then the file content unchanged.
QByteArray encode_recovery_copy(const RecoveryCopy &copy);
// The header alone, which comes before the file content.
QByteArray recovery_header(const RecoveryCopy &copy);

// Where a copy goes as it is made, in order. restart: what was put so far is
// to be thrown away, for the copy made again from its start.
class RecoveryPieces {
public:
    virtual ~RecoveryPieces() = default;
    virtual void put(QByteArrayView bytes) = 0;
    virtual void restart() = 0;
};

// Puts the copy of a script into out as its body is made, so that it never
// stands whole in memory: copy's names and stamp, then the file content a
// save would write for the body that walk makes (a new walk at each call).
// The header also holds the text of each line a save would refuse
// (line_text gives it) and whether the last line is left open, known only
// once the body is walked: where they are not as copy has them
// (last_line_open, no such lines), the copy is made again with them.
void put_recovery_copy(RecoveryCopy copy, const std::function<std::unique_ptr<BodyWalk>()> &walk,
                       const std::function<QString(qsizetype line)> &line_text, RecoveryPieces &out);
// Nothing when the bytes are not a whole copy (another program's file, or damage).
std::optional<RecoveryCopy> decode_recovery_copy(QByteArrayView bytes);
