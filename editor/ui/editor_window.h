#pragma once

#include "common/platform_dialogs.h"
#include "editor/editing_session.h"
#include "editor/ui/script_finder.h"

#include <QWidget>

#include <array>
#include <memory>

class QGroupBox;
class QPushButton;
class PictureBox;
class ScriptTextEdit;
class ComposerDialog;
class RunWindow;
class RecoveryKeeper;
class RecoveryStore;
class RecoveryPieces;

// The editor window: the script box, the file buttons and the command buttons.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit EditorWindow(PlatformDialogs &dialogs, QWidget *parent = nullptr);

    using SaveResult = EditingSession::SaveResult;

    // What the controls do, callable as they call them.
    // The composer for the command of the catalogue's index; its line goes into the script.
    void compose_command(int index);
    void clear_script();
    void show_about();
    void open() { session_->open(); }
    SaveResult save() { return session_->save(); }

    // Opens the named file as the Open button opens the file chosen (a name
    // without an extension gets .TXT), and offers its name in the next file dialog.
    void open_file(const QString &name) { session_->open_file(name); }
    // Keeps a recovery copy of the changed script through keeper (none when null).
    void keep_recovery_copies(RecoveryKeeper *keeper) { session_->keep_recovery_copies(keeper); }
    // The recovery copy's bytes for the script as it is now, put into out
    // as they are made.
    void recovery_copy(RecoveryPieces &out) const { session_->recovery_copy(out); }
    // Offers to restore a script that a program no longer running left
    // unsaved; true when one was restored.
    bool offer_recovery(RecoveryStore &store) { return session_->offer_recovery(store); }

    // F5 and the script box's context menu: the run window for the script as it stands.
    void open_run_window();
    RunWindow *run_window() const { return run_window_; }

    bool is_saved() const { return session_->is_saved(); }
    ScriptTextEdit *script_box() const { return script_box_; }
    ComposerDialog *composer() const { return composer_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build_controls();
    void set_tab_order();
    void add_shortcuts();
    void show_script_menu(const QPoint &at);

    PlatformDialogs &dialogs_;
    std::unique_ptr<EditingSession> session_;
    bool centred_after_show_ = false;

    QGroupBox *console_frame_ = nullptr;
    QGroupBox *command_frame_ = nullptr;
    PictureBox *about_picture_ = nullptr;
    ScriptTextEdit *script_box_ = nullptr;
    QPushButton *open_button_ = nullptr;
    QPushButton *save_button_ = nullptr;
    QPushButton *clear_button_ = nullptr;
    QPushButton *close_button_ = nullptr;
    std::array<QPushButton *, 11> command_buttons_{};
    ComposerDialog *composer_ = nullptr;
    std::unique_ptr<ScriptFinder> finder_;
    RunWindow *run_window_ = nullptr;
};
