#pragma once

#include "common/platform_dialogs.h"
#include "tests/support/loud_failure.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Answers the platform dialogs from queues, and records what was asked. Every
// dialog shown must find its answer queued, and every answer queued must be
// taken by the time this goes away: the running test fails otherwise, at
// the line that set this up (pass SourcePlace::current() through
// std::make_unique, whose own line it would be).
class FakeDialogs : public PlatformDialogs {
public:
    explicit FakeDialogs(SourcePlace set_up_at = SourcePlace::current()) : set_up_at_(set_up_at) {}
    ~FakeDialogs() override;
    FakeDialogs(const FakeDialogs &) = delete;
    FakeDialogs &operator=(const FakeDialogs &) = delete;

    // Answers, taken in order.
    QList<std::optional<QString>> file_answers; // nothing: the user cancels
    QList<MessageAnswer> message_answers;
    QList<QString> input_answers;               // empty: the user cancels
    QList<std::optional<QString>> composed_lines; // nothing: no line to insert
    // The real composer is shown instead, for the tests that drive it.
    bool shows_composer = false;

    // Run when a message box is shown, before it answers (to check state at that moment).
    std::function<void(const MessageRequest &)> on_message;
    // Run when a file dialog has been answered with a name, before the caller goes on.
    std::function<void(const QString &)> on_file_chosen;

    QList<FileDialogRequest> file_requests;
    QList<MessageRequest> messages;
    QList<QString> input_prompts;
    QList<QString> composed_commands; // the letter of each composer shown

    std::optional<QString> file_dialog(const FileDialogRequest &request) override;
    QString input_box(const QString &prompt, const QString &title) override;
    std::unique_ptr<ProgressIndicator> show_progress(const QString &label, bool cancellable = false) override;
    std::optional<QString> compose_line(LineComposer &composer, const QString &letter) override;

    // Fails the running test on answers not taken, and drops them.
    void expect_all_answers_taken();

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
    // Run at each report of progress, as a real progress dialog runs the
    // events that wait (a timer's among them).
    std::function<void(qint64 done, qint64 total)> on_progress;

protected:
    MessageAnswer show_message_box(const MessageRequest &request) override;

private:
    SourcePlace set_up_at_;
};
