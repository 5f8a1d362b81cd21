#pragma once

#include "common/handoff.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/script_text_edit.h"
#include "tests/support/fake_dialogs.h"

#include <QObject>

#include <memory>

// What the tests of the editor window share: a new window for each test,
// its dialogs answered by the test, and no top-level window left behind.
class EditorWindowTest : public QObject {
protected:
    // Shortcuts reach only the active window; the rest needs it on screen.
    enum class Wait { exposed, active };
    // From init(): a new window, shown; false when it never got there.
    [[nodiscard]] bool show_window(Wait wait = Wait::exposed);
    // From cleanup(): the window and its seams gone (an answer left unused
    // fails the test); false when a top-level window stays behind.
    [[nodiscard]] bool close_window();

    ScriptTextEdit *box() const { return window->script_box(); }

    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<Handoff> handoff;
    std::unique_ptr<frm_main> window;
};
