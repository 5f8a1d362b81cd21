#include "editor/ui/editor_window.h"

#include "checker/ui/problem_marks.h"
#include "common/twips.h"
#include "common/ui/alt_letter_guard.h"
#include "common/ui/window_placement.h"
#include "composer/command_catalogue.h"
#include "composer/composer_dialog.h"
#include "editor/editor_messages.h"
#include "editor/recovery/recovery_copy.h"
#include "editor/recovery/recovery_keeper.h"
#include "editor/recovery/recovery_store.h"
#include "editor/ui/caption_after_picture_style.h"
#include "editor/ui/command_buttons.h"
#include "editor/ui/editor_pictures.h"
#include "editor/ui/file_drop_target.h"
#include "editor/ui/picture_box.h"
#include "editor/ui/script_text_edit.h"
#include "run/ui/run_window.h"
#include "script/script_format.h"
#include "script/script_reader.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
      dialogs_(dialogs), file_dialog_(dialogs)
{
    setObjectName(u"frm_main"_s);
    setWindowTitle(u"Pelmora ＭＹオリジナルメニュー作成支援エディタ Ver1.0"_s);
    setWindowIcon(editor_pictures::app_icon());
    setFixedSize(px(9435), px(5715));
    build_controls();
    set_tab_order();
    add_shortcuts();

    // A file dropped from a file manager opens as the Open button opens one;
    // once the drop is over, so that the file manager is not kept waiting.
    auto *drops = new FileDropTarget(this);
    drops->watch(this);
    drops->watch(script_box_->viewport());
    connect(drops, &FileDropTarget::file_dropped, this, &EditorWindow::open_file, Qt::QueuedConnection);

    // Load: centred, nothing changed yet.
    centre_on_screen(this);
    saved_ = true;
    close_button_->setFocus();
}

void EditorWindow::build_controls()
{
    console_frame_ = new QGroupBox(u"　 エディタコンソール"_s, this);
    console_frame_->setObjectName(u"fm_mymenu"_s);
    console_frame_->setGeometry(twips_rect(0, 0, 9435, 5715));
    auto *caption_style = new CaptionAfterPictureStyle(px(435));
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
    connect(script_box_, &ScriptTextEdit::textChanged, this, [this] {
        saved_ = false;
        if (recovery_)
            recovery_->script_changed();
    });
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
    std::unique_ptr<QMenu> menu(script_box_->createStandardContextMenu(at));
    menu->addSeparator();
    QAction *run = menu->addAction(u"スクリプトを実行(&X)..."_s, this, &EditorWindow::open_run_window);
    run->setShortcut(Qt::Key_F5);
    run->setObjectName(u"mnu_run"_s);
    menu->exec(script_box_->viewport()->mapToGlobal(at));
}

void EditorWindow::open_run_window()
{
    if (run_window_ == nullptr) {
        run_window_ = new RunWindow(*script_box_, [this] {
            const QString name = QFileInfo(file_dialog_.file_name()).fileName();
            return name.isEmpty() ? u"無題"_s : name;
        }, this);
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

namespace {

// Reports the phases of one long job as one bar: phase i of n spans its share.
ByteProgress phase_of(ProgressIndicator *indicator, int phase, int phases)
{
    if (!indicator)
        return {};
    return [=](qint64 done, qint64 total) {
        constexpr qint64 scale = 1000;
        const qint64 within = total > 0 ? std::min(done, total) * scale / total : 0;
        indicator->set_progress(phase * scale + within, phases * scale);
    };
}

} // namespace

EditorWindow::ChangedScript EditorWindow::ask_about_changes()
{
    if (saved_)
        return ChangedScript::unchanged;
    const MessageAnswer answer = dialogs_.message_box(
        {editor_messages::close_question(), MessageButtons::yes_no_cancel, MessageIcon::question, editor_messages::close_title()});
    if (answer == MessageAnswer::no)
        return ChangedScript::given_up;
    if (answer != MessageAnswer::yes)
        return ChangedScript::kept;
    return save() == SaveResult::saved ? ChangedScript::saved : ChangedScript::kept;
}

bool EditorWindow::may_replace_script()
{
    // A save not made keeps the script: the open is given up. Its recovery
    // copy stays until the open has replaced it.
    const ChangedScript changes = ask_about_changes();
    return changes == ChangedScript::unchanged || changes == ChangedScript::saved || changes == ChangedScript::given_up;
}

void EditorWindow::open()
{
    if (!may_replace_script())
        return;
    if (const std::optional<QString> name = file_dialog_.choose(FileDialogKind::open))
        read_script(*name);
}

void EditorWindow::open_file(const QString &name)
{
    if (!may_replace_script())
        return;
    // The dialogs deal in full names; a name is taken as 開く takes it ("menu" is menu.TXT).
    // Made whole by strings alone: QFileInfo reads the name through Qt's
    // conversion, which loses a byte of a name that is not UTF-8.
    const QString full_name = QDir::cleanPath(QDir::current().absoluteFilePath(
        ScriptFileDialog::with_default_extension(name, FileDialogKind::open)));
    file_dialog_.remember(full_name);
    read_script(full_name);
}

void EditorWindow::read_script(const QString &name)
{
    // A recovery copy taken meanwhile would mix the two scripts' lines.
    if (recovery_)
        recovery_->pause();
    replace_with_file(name);
    if (recovery_)
        recovery_->resume();
}

void EditorWindow::replace_with_file(const QString &name)
{
    std::unique_ptr<ProgressIndicator> indicator;
    if (ScriptFileService::shows_progress(QFileInfo(name).size()))
        indicator = dialogs_.show_progress(editor_messages::opening(name), true);
    const auto cancelled = [&indicator] { return indicator && indicator->cancelled(); };
    // Reading takes a small part of the time: a Cancel meanwhile stops the
    // open once the file is read.
    ScriptFileService::Opened opened = files_.open(name, phase_of(indicator.get(), 0, 2));
    if (cancelled())
        return;
    if (!opened.script) {
        indicator.reset();
        dialogs_.message_box(*opened.message);
        return;
    }
    const bool saved_before = saved_;
    const bool loaded = script_box_->load(std::move(*opened.script), phase_of(indicator.get(), 1, 2), cancelled);
    indicator.reset();
    if (!loaded) {
        // Cancelled: the text went out and came back as it was, and so does the flag.
        saved_ = saved_before;
        if (saved_)
            script_settled();
        return;
    }
    files_.remember_opened(name, opened.stamp);
    saved_ = true;
    script_settled();
    script_box_->moveCursor(QTextCursor::End);
    script_box_->setFocus();
    if (opened.message)
        dialogs_.message_box(*opened.message);
}

EditorWindow::SaveResult EditorWindow::save()
{
    const std::optional<QString> name = file_dialog_.choose(FileDialogKind::save_as);
    if (!name)
        return SaveResult::cancelled;
    // With nothing to ask first, the body is written as it is made: a line
    // that cannot be stored stops the write before the file is replaced, and
    // the questions come as for any such script.
    const std::optional<MessageRequest> overwrite = files_.overwrite_question(*name);
    if (!overwrite) {
        if (const std::optional<SaveResult> result = write_script(*name, false))
            return *result;
    }
    for (bool replaced = false;;) {
        const QList<UnstorableLine> lines = script_box_->unstorable_lines();
        const std::optional<ScriptFileService::Unstorable> unstorable = files_.check_lines(lines, replaced);
        if (!unstorable)
            break;
        const MessageAnswer answer = dialogs_.message_box(unstorable->message);
        if (!unstorable->ask_to_replace_twins || answer != MessageAnswer::yes)
            return SaveResult::failed;
        script_box_->replace_twins(lines);
        replaced = true;
    }
    // Declined, nothing is written; at a close the window stays open.
    if (overwrite && dialogs_.message_box(*overwrite) != MessageAnswer::yes)
        return SaveResult::failed;
    return write_script(*name, true).value_or(SaveResult::failed);
}

std::optional<EditorWindow::SaveResult> EditorWindow::write_script(const QString &name, bool checked)
{
    const std::unique_ptr<BodyWalk> body = script_box_->walk_body(ScriptFileService::piece_bytes);
    const qint64 size = script_box_->body_size_hint();
    std::unique_ptr<ProgressIndicator> indicator;
    if (ScriptFileService::shows_progress(size))
        indicator = dialogs_.show_progress(editor_messages::saving(name));
    const ScriptFileService::Saved saved = files_.save(name, *body, size, checked, phase_of(indicator.get(), 0, 1));
    indicator.reset();
    if (saved.stopped)
        return std::nullopt;
    if (!saved.ok) {
        dialogs_.message_box(*saved.message);
        return SaveResult::failed;
    }
    saved_ = true;
    script_settled();
    return SaveResult::saved;
}

void EditorWindow::compose_command(int index)
{
    const CommandEntry *command = command_of_button(index);
    if (!composer_)
        composer_ = new ComposerDialog(dialogs_, this);
    if (const std::optional<QString> line = composer_->compose(command ? command->letter.toString() : QString()))
        script_box_->insert_composed_line(*line);
    script_box_->setFocus();
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    // A save not made would lose the script if the program ended now: its
    // recovery copy goes with a normal end.
    switch (ask_about_changes()) {
    case ChangedScript::kept:
        event->ignore();
        return;
    case ChangedScript::given_up:
        script_settled();
        break;
    case ChangedScript::unchanged:
    case ChangedScript::saved:
        break;
    }
    if (composer_)
        composer_->close();
    event->accept();
}

void EditorWindow::keep_recovery_copies(RecoveryKeeper *keeper)
{
    recovery_ = keeper;
    if (!recovery_)
        return;
    connect(recovery_, &RecoveryKeeper::turned_off, this, [this](const QString &reason) {
        dialogs_.message_box({editor_messages::recovery_off(reason), MessageButtons::ok, MessageIcon::warning});
    });
    if (!saved_)
        recovery_->script_changed();
}

void EditorWindow::script_settled()
{
    if (recovery_)
        recovery_->script_settled();
}

void EditorWindow::recovery_copy(RecoveryPieces &out) const
{
    RecoveryCopy copy;
    copy.source_file = file_dialog_.file_name();
    copy.origin_file = files_.origin().file();
    copy.origin_stamp = files_.origin().stamp();
    // A last line with text ends without a break; the walk says for sure.
    copy.last_line_open = script_box_->document()->lastBlock().length() > 1;
    const QTextDocument *document = script_box_->document();
    // A line a save would refuse is kept as text, so that nothing typed is lost.
    put_recovery_copy(
        std::move(copy), [this] { return script_box_->walk_body(ScriptFileService::piece_bytes); },
        [document](qsizetype line) { return document->findBlockByNumber(static_cast<int>(line)).text(); }, out);
}

bool EditorWindow::offer_recovery(RecoveryStore &store)
{
    for (RecoveryStore::Orphan &orphan : store.claim_orphans()) {
        const std::optional<QByteArray> bytes = orphan.read();
        const std::optional<RecoveryCopy> copy = bytes ? decode_recovery_copy(*bytes) : std::nullopt;
        // Not a copy this program can read: left alone rather than lost.
        if (!copy)
            continue;
        const MessageAnswer answer = dialogs_.message_box(
            {editor_messages::recovery_question(copy->source_file), MessageButtons::yes_no, MessageIcon::question});
        if (answer != MessageAnswer::yes) {
            orphan.remove();
            continue;
        }
        restore(*copy);
        // The old copy goes only once the restored script has a copy of its own.
        if (recovery_) {
            recovery_->write_now();
            recovery_->finish();
        }
        if (!recovery_ || QFileInfo::exists(store.own_copy_path()))
            orphan.remove();
        return true;
    }
    return false;
}

void EditorWindow::restore(const RecoveryCopy &copy)
{
    script_box_->load(parse_body(copy.body()));
    if (!copy.text_lines.isEmpty()) {
        QTextDocument *document = script_box_->document();
        document->setUndoRedoEnabled(false);
        QTextCursor cursor(document);
        for (const RecoveryCopy::TextLine &line : copy.text_lines) {
            const QTextBlock block = document->findBlockByNumber(static_cast<int>(line.line));
            if (!block.isValid())
                continue;
            cursor.setPosition(block.position());
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.insertText(line.text);
        }
        document->setUndoRedoEnabled(true);
    }
    file_dialog_.remember(copy.source_file);
    files_.remember_opened(copy.origin_file, copy.origin_stamp);
    // Restored, not stored: closing asks as for any change.
    saved_ = false;
    script_box_->moveCursor(QTextCursor::End);
    script_box_->setFocus();
}
