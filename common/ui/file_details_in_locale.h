#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

// The file dialog's list with its sizes, kinds and dates in the program's
// language: Qt's file system model writes sizes and dates in the desktop's
// locale whatever the program speaks, and calls a folder "Folder" where its
// translations lack the word. (The kinds of file follow the default locale.)
class FileDetailsInLocale : public QIdentityProxyModel {
    Q_OBJECT
public:
    FileDetailsInLocale(const QLocale &locale, const QString &folder_kind, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QLocale locale_;
    QString folder_kind_;
};
