/*
 * Plays the user's part in tests: a dialog call is recorded, then answered from the front of the
 * queue the test has filled. A call that finds its queue empty fails the running test but still
 * returns a refusal or an empty value, so the caller can go on. Progress uses no queue; the
 * indicator handed out writes into a record that the test can read.
 */
#include "tests/support/fake_dialogs.h"

using namespace Qt::StringLiterals;

// Reports only what was queued since the last explicit check, which emptied the queues.
FakeDialogs::~FakeDialogs()
{
    expect_all_answers_taken();
}

void FakeDialogs::expect_all_answers_taken()
{
    if (!file_answers.isEmpty() || !message_answers.isEmpty() || !input_answers.isEmpty()
        || !composed_lines.isEmpty()) {
        fail_running_test(u"answers never asked for: %1 file dialog, %2 message box, %3 input box, %4 composer"_s
                              .arg(file_answers.size())
                              .arg(message_answers.size())
                              .arg(input_answers.size())
                              .arg(composed_lines.size()),
                          set_up_at_);
    }
    // Emptied after the report has counted them, so the same leftovers are not reported again by
    // the destructor.
    file_answers.clear();
    message_answers.clear();
    input_answers.clear();
    composed_lines.clear();
}

std::optional<QString> FakeDialogs::file_dialog(const FileDialogRequest &request)
{
    file_requests.append(request);
    if (file_answers.isEmpty()) {
        fail_running_test(u"a file dialog that no answer was queued for: "_s + request.title, set_up_at_);
        return std::nullopt;
    }
    std::optional<QString> answer = file_answers.takeFirst();
    // A queued "nothing" is a cancelled dialog, for which the hook does not run.
    if (answer && on_file_chosen)
        on_file_chosen(*answer);
    return answer;
}

QString FakeDialogs::input_box(const QString &prompt, const QString &title)
{
    input_prompts.append(prompt + QLatin1Char('|') + title);
    if (input_answers.isEmpty()) {
        fail_running_test(u"an input box that no answer was queued for: "_s + prompt, set_up_at_);
        return {};
    }
    return input_answers.takeFirst();
}

std::optional<QString> FakeDialogs::compose_line(LineComposer &composer, const QString &letter)
{
    composed_commands.append(letter);
    // The real composer takes nothing from composed_lines, so lines queued as well would be
    // reported as left over.
    if (shows_composer)
        return composer.compose(letter);
    if (composed_lines.isEmpty()) {
        fail_running_test(u"a composer that no line was queued for: "_s + letter, set_up_at_);
        return std::nullopt;
    }
    return composed_lines.takeFirst();
}

MessageAnswer FakeDialogs::show_message_box(const MessageRequest &request)
{
    messages.append(request);
    // Runs before the queue is looked at, so the hook may still queue the answer to this very box.
    if (on_message)
        on_message(request);
    if (message_answers.isEmpty()) {
        fail_running_test(u"a message box that no answer was queued for: "_s + request.text, set_up_at_);
        // Picks an answer the box could really give: yes_no has no cancel button, so it gets no.
        switch (request.buttons) {
        case MessageButtons::ok: return MessageAnswer::ok;
        case MessageButtons::yes_no: return MessageAnswer::no;
        case MessageButtons::ok_cancel:
        case MessageButtons::yes_no_cancel: break;
        }
        return MessageAnswer::cancel;
    }
    return message_answers.takeFirst();
}

namespace {
// Shares its record with FakeDialogs::progress, so the counts can be read after the indicator is
// gone.
class RecordedProgress : public ProgressIndicator {
public:
    RecordedProgress(std::shared_ptr<FakeDialogs::Progress> record, std::optional<double> cancel_at,
                     std::function<void(qint64, qint64)> on_progress)
        : record_(std::move(record)), cancel_at_(cancel_at), on_progress_(std::move(on_progress))
    {
    }
    void set_progress(qint64 done, qint64 total) override
    {
        ++record_->updates;
        record_->done = done;
        record_->total = total;
        if (on_progress_)
            on_progress_(done, total);
    }
    bool cancelled() const override
    {
        // The test for total > 0 keeps the division from a zero total. With cancel_at_ 0.5, 4 of
        // 10 goes on and 5 of 10 is cancelled.
        return record_->cancellable && cancel_at_ && record_->total > 0
               && double(record_->done) / double(record_->total) >= *cancel_at_;
    }

private:
    std::shared_ptr<FakeDialogs::Progress> record_;
    std::optional<double> cancel_at_;
    std::function<void(qint64, qint64)> on_progress_;
};
} // namespace

std::unique_ptr<ProgressIndicator> FakeDialogs::show_progress(const QString &label, bool cancellable)
{
    auto record = std::make_shared<Progress>();
    record->label = label;
    record->cancellable = cancellable;
    progress.append(record);
    // The limit and the hook are copied here, so they must be set before the indicator is shown;
    // later changes do not reach it.
    return std::make_unique<RecordedProgress>(record, cancel_progress_at, on_progress);
}
