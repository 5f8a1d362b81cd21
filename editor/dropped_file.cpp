#include "editor/dropped_file.h"

#include "common/file_names.h"

#include <QMimeData>
#include <QUrl>

std::optional<QString> dropped_file(const QMimeData &data)
{
    if (!data.hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return std::nullopt;
    // By the bytes of its name: toLocalFile() reads them as UTF-8, and a name
    // in Shift-JIS would come out as another name.
    const QByteArray path = QByteArray::fromPercentEncoding(urls.constFirst().path(QUrl::FullyEncoded).toLatin1());
    return file_names::from_bytes(path);
}
