#pragma once

#include <QString>

// Every text the composer shows in an input box or a message: a wording is
// changed here. (The commands' own texts are the catalogue's; the dialog's
// captions are part of its layout.)
namespace composer_messages {

QString control_code_prompt();
QString control_code_title();
QString control_code_too_large();

} // namespace composer_messages
