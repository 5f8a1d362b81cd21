#pragma once

#include <QString>
#include <QStringList>

// Every file that installing puts in place, relative to the prefix: the
// editor's library where the build says (PELMOMEN_EDITOR_LIBRARY_FILE).
inline QStringList installed_files(const QString &app_id)
{
    QStringList files{
        QStringLiteral("bin/pelmomen"),
        QStringLiteral(PELMOMEN_EDITOR_LIBRARY_FILE),
        QStringLiteral("share/applications/") + app_id + QStringLiteral(".desktop"),
        QStringLiteral("share/metainfo/") + app_id + QStringLiteral(".metainfo.xml"),
        QStringLiteral("share/man/man1/pelmomen.1.gz"),
        QStringLiteral("share/mime/packages/") + app_id + QStringLiteral(".xml"),
        QStringLiteral("share/doc/pelmomen/copyright"),
        QStringLiteral("share/doc/pelmomen/changelog.gz"),
        QStringLiteral("share/lintian/overrides/pelmomen"),
    };
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        files.append(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + app_id + QStringLiteral(".png"));
    files.sort();
    return files;
}
