#include "editor/ui/caption_after_picture_style.h"

#include <QStyleOptionGroupBox>

QRect CaptionAfterPictureStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                               SubControl part, const QWidget *widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || part != SC_GroupBoxLabel || !box)
        return rect;
    qsizetype blanks = 0;
    while (blanks < box->text.size() && box->text[blanks].isSpace())
        ++blanks;
    // The blanks as the caption draws them, shaped with the text after them:
    // measured alone they would take other fonts, and asking for those costs
    // the first frame a font look-up of its own.
    const int text_left = rect.left() + box->fontMetrics.horizontalAdvance(box->text, static_cast<int>(blanks));
    if (text_left < picture_right_)
        rect.translate(picture_right_ - text_left, 0);
    return rect;
}
