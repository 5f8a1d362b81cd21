#pragma once

#include "common/platform_dialogs.h"
#include "composer/composer_steps.h"
#include "composer/composer_controls.h"

#include <QDialog>

#include <optional>

// The composer dialog: builds one command line step by step. Shown modally,
// hidden when done, shown again for the next command; each showing starts a
// new composition.
class ComposerDialog : public QDialog, public LineComposer {
    Q_OBJECT
public:
    explicit ComposerDialog(PlatformDialogs &dialogs, QWidget *parent = nullptr);

    // Shows the dialog modally: nothing when cancelled or finished with an empty line.
    std::optional<QString> compose(const QString &letter) override;

    // The command of the next showing, for a showing of one's own.
    void set_command(const QString &letter) { command_ = letter; }
    const QString &command() const { return command_; }
    // What the last showing composed, as compose() returns it.
    const std::optional<QString> &composed_line() const { return composed_line_; }

    // Step counters and whether it is one step, of the composition in progress.
    const ComposerSteps &steps() const { return steps_; }

    // Esc and the title bar's close: the same as clicking "ｷｬﾝｾﾙ".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start_composition();
    void enable_special_characters(bool flag);
    // One step of the composition as the view stands; the finish when it ends there.
    void take_step(bool (ComposerSteps::*step)(ComposerView &));
    // 次のｽﾃｯﾌﾟ: one step, then back to typing.
    void next_step();
    void finish();
    void cancel();
    void add_special_character(int index);
    void enter_input();

    ComposerView read_view() const;
    void show_view(const ComposerView &view);

    PlatformDialogs &dialogs_;
    QString command_;
    std::optional<QString> composed_line_;
    ComposerControls ui_;
    ComposerSteps steps_;
    // From the set-up to the finish or cancel. Keys queued behind the key that
    // ended the composition must not reach the hidden dialog.
    bool composing_ = false;
};
