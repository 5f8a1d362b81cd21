#pragma once

#include "common/platform_dialogs.h"

#include <QStringList>

class QWidget;

// The real dialogs: QMessageBox, QInputDialog and Qt's own QFileDialog, each
// modal over the window that is active when it is shown, and the composer itself.
class QtPlatformDialogs : public PlatformDialogs {
public:
    std::optional<QString> file_dialog(const FileDialogRequest &request) override;
    QString input_box(const QString &prompt, const QString &title) override;
    std::unique_ptr<ProgressIndicator> show_progress(const QString &label, bool cancellable = false) override;
    std::optional<QString> compose_line(LineComposer &composer, const QString &letter) override
    {
        return composer.compose(letter);
    }

    // "desc|pattern|desc|pattern|" as Qt name filters, one per pair.
    static QStringList name_filters(const QString &filter_list);

protected:
    MessageAnswer show_message_box(const MessageRequest &request) override;

private:
    static QWidget *dialog_parent();
};
