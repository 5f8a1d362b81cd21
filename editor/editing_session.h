#pragma once

#include "common/platform_dialogs.h"
#include "editor/script_file_dialog.h"
#include "editor/script_file_service.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class RecoveryKeeper;
class RecoveryPieces;
class RecoveryStore;
class ScriptBox;
struct RecoveryCopy;

// The editor's flows, in the order of their questions: the open, the open
// over a changed script, the save, the close and the recovery offer. Works
// against the script box and the dialogs; the window turns its events into
// these calls.
class EditingSession : public QObject {
    Q_OBJECT
public:
    EditingSession(ScriptBox &box, PlatformDialogs &dialogs, QObject *parent = nullptr);

    enum class SaveResult { saved, cancelled, failed };
    // What became of the script when it was to be replaced or lost: unchanged
    // (nothing asked), saved, or given up by the user; or kept (Cancel, or a
    // save not made: its Save As dialog cancelled, or the save failed).
    enum class ChangedScript { unchanged, saved, given_up, kept };

    // True while the script is as last opened, saved or started.
    bool is_saved() const { return saved_; }
    // The text has changed, by the user or by the program.
    void script_changed();
    // The file chosen last in either file dialog.
    const QString &file_name() const { return file_dialog_.file_name(); }

    // Open: asks first when the script has changed, then for the file.
    void open();
    // Opens the named file as open() opens the file chosen (a name without
    // an extension gets .TXT), and offers its name in the next file dialog.
    void open_file(const QString &name);
    // Save: the Save As dialog, the checks and questions, the write, the message.
    SaveResult save();
    // Before an open or the close: when the script has changed since it was
    // last opened or saved, asks whether to save it first.
    ChangedScript ask_about_changes();
    // The close: false when the user keeps the script (the window stays open).
    bool may_close();

    // Shows the composer for the command of letter; its line goes into the box.
    void compose(LineComposer &composer, const QString &letter);

    // Keeps a recovery copy of the changed script through keeper (none when null).
    void keep_recovery_copies(RecoveryKeeper *keeper);
    // The recovery copy's bytes for the script as it is now, put into out
    // as they are made.
    void recovery_copy(RecoveryPieces &out) const;
    // Offers to restore a script that a program no longer running left
    // unsaved; true when one was restored.
    bool offer_recovery(RecoveryStore &store);

private:
    // Whether an open may replace the script: asked first when it has changed.
    bool may_replace_script();
    void read_script(const QString &name);
    void replace_with_file(const QString &name);
    // Whether every line can be stored, once the look-alikes are replaced
    // where the user agrees; asked until then.
    bool lines_storable();
    // Writes the script to name as its body is made; nothing when a line
    // stopped the write before anything was replaced (checked: the lines
    // were walked before, and every one can be stored).
    std::optional<SaveResult> write_script(const QString &name, bool checked);
    void restore(const RecoveryCopy &copy);
    void script_settled();

    ScriptBox &box_;
    PlatformDialogs &dialogs_;
    ScriptFileDialog file_dialog_;
    ScriptFileService files_;
    bool saved_ = true;
    RecoveryKeeper *recovery_ = nullptr;
};
