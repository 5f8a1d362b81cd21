#include "common/ui/filtering_file_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

void FilteringFileDialog::accept()
{
    auto *name_edit = findChild<QLineEdit *>(u"fileNameEdit"_s);
    auto *files = findChild<QFileSystemModel *>();
    const QString typed = name_edit ? QDir::fromNativeSeparators(name_edit->text()) : QString();
    const qsizetype slash = typed.lastIndexOf(u'/');
    const QString pattern = typed.sliced(slash + 1);
    if (!files || !(pattern.contains(u'*') || pattern.contains(u'?'))) {
        QFileDialog::accept();
        return;
    }
    if (slash >= 0) {
        const QString folder = QDir(directory()).absoluteFilePath(typed.left(slash + 1));
        if (!QFileInfo(folder).isDir())
            return; // nothing to list: the name stays for the user to correct
        setDirectory(folder);
    }
    // Until another filter is chosen from the list of filters.
    files->setNameFilters(pattern.split(u';', Qt::SkipEmptyParts));
    name_edit->setText(pattern);
    name_edit->selectAll();
}

void FilteringFileDialog::done(int result)
{
    // The name's completion list holds the keyboard while it is open, and Qt
    // closes it only when the dialog is destroyed: keys typed just after the
    // dialog closed were lost to it.
    if (auto *name_edit = findChild<QLineEdit *>(u"fileNameEdit"_s); name_edit && name_edit->completer())
        name_edit->completer()->popup()->hide();
    QFileDialog::done(result);
}
