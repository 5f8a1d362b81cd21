/*
 * Wraps a body in its marker and checksum lines, as three pieces or joined in one array.
 */
#include "script/script_format.h"

#include "common/huge_pages.h"
#include "script/pilot_frame.h"

PilotText pilot_text(QByteArrayView editor_text)
{
    PilotText text;
    text.body = editor_text;
    PilotFrame frame;
    frame.add(text.body);
    text.head = PilotFrame::head();
    text.tail = frame.tail();
    return text;
}

QByteArray make_pilot_text(QByteArrayView editor_text)
{
    const PilotText text = pilot_text(editor_text);
    QByteArray content;
    // The full size up front keeps the appends from moving the buffer advised below.
    content.reserve(text.size());
    prefer_huge_pages(content.data(), content.capacity());
    for (const QByteArrayView piece : text.pieces())
        content.append(piece);
    return content;
}
