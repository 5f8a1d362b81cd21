#pragma once

#include "composer/command_entry.h"

#include <QString>
#include <QStringView>

#include <span>

// The eleven commands, in the order of the editor's command buttons.
std::span<const CommandEntry> command_catalogue();

// The entry of the editor's command button `index`, or nullptr.
const CommandEntry *command_of_button(int index);

// The entry of a command letter, or nullptr for a letter that is no command.
const CommandEntry *find_command(QStringView letter);

// The help lines as lbl_comments shows them: joined by CR LF, none after the last.
QString help_text(const CommandEntry &entry);
