#pragma once

#include "editor/file_lines.h"

#include <QStringView>

#include <span>

// The lines of a script one after another, as a save reads them: the script
// box's document, or a text. Each comes with the tag its line carries.
class BodyLines {
public:
    virtual ~BodyLines() = default;

    // The next line's text, valid until the next call, and its tag (0 for
    // none); false after the last line.
    virtual bool next(QStringView &text, FileLines::Tag &tag) = 0;
    // About how many characters the lines hold, to make room for their bytes.
    virtual qsizetype characters() const = 0;
};

// The lines of a text joined by separator, those in tagged (in the order of
// the lines) with their tags.
class TextLines final : public BodyLines {
public:
    TextLines(QStringView text, QChar separator, std::span<const TaggedLine> tagged = {});

    bool next(QStringView &text, FileLines::Tag &tag) override;
    qsizetype characters() const override { return text_.size(); }

private:
    QStringView text_;
    QChar separator_;
    std::span<const TaggedLine> tagged_;
    std::span<const TaggedLine>::iterator next_tagged_;
    qsizetype start_ = 0;
    qsizetype line_ = 0;
    bool done_ = false;
};
