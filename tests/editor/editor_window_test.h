#pragma once

#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "tests/support/fake_dialogs.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

// The base of the tests of the editor window: each test gets a new window on
// screen, its dialogs answered by the test, and a folder of its own; a Qt
// warning fails it, and so does a top-level window left behind.
class EditorWindowTest : public QObject {
    Q_OBJECT
protected:
    // Shortcuts reach only the active window; the rest needs it on screen.
    enum class Wait { exposed, active };
    explicit EditorWindowTest(Wait wait = Wait::exposed) : wait_(wait) {}

    // What init() and cleanup() do, for a test that does more there.
    void show_window();
    // The window and its seams go: an answer left unused fails the test.
    void close_window();

    ScriptTextEdit *box() const { return window->script_box(); }
    QString path(const QString &name) const { return dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<EditorWindow> window;

private slots:
    void init() { show_window(); }
    void cleanup() { close_window(); }

private:
    Wait wait_;
};
