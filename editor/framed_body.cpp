/*
 * Hands out a script file piece by piece: the head, the body, then a tail worked out from the
 * pieces passed on.
 */
#include "editor/framed_body.h"

FramedBody::FramedBody(BodyWalk &body, qint64 size_hint, bool checked)
    : body_(body), size_hint_(size_hint), checked_(checked)
{
}

QByteArrayView FramedBody::next()
{
    switch (part_) {
    case Part::head:
        part_ = Part::body;
        frame_bytes_ = PilotFrame::head();
        return frame_bytes_;
    case Part::body: {
        const QByteArrayView piece = body_.next_piece();
        // Tested before the piece is used, so that a body with such a line never gets its tail.
        if (!body_.unstorable().isEmpty()) {
            stopped_ = true;
            part_ = Part::end;
            return {};
        }
        if (!piece.isEmpty()) {
            frame_.add(piece);
            return piece;
        }
        part_ = Part::end;
        frame_bytes_ = frame_.tail();
        return frame_bytes_;
    }
    case Part::end:
        break;
    }
    return {};
}
