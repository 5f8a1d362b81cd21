#include "tests/support/fake_dialogs.h"

std::optional<QString> FakeDialogs::file_dialog(const FileDialogRequest &request)
{
    file_requests.append(request);
    if (file_answers.isEmpty())
        return std::nullopt;
    std::optional<QString> answer = file_answers.takeFirst();
    if (answer && on_file_chosen)
        on_file_chosen(*answer);
    return answer;
}

QString FakeDialogs::input_box(const QString &prompt, const QString &title)
{
    input_prompts.append(prompt + QLatin1Char('|') + title);
    return input_answers.isEmpty() ? QString() : input_answers.takeFirst();
}

vb_integer FakeDialogs::show_message_box(const QString &text, vb_integer type, const QString &title)
{
    const Message message{text, type, title};
    messages.append(message);
    if (on_message)
        on_message(message);
    if (!message_answers.isEmpty())
        return message_answers.takeFirst();
    return (type & 0x7) == msgbox::ok_only ? msgbox::result_ok : msgbox::result_cancel;
}

namespace {
class RecordedProgress : public ProgressIndicator {
public:
    RecordedProgress(std::shared_ptr<FakeDialogs::Progress> record, std::optional<double> cancel_at)
        : record_(std::move(record)), cancel_at_(cancel_at)
    {
    }
    void set_progress(qint64 done, qint64 total) override
    {
        ++record_->updates;
        record_->done = done;
        record_->total = total;
    }
    bool cancelled() const override
    {
        return record_->cancellable && cancel_at_ && record_->total > 0
               && double(record_->done) / double(record_->total) >= *cancel_at_;
    }

private:
    std::shared_ptr<FakeDialogs::Progress> record_;
    std::optional<double> cancel_at_;
};
} // namespace

std::unique_ptr<ProgressIndicator> FakeDialogs::show_progress(const QString &label, bool cancellable)
{
    auto record = std::make_shared<Progress>();
    record->label = label;
    record->cancellable = cancellable;
    progress.append(record);
    return std::make_unique<RecordedProgress>(record, cancel_progress_at);
}
