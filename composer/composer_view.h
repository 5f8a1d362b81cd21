#pragma once

#include <QString>

// What the composer dialog shows, as plain data: the dialog copies its
// controls into a view, lets ComposerSteps change it, and copies it back.
struct ComposerView {
    QString heading;   // lbl_input
    QString indicator; // lbl_no
    QString prompt;    // lbl_step
    QString input;     // txt_input
    QString line;      // lbl_cmd, the line being built
    QString format;    // lbl_format
    QString help;      // lbl_comments
    bool input_enabled = true;   // txt_input
    bool special_enabled = true; // fm_tokusyu and its cmd_string buttons
};
