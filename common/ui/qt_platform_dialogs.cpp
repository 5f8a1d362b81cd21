#include "common/ui/qt_platform_dialogs.h"

#include "common/ui/alt_letter_guard.h"
#include "common/ui/file_details_in_locale.h"
#include "common/ui/filtering_file_dialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTreeView>


QWidget *QtPlatformDialogs::dialog_parent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

namespace {

// Patterns as Qt matches them: separated by blanks, and "*.*" for every name,
// also one without a dot.
QString qt_patterns(const QString &pattern)
{
    QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &one : patterns) {
        one = one.trimmed();
        if (one == QLatin1String("*.*"))
            one = QLatin1String("*");
    }
    return patterns.join(QLatin1Char(' '));
}

} // namespace

QStringList QtPlatformDialogs::name_filters(const QString &filter_list)
{
    const QStringList parts = filter_list.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        const QString pattern = parts[i + 1];
        if (description.isEmpty() && pattern.isEmpty())
            continue;
        // Qt reads the patterns from the last parentheses and, with the details
        // hidden, shows what stands before them: the description, with its
        // pattern where it lacks one.
        const QString in_parentheses = QLatin1Char('(') + pattern + QLatin1Char(')');
        const QString shown = description.endsWith(in_parentheses) ? description : description + QLatin1Char(' ') + in_parentheses;
        filters.append(shown + QLatin1String(" (") + qt_patterns(pattern) + QLatin1Char(')'));
    }
    return filters;
}

std::optional<QString> QtPlatformDialogs::file_dialog(const FileDialogRequest &request)
{
    FilteringFileDialog dialog(dialog_parent(), request.title);
    // Qt's own dialog behaves the same on every desktop and can be driven by keys.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(request.kind == FileDialogKind::open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // An Open dialog that accepts a name that does not exist: the reader reports it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(name_filters(request.filter_list));
    // Sizes and dates as the program speaks, not as the desktop does.
    dialog.setProxyModel(new FileDetailsInLocale(QLocale(), QStringLiteral(u"フォルダー"), &dialog));
    // Qt sizes the details for English texts; in Japanese they stood cut off
    // after a character or two. The name takes what is left.
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // As in every box of the program: Alt with a letter is meant for a button.
    if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        AltLetterGuard::install(name);
    // No default suffix: Qt would add ".TXT" to "lower" where "lower.txt"
    // exists. The caller adds it where it belongs.
    if (!request.initial_name.isEmpty())
        dialog.selectFile(request.initial_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

namespace {

class DialogProgress : public ProgressIndicator {
public:
    DialogProgress(QWidget *parent, const QString &label, bool cancellable) : dialog_(parent)
    {
        dialog_.setWindowTitle(application_title);
        dialog_.setLabelText(label);
        // Qt's own Cancel button, in the program's language.
        if (!cancellable)
            dialog_.setCancelButton(nullptr);
        dialog_.setRange(0, 1000);
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        // Laid out whole at its size, with no border to drag.
        dialog_.ensurePolished();
        dialog_.setFixedSize(dialog_.sizeHint());
        dialog_.setValue(0);
    }

    void set_progress(qint64 done, qint64 total) override
    {
        const int value = total > 0 ? static_cast<int>(std::min<qint64>(done, total) * 1000 / total) : 0;
        if (value != dialog_.value())
            dialog_.setValue(value);
        // Input only once the modal dialog stands: before, a key would reach
        // the script box in the middle of the work.
        QApplication::processEvents(dialog_.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }

    bool cancelled() const override { return dialog_.wasCanceled(); }

private:
    QProgressDialog dialog_;
};

} // namespace

std::unique_ptr<ProgressIndicator> QtPlatformDialogs::show_progress(const QString &label, bool cancellable)
{
    return std::make_unique<DialogProgress>(dialog_parent(), label, cancellable);
}

QString QtPlatformDialogs::input_box(const QString &prompt, const QString &title)
{
    QInputDialog dialog(dialog_parent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    // As in the composer's boxes: Alt+E here must not type an "e" into a control code.
    if (auto *box = dialog.findChild<QLineEdit *>())
        AltLetterGuard::install(box);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

namespace {

QMessageBox::Icon qt_icon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::critical: return QMessageBox::Critical;
    case MessageIcon::question: return QMessageBox::Question;
    case MessageIcon::warning: return QMessageBox::Warning;
    case MessageIcon::information: return QMessageBox::Information;
    case MessageIcon::none: break;
    }
    return QMessageBox::NoIcon;
}

struct Choice {
    QMessageBox::StandardButton button;
    MessageAnswer answer;
};

QList<Choice> choices_of(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::ok_cancel:
        return {{QMessageBox::Ok, MessageAnswer::ok}, {QMessageBox::Cancel, MessageAnswer::cancel}};
    case MessageButtons::yes_no_cancel:
        return {{QMessageBox::Yes, MessageAnswer::yes}, {QMessageBox::No, MessageAnswer::no},
                {QMessageBox::Cancel, MessageAnswer::cancel}};
    case MessageButtons::yes_no:
        return {{QMessageBox::Yes, MessageAnswer::yes}, {QMessageBox::No, MessageAnswer::no}};
    case MessageButtons::ok: break;
    }
    return {{QMessageBox::Ok, MessageAnswer::ok}};
}

} // namespace

MessageAnswer QtPlatformDialogs::show_message_box(const MessageRequest &request)
{
    QMessageBox box(dialog_parent());
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setIcon(qt_icon(request.icon));

    const QList<Choice> choices = choices_of(request.buttons);
    for (const Choice &choice : choices)
        box.addButton(choice.button);
    const bool second = request.default_button == MessageDefault::second && choices.size() > 1;
    box.setDefaultButton(choices[second ? 1 : 0].button);
    // Esc and the title bar's close give Cancel where there is one, else the only answer.
    const bool has_cancel = choices.last().button == QMessageBox::Cancel;
    if (has_cancel || request.buttons != MessageButtons::yes_no)
        box.setEscapeButton(choices.last().button);

    box.exec();
    const auto *clicked = box.clickedButton();
    for (const Choice &choice : choices) {
        if (box.button(choice.button) == clicked)
            return choice.answer;
    }
    return choices.last().answer;
}
