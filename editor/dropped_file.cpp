/*
 * Yields a path only for drag data with exactly one URL, and that a local one; whether the file
 * exists is not checked.
 */
#include "editor/dropped_file.h"

#include <QMimeData>
#include <QUrl>

std::optional<QString> dropped_file(const QMimeData &data)
{
    if (!data.hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return std::nullopt;
    return urls.constFirst().toLocalFile();
}
