/*
 * Cuts a text at its separator, one line per call, walking the tagged lines alongside in a single
 * forward pass.
 */
#include "editor/body_lines.h"

TextLines::TextLines(QStringView text, QChar separator, std::span<const TaggedLine> tagged)
    : text_(text), separator_(separator), tagged_(tagged), next_tagged_(tagged_.begin())
{
}

bool TextLines::next(QStringView &text, FileLines::Tag &tag)
{
    if (done_)
        return false;
    qsizetype end = text_.indexOf(separator_, start_);
    // What follows the last separator is a line too, even when empty: "a", separator gives "a" and
    // "".
    if (end < 0) {
        end = text_.size();
        done_ = true;
    }
    text = text_.sliced(start_, end - start_);
    start_ = end + 1;
    while (next_tagged_ != tagged_.end() && next_tagged_->line < line_)
        ++next_tagged_;
    tag = next_tagged_ != tagged_.end() && next_tagged_->line == line_ ? next_tagged_->tag : 0;
    ++line_;
    return true;
}
