#pragma once

#include "common/platform_dialogs.h"

#include <QString>

#include <optional>

// The common file dialog of the editor window: one set-up for Open and Save As,
// and the last chosen name, offered again by the next showing of either.
class ScriptFileDialog {
public:
    static const QString filter_list;
    static const QString default_extension;

    explicit ScriptFileDialog(PlatformDialogs &dialogs) : dialogs_(dialogs) {}

    // The chosen file's full name, with ".TXT" added to a name typed without an
    // extension; nothing when the user cancelled.
    std::optional<QString> choose(FileDialogKind kind);

    // name as the file to use: ".TXT" added to a name without an extension (or
    // after its final dot), unless Open names an existing file. Where that
    // file does not exist, the one file whose extension differs only in case.
    static QString with_default_extension(const QString &name, FileDialogKind kind);

    const QString &file_name() const { return file_name_; }
    // Offers name at the next showing, as if it had been chosen.
    void remember(const QString &name) { file_name_ = name; }

private:
    PlatformDialogs &dialogs_;
    QString file_name_;
};
