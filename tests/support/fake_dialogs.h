#pragma once

#include "common/platform_dialogs.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Answers the platform dialogs from queues, and records what was asked.
class FakeDialogs : public PlatformDialogs {
public:
    struct Message {
        QString text;
        vb_integer type;
        QString title;
    };

    // Answers, taken in order. An empty queue answers Cancel (file dialog and
    // input box) or the box's escape result (message box).
    QList<std::optional<QString>> file_answers;
    QList<vb_integer> message_answers;
    QList<QString> input_answers;

    // Run when a message box is shown, before it answers (to check state at that moment).
    std::function<void(const Message &)> on_message;
    // Run when a file dialog has been answered with a name, before the caller goes on.
    std::function<void(const QString &)> on_file_chosen;

    QList<FileDialogRequest> file_requests;
    QList<Message> messages;
    QList<QString> input_prompts;

    std::optional<QString> file_dialog(const FileDialogRequest &request) override;
    QString input_box(const QString &prompt, const QString &title) override;
    std::unique_ptr<ProgressIndicator> show_progress(const QString &label, bool cancellable = false) override;

    // Progress shown: its label and the last (done, total) reported.
    struct Progress {
        QString label;
        bool cancellable = false;
        qint64 updates = 0;
        qint64 done = 0;
        qint64 total = 0;
    };
    QList<std::shared_ptr<Progress>> progress;
    // A cancellable indicator is cancelled once done / total reaches this.
    std::optional<double> cancel_progress_at;

protected:
    vb_integer show_message_box(const QString &text, vb_integer type, const QString &title) override;
};
