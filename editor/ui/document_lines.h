#pragma once

#include "editor/body_lines.h"

#include <memory>

class QTextDocument;

// The lines of a document as a save reads them, straight out of the pieces
// Qt keeps its text in: no line is copied but one that stands in more than
// one piece (an edited line). With tag_property, each line's tag is read
// from that property of its block's format; without, no line has one. The
// document must stay unchanged while its lines are read.
std::unique_ptr<BodyLines> document_lines(const QTextDocument &document, int tag_property = -1);
