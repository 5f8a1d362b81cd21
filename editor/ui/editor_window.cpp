/*
 * Builds the main window of a script editor and passes its buttons, keys, context menu and dropped
 * files on to the objects that do the work. The constructor makes the controls first, because the
 * session, the finder and the tab order need them. The script box is handed to the session, the
 * finder and the run window, which work on that one widget. The composer dialog and the run window
 * are made at first use and then kept. Closing passes through closeEvent, where the session can
 * refuse it.
 */
#include "editor/ui/editor_window.h"

#include "checker/ui/problem_marks.h"
#include "common/twips.h"
#include "common/ui/alt_letter_guard.h"
#include "common/ui/window_placement.h"
#include "composer/command_catalogue.h"
#include "composer/composer_dialog.h"
#include "editor/editor_messages.h"
#include "editor/ui/caption_after_picture_style.h"
#include "editor/ui/command_buttons.h"
#include "editor/ui/editor_pictures.h"
#include "editor/ui/file_drop_target.h"
#include "editor/ui/picture_box.h"
#include "editor/ui/script_text_edit.h"
#include "run/ui/run_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

QRect twips_rect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

QPushButton *make_button(QWidget *parent, const QString &caption, const QRect &geometry, const QString &name)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

EditorWindow::EditorWindow(PlatformDialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs)
{
    setObjectName(u"frm_main"_s);
    setWindowTitle(u"Pelmora ＭＹオリジナルメニュー作成支援エディタ Ver1.0"_s);
    setWindowIcon(editor_pictures::app_icon());
    setFixedSize(px(9435), px(5715));
    build_controls();
    session_ = std::make_unique<EditingSession>(*script_box_, dialogs_);
    // Connected only now, so text changes made while the controls were built do not reach the
    // session.
    connect(script_box_, &ScriptTextEdit::textChanged, session_.get(), &EditingSession::script_changed);
    set_tab_order();
    add_shortcuts();

    // A file dropped from a file manager opens as the Open button opens one;
    // once the drop is over, so that the file manager is not kept waiting.
    auto *drops = new FileDropTarget(this);
    drops->watch(this);
    // Drops over the text go to the scroll area's viewport, not to the window behind it, so it is
    // watched as well.
    drops->watch(script_box_->viewport());
    connect(drops, &FileDropTarget::file_dropped, this, &EditorWindow::open_file, Qt::QueuedConnection);

    // Load: centred, nothing changed yet.
    centre_on_screen(this);
    close_button_->setFocus();
}

void EditorWindow::build_controls()
{
    console_frame_ = new QGroupBox(u"　 エディタコンソール"_s, this);
    console_frame_->setObjectName(u"fm_mymenu"_s);
    console_frame_->setGeometry(twips_rect(0, 0, 9435, 5715));
    // 435 is the right edge of the picture placed further down at 0 with a width of 435, and
    // caption text beginning left of it is moved there. Both numbers must change together.
    auto *caption_style = new CaptionAfterPictureStyle(px(435));
    // setStyle does not take ownership; as the frame's child the style is deleted with it.
    caption_style->setParent(console_frame_);
    console_frame_->setStyle(caption_style);
    // Qt would name every unnamed control inside a frame after the frame:
    // each control carries its own name for screen readers.
    console_frame_->setAccessibleName(u"エディタコンソール"_s);

    script_box_ = new ScriptTextEdit(console_frame_);
    script_box_->setObjectName(u"txt_cmd"_s);
    script_box_->setGeometry(twips_rect(240, 420, 7695, 3255));
    script_box_->setAccessibleName(u"スクリプト"_s);
    script_box_->setAccessibleDescription(u"ＭＹオリジナルメニューのスクリプト。1行に1つのコマンドを書きます。"_s);
    AltLetterGuard::install(script_box_);
    new ProblemMarks(script_box_);

    open_button_ = make_button(console_frame_, u"開く(&O)"_s, twips_rect(7980, 420, 1395, 375), u"cmd_menu_open_0"_s);
    save_button_ = make_button(console_frame_, u"保存(&S)"_s, twips_rect(7980, 840, 1395, 375), u"cmd_menu_open_1"_s);
    connect(open_button_, &QPushButton::clicked, this, &EditorWindow::open);
    connect(save_button_, &QPushButton::clicked, this, &EditorWindow::save);

    clear_button_ = make_button(console_frame_, u"クリア"_s, twips_rect(7980, 3300, 1395, 375), u"cmd_clear"_s);
    connect(clear_button_, &QPushButton::clicked, this, &EditorWindow::clear_script);
    close_button_ = make_button(console_frame_, u"閉じる(&C)"_s, twips_rect(7980, 4920, 1395, 375), u"cmd_close_MM"_s);
    connect(close_button_, &QPushButton::clicked, this, &EditorWindow::close);

    command_frame_ = new QGroupBox(u"ｺﾏﾝﾄﾞ及び特殊文字"_s, console_frame_);
    command_frame_->setObjectName(u"fm"_s);
    command_frame_->setGeometry(twips_rect(240, 3720, 7695, 1575));
    command_frame_->setAccessibleName(command_frame_->title());
    // The table is in focus order, but command_buttons_ is filled by index: the first entry has
    // index 10, so it becomes cmd_cmd_10 and goes to slot 10, not slot 0.
    for (const CommandButton &place : command_buttons) {
        QPushButton *button = make_button(command_frame_, QString::fromUtf16(place.caption),
                                          twips_rect(place.left, place.top, place.width, command_button_height),
                                          u"cmd_cmd_%1"_s.arg(place.index));
        const int index = place.index;
        connect(button, &QPushButton::clicked, this, [this, index] { compose_command(index); });
        command_buttons_[index] = button;
    }

    // In front of the frame's border, where its caption line begins.
    about_picture_ = new PictureBox(console_frame_);
    about_picture_->setObjectName(u"Image1"_s);
    about_picture_->setGeometry(twips_rect(0, 0, 435, 375));
    about_picture_->setAccessibleName(u"Pelmoraシリーズについて"_s);
    about_picture_->setAccessibleDescription(u"クリックすると Pelmora シリーズのメッセージを表示します。"_s);
    about_picture_->setPixmap(editor_pictures::about_picture());
    about_picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    about_picture_->raise();
    connect(about_picture_, &PictureBox::clicked, this, &EditorWindow::show_about);
}

// Links neighbours in one list, 16 widgets in 15 calls: close, clear, open, script box, the
// command buttons from index 10 down to 0, then save. setTabOrder puts its second widget after its
// first, so the pairs are linked from front to back.
void EditorWindow::set_tab_order()
{
    QList<QWidget *> order{close_button_, clear_button_, open_button_, script_box_};
    for (const CommandButton &place : command_buttons)
        order.append(command_buttons_[place.index]);
    order.append(save_button_);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void EditorWindow::add_shortcuts()
{
    finder_ = std::make_unique<ScriptFinder>(*script_box_, dialogs_);
    // The shortcut belongs to the window, so it works whichever of its controls has the focus.
    const auto on_keys = [this](QKeySequence keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    // Synonyms of Alt+O and Alt+S, dialog included.
    on_keys(Qt::CTRL | Qt::Key_O, [this] { open(); });
    on_keys(Qt::CTRL | Qt::Key_S, [this] { save(); });
    // The script's own undo, from anywhere in the window: the script box
    // takes these keys itself while it has the focus.
    on_keys(Qt::CTRL | Qt::Key_Z, [this] { script_box_->undo(); });
    on_keys(Qt::CTRL | Qt::Key_Y, [this] { script_box_->redo(); });
    on_keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z, [this] { script_box_->redo(); });
    on_keys(Qt::CTRL | Qt::Key_F, [this] { finder_->ask_and_find(); });
    on_keys(Qt::Key_F3, [this] { finder_->find_again(SearchDirection::next); });
    on_keys(Qt::SHIFT | Qt::Key_F3, [this] { finder_->find_again(SearchDirection::previous); });
    on_keys(Qt::Key_F5, [this] { open_run_window(); });
    script_box_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(script_box_, &QWidget::customContextMenuRequested, this, &EditorWindow::show_script_menu);
}

// The box's own menu, with the run at its end.
void EditorWindow::show_script_menu(const QPoint &at)
{
    // The caller owns this menu. exec blocks until it closes, so it is deleted only after the
    // chosen action has run.
    std::unique_ptr<QMenu> menu(script_box_->createStandardContextMenu(at));
    menu->addSeparator();
    QAction *run = menu->addAction(u"スクリプトを実行(&X)..."_s, this, &EditorWindow::open_run_window);
    run->setShortcut(Qt::Key_F5);
    run->setObjectName(u"mnu_run"_s);
    // A scroll area reports the place of this request in its viewport's coordinates; mapping from
    // the box itself would be off by the width of its frame.
    menu->exec(script_box_->viewport()->mapToGlobal(at));
}

void EditorWindow::open_run_window()
{
    if (run_window_ == nullptr) {
        // The name is handed over as a function, so each call gives the session's current file
        // without its directories: /tmp/a.txt gives a.txt. It reads session_ through this and must
        // not be called once the session is gone.
        run_window_ = new RunWindow(*script_box_, [this] {
            const QString name = QFileInfo(session_->file_name()).fileName();
            return name.isEmpty() ? u"無題"_s : name;
        }, this);
        // Only when made, so a size the user gave the window is kept when it is opened again.
        run_window_->resize(run_window_->sizeHint());
    }
    run_window_->show();
    run_window_->raise();
    run_window_->activateWindow();
}

void EditorWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (centred_after_show_)
        return;
    // Show events come again, for instance after minimising; the flag keeps a window the user has
    // moved from being centred anew.
    centred_after_show_ = true;
    // The window manager's frame is known only once the window is on screen.
    centre_on_screen_once_framed(this);
}

void EditorWindow::clear_script()
{
    script_box_->clear_text();
}

void EditorWindow::show_about()
{
    dialogs_.message_box({editor_messages::about()});
}

// index is the number stored in the button table, not the button's position there.
void EditorWindow::compose_command(int index)
{
    const CommandEntry *command = command_of_button(index);
    if (!composer_)
        composer_ = new ComposerDialog(dialogs_, this);
    // Where command_of_button gives null, the session still composes, with an empty letter.
    session_->compose(*composer_, command ? command->letter.toString() : QString());
    // The click may have moved the focus to the button; this returns it to the text.
    script_box_->setFocus();
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    // Asked before anything is closed: on a refusal both this window and the composer stay as they
    // are.
    if (!session_->may_close()) {
        event->ignore();
        return;
    }
    if (composer_)
        composer_->close();
    event->accept();
}
