#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

// The file dialog's list with its sizes and dates in the program's locale:
// Qt's file system model writes them in the desktop's, whatever the
// program speaks. (The kinds follow the default locale already.)
class FileDetailsInLocale : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit FileDetailsInLocale(const QLocale &locale, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QLocale locale_;
};
