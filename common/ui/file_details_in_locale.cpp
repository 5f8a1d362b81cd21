/*
 * Puts the sizes, the dates and the kind of folders into the given locale and wording as a
 * QFileSystemModel's texts pass to the view; the rest goes through unchanged.
 */
#include "common/ui/file_details_in_locale.h"

#include <QDateTime>
#include <QFileSystemModel>

namespace {
// The columns of QFileSystemModel.
constexpr int size_column = 1;
constexpr int kind_column = 2;
constexpr int date_column = 3;
} // namespace

FileDetailsInLocale::FileDetailsInLocale(const QLocale &locale, const QString &folder_kind, QObject *parent)
    : QIdentityProxyModel(parent), locale_(locale), folder_kind_(folder_kind)
{
}

QVariant FileDetailsInLocale::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    // With another source model files is null and its texts go through as they are, as does the
    // name in column 0.
    if (role != Qt::DisplayRole || files == nullptr || index.column() < size_column || index.column() > date_column)
        return QIdentityProxyModel::data(index, role);
    // files understands only its own indexes, not this proxy's.
    const QModelIndex source = mapToSource(index);
    if (index.column() == kind_column)
        return files->isDir(source) ? folder_kind_ : QIdentityProxyModel::data(index, role);
    if (index.column() == date_column)
        return locale_.toString(files->lastModified(source), QLocale::ShortFormat);
    // A folder has no size to show.
    return files->isDir(source) ? QString() : locale_.formattedDataSize(files->size(source));
}
