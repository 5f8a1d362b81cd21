#pragma once

#include "common/platform_dialogs.h"
#include "editor/script_file_dialog.h"
#include "editor/script_file_service.h"
#include "editor/ui/script_finder.h"
#include "script/script_body_builder.h"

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
struct RecoveryCopy;
class RecoveryPieces;

// The editor window: the script box, the file buttons and the command buttons.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit EditorWindow(PlatformDialogs &dialogs, QWidget *parent = nullptr);

    enum class SaveResult { saved, cancelled, failed };

    // What became of the script when it was to be replaced or lost: unchanged
    // (nothing asked), saved, or given up by the user; or kept (Cancel, or a
    // save not made: its Save As dialog cancelled, or the save failed).
    enum class ChangedScript { unchanged, saved, given_up, kept };
    // Before an open or the close: when the script has changed since it was
    // last opened or saved, asks whether to save it first, as the close does.
    ChangedScript ask_about_changes();

    // What the controls do, callable as they call them.
    // The composer for the command of the catalogue's index; its line goes into the script.
    void compose_command(int index);
    void clear_script();
    void show_about();
    void open();
    SaveResult save();

    // Opens the named file as the Open button opens the file chosen (a name
    // without an extension gets .TXT), and offers its name in the next file dialog.
    void open_file(const QString &name);
    // Keeps a recovery copy of the changed script through keeper (none when null).
    void keep_recovery_copies(RecoveryKeeper *keeper);
    // The recovery copy's bytes for the script as it is now, put into out
    // as they are made.
    void recovery_copy(RecoveryPieces &out) const;
    // Offers to restore a script that a program no longer running left
    // unsaved; true when one was restored.
    bool offer_recovery(RecoveryStore &store);

    // F5 and the script box's context menu: the run window for the script as it stands.
    void open_run_window();
    RunWindow *run_window() const { return run_window_; }

    bool is_saved() const { return saved_; }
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
    // Whether an open may replace the script: asked first when it has changed.
    bool may_replace_script();
    void read_script(const QString &name);
    // Writes the script to name as its body is made; nothing when a line
    // stopped the write before anything was replaced (checked: the lines
    // were walked before, and every one can be stored).
    std::optional<SaveResult> write_script(const QString &name, bool checked);
    void replace_with_file(const QString &name);
    void restore(const RecoveryCopy &copy);
    void script_settled();

    PlatformDialogs &dialogs_;
    ScriptFileDialog file_dialog_;
    ScriptFileService files_;
    bool saved_ = true;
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
    RecoveryKeeper *recovery_ = nullptr;
};
