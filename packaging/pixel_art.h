#pragma once

#include <QImage>

// A square icon of size pixels made from pixel art without smoothing: each
// picture pixel becomes a block of whole pixels (or, for a size below the
// picture's, each block of pixels becomes the block's commonest colour),
// centred on a transparent ground where the size is not a whole multiple.
QImage pixel_art_icon(const QImage &art, int size);
