#pragma once

#include <QStringView>

#include <array>

// Which step counter of the dialog a command advances; one-step commands have none.
enum class StepCounter { none, r, j, p };

// One command of the catalogue: everything the dialog shows and does for it.
// Texts of steps that a command lacks are empty views.
struct CommandEntry {
    QStringView letter;                    // the command the composer is shown for
    QStringView heading;                   // lbl_input
    std::array<QStringView, 3> indicators; // lbl_no of each step; J has none
    std::array<QStringView, 3> prompts;    // lbl_step of each step (J: seconds, string, label)
    QStringView line_start;                // first text of lbl_cmd
    QStringView format;                    // lbl_format
    std::array<QStringView, 4> help;       // lines of lbl_comments
    QStringView default_input;             // first text of txt_input
    bool special_characters;               // fm_tokusyu and cmd_string enabled
    bool input_enabled;                    // txt_input enabled
    bool single_step;                      // Enter finishes, as "完了(&E)" does
    StepCounter counter;
    QStringView closing = {};              // appended to a finished line that is not empty
};
