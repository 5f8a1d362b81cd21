#pragma once

#include <QString>

// The two strings through which the editor and the composer meet. They belong
// to neither window: the program owns one Handoff for its whole life.
struct Handoff {
    QString sel_cmd;     // letter of the chosen command, written by the editor
    QString new_cmdline; // composed line, written by the composer; empty = insert nothing
};
