#pragma once

#include "common/platform_dialogs.h"
#include "editor/text_search.h"

#include <QString>

class QPlainTextEdit;

// Finds text in the script box: asks for it in a small modal box, then
// selects the next or the previous place it stands.
class ScriptFinder {
public:
    ScriptFinder(QPlainTextEdit &box, PlatformDialogs &dialogs) : box_(box), dialogs_(dialogs) {}

    // Asks what to find, then finds it after the caret.
    void ask_and_find();
    // Finds what was asked for last; asks first when nothing was.
    void find_again(SearchDirection direction);

private:
    void find(SearchDirection direction);

    QPlainTextEdit &box_;
    PlatformDialogs &dialogs_;
    QString wanted_;
};
