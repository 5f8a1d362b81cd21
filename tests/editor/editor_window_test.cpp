#include "tests/editor/editor_window_test.h"

#include <QApplication>
#include <QTest>

bool EditorWindowTest::show_window(Wait wait)
{
    dialogs = std::make_unique<FakeDialogs>();
    handoff = std::make_unique<Handoff>();
    window = std::make_unique<frm_main>(*handoff, *dialogs);
    window->show();
    return wait == Wait::active ? QTest::qWaitForWindowActive(window.get())
                                : QTest::qWaitForWindowExposed(window.get());
}

bool EditorWindowTest::close_window()
{
    window.reset();
    handoff.reset();
    dialogs.reset();
    return QApplication::topLevelWidgets().isEmpty();
}
