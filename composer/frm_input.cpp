/*
 * Connects the composer's controls to the step rules. Clicks and Enter read the controls into a
 * ComposerView, let ComposerSteps change it and write it back. A showing that the program itself
 * starts begins a composition from handoff_.sel_cmd; finish or cancel stores the result in
 * handoff_.new_cmdline and closes the dialog. composing_ is true between those two points, and
 * outside them user input is swallowed.
 */
#include "composer/frm_input.h"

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
// These index ui_.cmd_ok and must match the order in which FrmInputControls::build() fills it.
constexpr int finish_index = 0;
constexpr int cancel_index = 1;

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

frm_input::frm_input(Handoff &handoff, PlatformDialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      handoff_(handoff), dialogs_(dialogs)
{
    setObjectName(u"frm_input"_s);
    setWindowTitle(u"Form1"_s);
    setFixedSize(px(7905), px(5475));
    ui_.build(*this);

    for (int i = 0; i < int(ui_.cmd_ok.size()); ++i)
        connect(ui_.cmd_ok[i], &QPushButton::clicked, this, [this, i] { cmd_ok_click(i); });
    for (int i = 0; i < int(ui_.cmd_string.size()); ++i)
        connect(ui_.cmd_string[i], &QPushButton::clicked, this, [this, i] { cmd_string_click(i); });
    connect(ui_.cmd_next, &QPushButton::clicked, this, &frm_input::cmd_next_click);
    // This reaches only children that exist now, so it has to follow build(); a control created
    // later would escape the filter.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
    AltLetterGuard::install(ui_.txt_input);
    AltLetterGuard::install(ui_.lbl_cmd);

    // The button's own access key clicks only after a delay; Alt+E clicks at once.
    ui_.cmd_ok[finish_index]->setShortcut({});
    // While the button still held Alt+E, the key would be ambiguous and this shortcut would not
    // emit activated.
    auto *finish_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), this);
    connect(finish_key, &QShortcut::activated, ui_.cmd_ok[finish_index], &QPushButton::click);
}

void frm_input::reject()
{
    // Going through the button keeps one path for cancelling, which clears new_cmdline. The done()
    // call made there does not come back to reject(), so there is no recursion.
    ui_.cmd_ok[cancel_index]->click();
}

void frm_input::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only our own show starts a composition; the window system's shows
    // (after minimising) and re-activations keep the line being built.
    if (!event->spontaneous())
        set_up();
}

bool frm_input::event(QEvent *event)
{
    // eventFilter() covers the controls; this covers input delivered to the dialog itself.
    if (!composing_ && is_user_input(event->type()))
        return true;
    return QDialog::event(event);
}

bool frm_input::eventFilter(QObject *watched, QEvent *event)
{
    if (!composing_ && is_user_input(event->type()))
        return true;
    if (watched == ui_.txt_input && event->type() == QEvent::KeyPress && ui_.txt_input->isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the keypad one. Returning true keeps the key
        // from both the text box and QDialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txt_input_enter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_input::set_up()
{
    composing_ = true;
    centre_on_screen_once_framed(this);
    ComposerView view = read_view();
    steps_.set_up(handoff_.sel_cmd, view);
    // The steps change the view, not the controls, so it must be shown before isEnabled() is asked
    // below.
    show_view(view);
    // O has no input: the focus waits on "完了(&E)". A default is selected,
    // so typing replaces it.
    if (ui_.txt_input->isEnabled()) {
        ui_.txt_input->setFocus();
        ui_.txt_input->selectAll();
    } else
        ui_.cmd_ok[finish_index]->setFocus();
}

void frm_input::enable_tokusyu(flag16 flag)
{
    // The buttons too, so that they look disabled and Tab skips them.
    ui_.fm_tokusyu->setEnabled(is_set(flag));
    for (QPushButton *button : ui_.cmd_string)
        button->setEnabled(is_set(flag));
}

// Enter and the next-step button share this order of read, change and show; they differ only in
// the ComposerSteps method passed in.
void frm_input::take_step(bool (ComposerSteps::*step)(ComposerView &))
{
    ComposerView view = read_view();
    const bool finished = (steps_.*step)(view);
    // This comes before the finish because cmd_ok_click() reads the controls afresh and would
    // otherwise work on the state before the step.
    show_view(view);
    if (finished)
        cmd_ok_click(finish_index);
}

void frm_input::next_step()
{
    take_step(&ComposerSteps::next_step);
}

void frm_input::cmd_next_click()
{
    // The step may end the composition and hide the dialog, hence the isVisible() test before the
    // focus is moved.
    next_step();
    // Back to typing the next input, as after a special character.
    if (isVisible() && ui_.txt_input->isEnabled())
        ui_.txt_input->setFocus();
}

void frm_input::cmd_ok_click(int index)
{
    if (!composing_)
        return;
    // Cleared before anything else happens, so a second click or a nested call returns at the test
    // above and cannot overwrite the result.
    composing_ = false;
    if (index == finish_index) {
        ComposerView view = read_view();
        // Stored before done(), which ends a modal showing, so the caller finds the line ready.
        handoff_.new_cmdline = steps_.finish(handoff_.sel_cmd, view);
        show_view(view);
        done(Accepted);
    } else {
        handoff_.new_cmdline.clear();
        steps_.cancel();
        done(Rejected);
    }
}

void frm_input::cmd_string_click(int index)
{
    const QString text = special_characters::text_for(index, dialogs_);
    if (text.isEmpty())
        return;
    // Always at the end of the input: a selection is dropped, not replaced.
    ui_.txt_input->end(false);
    ui_.txt_input->insert(text);
    ui_.txt_input->setFocus();
}

void frm_input::txt_input_enter()
{
    take_step(&ComposerSteps::enter);
}

ComposerView frm_input::read_view() const
{
    ComposerView view;
    view.heading = ui_.lbl_input->text();
    view.indicator = ui_.lbl_no->text();
    view.prompt = ui_.lbl_step->text();
    view.input = ui_.txt_input->text();
    view.line = ui_.lbl_cmd->text();
    view.format = ui_.lbl_format->text();
    view.help = ui_.lbl_comments->text();
    view.input_enabled = ui_.txt_input->isEnabled();
    view.special_enabled = ui_.fm_tokusyu->isEnabled();
    return view;
}

void frm_input::show_view(const ComposerView &view)
{
    ui_.lbl_input->setText(view.heading);
    ui_.lbl_no->setText(view.indicator);
    ui_.lbl_step->setText(view.prompt);
    ui_.txt_input->setAccessibleDescription(view.prompt);
    // QLineEdit::setText() moves the cursor to the end and drops the selection and the undo
    // history, so unchanged text is left alone. The same holds for the line below, which the user
    // may be editing.
    if (ui_.txt_input->text() != view.input)
        ui_.txt_input->setText(view.input);
    if (ui_.lbl_cmd->text() != view.line)
        ui_.lbl_cmd->setText(view.line);
    ui_.lbl_format->setText(view.format);
    ui_.lbl_comments->setText(view.help);
    ui_.txt_input->setEnabled(view.input_enabled);
    enable_tokusyu(to_flag16(view.special_enabled));
}
