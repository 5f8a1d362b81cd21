#pragma once

#include "composer/command_entry.h"
#include "composer/composer_view.h"

#include <QStringView>

// The step state of one composition and the rules that move it on.
// Functions that can end the composition return true when the finish is to run.
class ComposerSteps {
public:
    // The per-showing set-up: the entry of the command letter fills the view, counters start.
    void set_up(QStringView letter, ComposerView &view);

    // Takes the current step of R, J or P; does nothing for other commands.
    bool next_step(ComposerView &view);

    // Enter in the input box: the finish for one-step commands, else the next step.
    bool enter(ComposerView &view);

    // The finish: appends the input to the line and returns the line handed over.
    QString finish(QStringView letter, ComposerView &view);

    void cancel();

    int r_step() const { return r_step_; }
    int j_step() const { return j_step_; }
    int p_step() const { return p_step_; }
    bool is_single_step() const { return single_step_; }

private:
    bool next_r(ComposerView &view);
    bool next_p(ComposerView &view);
    bool next_j(ComposerView &view);
    void show_step(ComposerView &view, int step) const;

    const CommandEntry *entry_ = nullptr;
    int r_step_ = 0;
    int j_step_ = 0;
    int p_step_ = 0;
    bool single_step_ = true;
    int j_input_ = 0; // number of the J input being asked for, shown in lbl_no
};
