#include "editor/ui/document_lines.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>

// Qt's own document holds its text in fragments of one buffer; its public
// ways out copy every line (a block's text() walks to it from the root, six
// times the cost of the whole text copied at once), so the save reads them
// where they stand.
#include <QtGui/private/qtextdocument_p.h>

namespace {

class DocumentLines final : public BodyLines {
public:
    DocumentLines(const QTextDocument &document, int tag_property)
        : document_(document), text_(QTextDocumentPrivate::get(&document)->buffer()),
          fragment_(QTextDocumentPrivate::get(&document)->begin()), end_(QTextDocumentPrivate::get(&document)->end()),
          tag_property_(tag_property)
    {
        if (tag_property_ >= 0)
            block_ = document.begin();
    }

    bool next(QStringView &text, FileLines::Tag &tag) override;
    qsizetype characters() const override { return document_.characterCount(); }

private:
    FileLines::Tag next_tag();

    const QTextDocument &document_;
    const QString text_; // shared with the document, not copied
    QTextDocumentPrivate::FragmentIterator fragment_;
    const QTextDocumentPrivate::FragmentIterator end_;
    QString joined_;       // a line of several fragments
    int tag_property_;
    QTextBlock block_;
    QHash<int, FileLines::Tag> tag_by_format_;
};

FileLines::Tag DocumentLines::next_tag()
{
    if (!block_.isValid())
        return 0;
    const int format = block_.blockFormatIndex();
    auto known = tag_by_format_.constFind(format);
    if (known == tag_by_format_.cend())
        known = tag_by_format_.insert(format, block_.blockFormat().property(tag_property_).toLongLong());
    block_ = block_.next();
    return *known;
}

bool DocumentLines::next(QStringView &text, FileLines::Tag &tag)
{
    if (fragment_ == end_)
        return false;
    // Every block, the last too, ends with its separator, which Qt keeps as
    // a fragment of its own: no fragment of text holds one.
    const QChar *const buffer = text_.constData();
    QStringView first; // the line so far, while it stands in one fragment
    bool joining = false;
    for (; fragment_ != end_; ++fragment_) {
        const QTextFragmentData *const fragment = *fragment_;
        const QStringView part(buffer + fragment->stringPosition, qsizetype(fragment->size_array[0]));
        if (part.size() == 1 && part.front() == QChar::ParagraphSeparator) {
            ++fragment_;
            break;
        }
        if (joining) {
            joined_.append(part);
        } else if (first.isEmpty()) {
            first = part;
        } else {
            joined_.resize(0);
            joined_.append(first).append(part);
            joining = true;
        }
    }
    text = joining ? QStringView(joined_) : first;
    tag = tag_property_ >= 0 ? next_tag() : 0;
    return true;
}

} // namespace

std::unique_ptr<BodyLines> document_lines(const QTextDocument &document, int tag_property)
{
    return std::make_unique<DocumentLines>(document, tag_property);
}
