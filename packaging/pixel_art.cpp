/*
 * Scales a picture to a square icon by whole factors only, so no blended colours arise.
 * pixel_art_icon() picks enlarged() or reduced(), then copies the result onto a transparent
 * square. Both helpers pass pixels through normalised(), and reduced() lets wins_over() choose one
 * colour for each block.
 */
#include "packaging/pixel_art.h"

#include <QHash>

#include <algorithm>

namespace {

QRgb normalised(QRgb pixel)
{
    // Transparent pixels may still differ in their hidden colour bits; as 0 they count as one
    // colour in reduced().
    return qAlpha(pixel) == 0 ? 0 : pixel;
}

QImage enlarged(const QImage &art, int factor)
{
    QImage result(art.width() * factor, art.height() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x)
            result.setPixel(x, y, normalised(art.pixel(x / factor, y / factor)));
    }
    return result;
}

// On a tie the opaque colour wins over the ground, and the darker over the
// lighter, so that one-pixel outlines survive.
bool wins_over(QRgb a, int a_count, QRgb b, int b_count)
{
    if (a_count != b_count)
        return a_count > b_count;
    if ((qAlpha(a) == 0) != (qAlpha(b) == 0))
        return qAlpha(b) == 0;
    return qGray(a) < qGray(b);
}

QImage reduced(const QImage &art, int divisor)
{
    QImage result(art.width() / divisor, art.height() / divisor, QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            QHash<QRgb, int> counts;
            for (int dy = 0; dy < divisor; ++dy) {
                for (int dx = 0; dx < divisor; ++dx)
                    ++counts[normalised(art.pixel(x * divisor + dx, y * divisor + dy))];
            }
            QRgb best = counts.constBegin().key();
            for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
                if (wins_over(it.key(), it.value(), best, counts.value(best)))
                    best = it.key();
            }
            result.setPixel(x, y, best);
        }
    }
    return result;
}

} // namespace

QImage pixel_art_icon(const QImage &art, int size)
{
    const QImage source = art.convertToFormat(QImage::Format_ARGB32);
    const int extent = std::max(source.width(), source.height());
    // Both divisions keep the result within size. For a square picture of 32, size 48 gives factor
    // 1 and margins of 8; size 20 gives divisor (32 + 19) / 20 = 2, so 16 pixels and margins of 2.
    // Rounded down, that divisor would be 1 and 32 pixels would not fit.
    const QImage scaled = size >= extent ? enlarged(source, size / extent)
                                         : reduced(source, (extent + size - 1) / size);
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(0);
    const int left = (size - scaled.width()) / 2;
    const int top = (size - scaled.height()) / 2;
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x)
            icon.setPixel(left + x, top + y, scaled.pixel(x, y));
    }
    return icon;
}
