#pragma once

#include "common/handoff.h"
#include "common/platform_dialogs.h"
#include "common/flag16.h"
#include "composer/composer_steps.h"
#include "composer/composer_controls.h"

#include <QDialog>

// The composer dialog: builds one command line step by step and hands it to
// the editor through Handoff::new_cmdline. Shown modally, hidden when done,
// shown again for the next command; each showing starts a new composition.
class ComposerDialog : public QDialog {
    Q_OBJECT
public:
    ComposerDialog(Handoff &handoff, PlatformDialogs &dialogs, QWidget *parent = nullptr);

    // Step counters and single_step_flag of the composition in progress.
    const ComposerSteps &steps() const { return steps_; }

    // Esc and the title bar's close: the same as clicking "ｷｬﾝｾﾙ".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start_composition();
    void enable_special_characters(flag16 flag);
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

    Handoff &handoff_;
    PlatformDialogs &dialogs_;
    ComposerControls ui_;
    ComposerSteps steps_;
    // From the set-up to the finish or cancel. Keys queued behind the key that
    // ended the composition must not reach the hidden dialog.
    bool composing_ = false;
};
