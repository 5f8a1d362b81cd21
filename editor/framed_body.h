#pragma once

#include "script/piecewise_write.h"
#include "script/pilot_frame.h"
#include "editor/script_body.h"

#include <QByteArray>

// A script file's content as its body is made: the start marker's line, the
// body's pieces as the walk makes them, the end marker's and the checksum's
// lines. A line that cannot be stored stops it: such a body is not saved.
class FramedBody final : public ContentPieces {
public:
    // checked: the lines were walked before and every one can be stored.
    FramedBody(BodyWalk &body, qint64 size_hint, bool checked);

    QByteArrayView next() override;
    qint64 size_hint() const override { return size_hint_; }
    bool may_stop() const override { return !checked_; }
    bool stopped() const override { return stopped_; }

private:
    enum class Part { head, body, end };

    BodyWalk &body_;
    qint64 size_hint_;
    bool checked_;
    bool stopped_ = false;
    Part part_ = Part::head;
    PilotFrame frame_;
    QByteArray frame_bytes_;
};
