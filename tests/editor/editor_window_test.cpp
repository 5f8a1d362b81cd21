/*
 * Gives each test a shown editor window with fake dialogs and a temporary directory, and takes all
 * three down again afterwards.
 */
#include "tests/editor/editor_window_test.h"
#include "tests/support/loud_failure.h"
#include "tests/support/message_language.h"

#include <QApplication>
#include <QTest>

void EditorWindowTest::show_window()
{
    fail_on_warnings();
    // The windows speak Japanese, as the program sets at start.
    speak_japanese();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    dialogs = std::make_unique<FakeDialogs>(SourcePlace::current());
    window = std::make_unique<EditorWindow>(*dialogs);
    window->show();
    if (wait_ == Wait::active)
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    else
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void EditorWindowTest::close_window()
{
    // The reverse of the order they were made in: the window was built on the dialogs, so it goes
    // first.
    window.reset();
    dialogs.reset();
    dir.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}
