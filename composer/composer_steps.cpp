#include "composer/composer_steps.h"

#include "composer/command_catalogue.h"
#include "composer/full_width.h"

using namespace Qt::StringLiterals;

void ComposerSteps::set_up(QStringView letter, ComposerView &view)
{
    view.input_enabled = true;
    j_step_ = p_step_ = r_step_ = 0;
    view.input.clear();
    view.special_enabled = true;

    entry_ = find_command(letter);
    if (!entry_) {
        // No command of ours: whatever is typed is finished as it stands.
        single_step_ = true;
        return;
    }
    const CommandEntry &entry = *entry_;
    view.special_enabled = entry.special_characters;
    view.heading = entry.heading.toString();
    view.line = entry.line_start.toString();
    view.format = entry.format.toString();
    view.help = help_text(entry);
    view.input = entry.default_input.toString();
    view.input_enabled = entry.input_enabled;
    single_step_ = entry.single_step;
    show_step(view, 1);

    switch (entry.counter) {
    case StepCounter::r: r_step_ = 1; break;
    case StepCounter::p: p_step_ = 1; break;
    case StepCounter::j:
        j_step_ = 1;
        // J has no total: the indicator counts its inputs instead.
        j_input_ = 1;
        view.indicator = full_width_number(j_input_);
        break;
    case StepCounter::none: break;
    }
}

bool ComposerSteps::next_step(ComposerView &view)
{
    if (r_step_ != 0)
        return next_r(view);
    if (p_step_ != 0)
        return next_p(view);
    if (j_step_ != 0)
        return next_j(view);
    return false;
}

bool ComposerSteps::enter(ComposerView &view)
{
    if (single_step_)
        return true;
    return next_step(view);
}

QString ComposerSteps::finish(QStringView letter, ComposerView &view)
{
    view.line += view.input;
    QString handed = view.line;
    r_step_ = j_step_ = 0;
    // S opened its string with "S:'"; an emptied line gets no lone quote.
    if (const CommandEntry *entry = find_command(letter); entry && !handed.isEmpty())
        handed += entry->closing;
    return handed;
}

void ComposerSteps::cancel()
{
    r_step_ = j_step_ = 0;
}

bool ComposerSteps::next_r(ComposerView &view)
{
    switch (r_step_) {
    case 1:
        view.line += view.input + u",'"_s;
        break;
    case 2:
        view.line += view.input + u'\'';
        break;
    default:
        // The label is optional: no comma without it.
        if (!view.input.isEmpty())
            view.line += u',' + view.input;
        view.input.clear();
        return true;
    }
    view.input.clear();
    show_step(view, ++r_step_);
    return false;
}

bool ComposerSteps::next_p(ComposerView &view)
{
    if (p_step_ == 1) {
        view.line += view.input + u",'"_s;
        view.input.clear();
        show_step(view, ++p_step_);
        return false;
    }
    // An empty string is closed as well: P:30,'' rather than an open quote.
    view.line += view.input + u'\'';
    view.input.clear();
    return true;
}

bool ComposerSteps::next_j(ComposerView &view)
{
    // Prompts of J: 0 seconds, 1 string, 2 label. After the first string the
    // steps alternate 3 label, 4 string, 5 label, 4 string, ...
    // A label (steps 3 and 5) or a further string (step 4) left empty keeps the
    // step: a pair without its string or label would break the line.
    if (j_step_ >= 3 && view.input.isEmpty())
        return false;

    switch (j_step_) {
    case 1: view.line += view.input + u",'"_s; break;
    case 2: view.line += view.input + u'\''; break;
    case 3: view.line += u',' + view.input; break;
    case 4: view.line += u",'"_s + view.input + u"',"_s; break;
    default: view.line += view.input; break;
    }
    j_step_ = (j_step_ == 5) ? 4 : j_step_ + 1;
    const bool asks_label = j_step_ == 3 || j_step_ == 5;
    view.prompt = entry_->prompts[asks_label ? 2 : 1].toString();
    view.indicator = full_width_number(++j_input_);
    view.input.clear();
    return false;
}

void ComposerSteps::show_step(ComposerView &view, int step) const
{
    const QStringView indicator = entry_->indicators[step - 1];
    if (!indicator.isEmpty())
        view.indicator = indicator.toString();
    view.prompt = entry_->prompts[step - 1].toString();
}
