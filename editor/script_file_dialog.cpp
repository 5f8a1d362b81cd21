#include "editor/script_file_dialog.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

const QString ScriptFileDialog::filter_list = u"Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|"_s;
const QString ScriptFileDialog::default_extension = u"TXT"_s;
const QString ScriptFileDialog::open_title = u"ＭＹオリジナルメニューファイルを開く"_s;
const QString ScriptFileDialog::save_title = u"ＭＹオリジナルメニューファイルを保存"_s;

namespace {

QString with_default_extension(const QString &name, FileDialogKind kind)
{
    const QFileInfo info(name);
    if (!info.suffix().isEmpty())
        return name;
    // An existing file without an extension is opened as it is named.
    if (kind == FileDialogKind::open && info.isFile())
        return name;
    return name + u'.' + ScriptFileDialog::default_extension;
}

} // namespace

std::optional<QString> ScriptFileDialog::choose(FileDialogKind kind)
{
    const FileDialogRequest request{kind, kind == FileDialogKind::open ? open_title : save_title, filter_list,
                                    default_extension, file_name_};
    const std::optional<QString> chosen = dialogs_.file_dialog(request);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    file_name_ = with_default_extension(*chosen, kind);
    return file_name_;
}
