/*
 * Runs the composition of one command as a modal dialog and hands back the finished line, or
 * nothing after a cancel or an empty result. compose() sets the command, and the show that exec()
 * causes starts the steps. A step reads the widgets into a ComposerView, lets steps_ work on it
 * and shows it again. composing_ is true from that start until finish() or cancel() clears it, and
 * outside that time user input is swallowed.
 */
#include "composer/composer_dialog.h"

#include "common/twips.h"
#include "common/ui/alt_letter_guard.h"
#include "common/ui/window_placement.h"
#include "composer/special_characters.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

bool is_user_input(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}
} // namespace

ComposerDialog::ComposerDialog(PlatformDialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs)
{
    setObjectName(u"frm_input"_s);
    setWindowTitle(u"Form1"_s);
    // 527 by 365 pixels. The controls stand at fixed places and would not follow a resize.
    setFixedSize(px(7905), px(5475));
    ui_.build(*this);

    connect(ui_.finish_button, &QPushButton::clicked, this, &ComposerDialog::finish);
    connect(ui_.cancel_button, &QPushButton::clicked, this, &ComposerDialog::cancel);
    for (int i = 0; i < int(ui_.special_buttons.size()); ++i)
        connect(ui_.special_buttons[i], &QPushButton::clicked, this, [this, i] { add_special_character(i); });
    connect(ui_.next_step_button, &QPushButton::clicked, this, &ComposerDialog::next_step);
    // The search is recursive, so it reaches the buttons inside the frames too; it must come after
    // build(), as controls added later would go unfiltered.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
    AltLetterGuard::install(ui_.input_box);
    AltLetterGuard::install(ui_.line_box);

    // The button's own access key clicks only after a delay; Alt+E clicks at once.
    ui_.finish_button->setShortcut({});
    // build() gave the button the same key through the "&" in its caption. Were it still set here,
    // the two would be ambiguous and activated would not be emitted.
    auto *finish_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), this);
    connect(finish_key, &QShortcut::activated, ui_.finish_button, &QPushButton::click);
}

std::optional<QString> ComposerDialog::compose(const QString &letter)
{
    // Has to come before exec(), whose show event starts the composition with the command.
    set_command(letter);
    exec();
    return composed_line_;
}

void ComposerDialog::reject()
{
    // QDialog calls this for Esc and for closing the window. Going through the button reaches
    // cancel(), which informs steps_ and closes with done(), so it does not come back here.
    ui_.cancel_button->click();
}

void ComposerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only our own show starts a composition; the window system's shows
    // (after minimising) and re-activations keep the line being built.
    if (!event->spontaneous())
        start_composition();
}

bool ComposerDialog::event(QEvent *event)
{
    // Returning true drops the event. This covers the dialog itself; eventFilter() does the same
    // for its controls.
    if (!composing_ && is_user_input(event->type()))
        return true;
    return QDialog::event(event);
}

bool ComposerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (!composing_ && is_user_input(event->type()))
        return true;
    // Both Return and the keypad's Enter are consumed here, so neither the box nor the dialog's
    // own handling of Enter sees them.
    if (watched == ui_.input_box && event->type() == QEvent::KeyPress && ui_.input_box->isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enter_input();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ComposerDialog::start_composition()
{
    composing_ = true;
    composed_line_.reset();
    centre_on_screen_once_framed(this);
    ComposerView view = read_view();
    steps_.set_up(command_, view);
    // Comes before the focus is chosen, since it decides whether input_box is enabled.
    show_view(view);
    // O has no input: the focus waits on "完了(&E)". A default is selected,
    // so typing replaces it.
    if (ui_.input_box->isEnabled()) {
        ui_.input_box->setFocus();
        ui_.input_box->selectAll();
    } else
        ui_.finish_button->setFocus();
}

void ComposerDialog::enable_special_characters(bool flag)
{
    // The buttons too, so that they look disabled and Tab skips them.
    ui_.special_frame->setEnabled(flag);
    for (QPushButton *button : ui_.special_buttons)
        button->setEnabled(flag);
}

// The common path of the next-step button and Enter; step is the ComposerSteps method to run, and
// its true result ends the composition.
void ComposerDialog::take_step(bool (ComposerSteps::*step)(ComposerView &))
{
    ComposerView view = read_view();
    const bool finished = (steps_.*step)(view);
    // Must come before finish(), which reads the widgets afresh: a view not yet shown would be
    // lost.
    show_view(view);
    if (finished)
        finish();
}

void ComposerDialog::next_step()
{
    // The step may end the composition and hide the dialog, hence the check for visibility before
    // the focus is set.
    take_step(&ComposerSteps::next_step);
    // Back to typing the next input, as after a special character.
    if (isVisible() && ui_.input_box->isEnabled())
        ui_.input_box->setFocus();
}

void ComposerDialog::finish()
{
    if (!composing_)
        return;
    // Cleared before anything else, so that a second click or Alt+E returns at the check above and
    // the line is finished only once.
    composing_ = false;
    ComposerView view = read_view();
    // An empty line leaves composed_line_ as start_composition() reset it, so compose() returns
    // nullopt although the dialog is accepted.
    if (QString line = steps_.finish(command_, view); !line.isEmpty())
        composed_line_ = std::move(line);
    show_view(view);
    done(Accepted);
}

void ComposerDialog::cancel()
{
    if (!composing_)
        return;
    composing_ = false;
    steps_.cancel();
    done(Rejected);
}

void ComposerDialog::add_special_character(int index)
{
    const QString text = special_characters::text_for(index, dialogs_);
    if (text.isEmpty())
        return;
    // Always at the end of the input: a selection is dropped, not replaced.
    ui_.input_box->end(false);
    ui_.input_box->insert(text);
    ui_.input_box->setFocus();
}

void ComposerDialog::enter_input()
{
    take_step(&ComposerSteps::enter);
}

// The widgets hold the state between steps, so whatever the user has typed, or rewritten in
// line_box, enters the next step.
ComposerView ComposerDialog::read_view() const
{
    ComposerView view;
    view.heading = ui_.heading->text();
    view.indicator = ui_.step_number->text();
    view.prompt = ui_.prompt->text();
    view.input = ui_.input_box->text();
    view.line = ui_.line_box->text();
    view.format = ui_.format_text->text();
    view.help = ui_.help_text->text();
    view.input_enabled = ui_.input_box->isEnabled();
    view.special_enabled = ui_.special_frame->isEnabled();
    return view;
}

void ComposerDialog::show_view(const ComposerView &view)
{
    ui_.heading->setText(view.heading);
    ui_.step_number->setText(view.indicator);
    ui_.prompt->setText(view.prompt);
    ui_.input_box->setAccessibleDescription(view.prompt);
    // setText() moves the cursor to the end and drops the selection and undo history, so a box
    // whose text is unchanged is left alone.
    if (ui_.input_box->text() != view.input)
        ui_.input_box->setText(view.input);
    if (ui_.line_box->text() != view.line)
        ui_.line_box->setText(view.line);
    ui_.format_text->setText(view.format);
    ui_.help_text->setText(view.help);
    ui_.input_box->setEnabled(view.input_enabled);
    enable_special_characters(view.special_enabled);
}
