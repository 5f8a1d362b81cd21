#pragma once

#include <QProxyStyle>

// A frame whose caption begins with blanks that make room for a picture on
// its top-left corner: the caption's text is moved right, if need be, so that
// it starts where the picture ends instead of under it.
class CaptionAfterPictureStyle : public QProxyStyle {
public:
    explicit CaptionAfterPictureStyle(int picture_right) : picture_right_(picture_right) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;

private:
    int picture_right_;
};
