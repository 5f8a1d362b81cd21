// Build tool: writes the program's icon at each size given, as SIZE.png.
//   make_icons PICTURE.xpm FOLDER SIZE...
#include "packaging/pixel_art.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

// Exits with 2 for a wrong call and with 1 when the picture, the folder or an icon fails. Sizes
// are taken in order, so icons written before a failing size stay in the folder.
int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons PICTURE FOLDER SIZE...\n");
        return 2;
    }
    const QString picture = QFile::decodeName(argv[1]);
    const QImage art(picture);
    if (art.isNull()) {
        std::fprintf(stderr, "make_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir folder(QFile::decodeName(argv[2]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_icons: cannot make %s\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        // The name comes from the parsed number: 016 gives 16.png.
        const QString file = folder.filePath(QString::number(size) + QStringLiteral(".png"));
        // The order matters: a size of 0 would divide by zero in pixel_art_icon(), so the number
        // is checked first.
        if (!ok || size <= 0 || !pixel_art_icon(art, size).save(file, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write the %s-pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
