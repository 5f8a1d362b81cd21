#include "tests/editor/editor_window_test.h"
#include "tests/support/accessible_text.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

// What a screen reader says for each control of the editor window.
class tst_editor_window_accessibility : public EditorWindowTest {
    Q_OBJECT
private slots:
    void names_and_describes_each_control_data();
    void names_and_describes_each_control();
    // Regression: Qt named every unnamed control after the frame it sits in,
    // so the script box, the picture and the inner frame were all read out
    // as the outer frame's title.
    void no_control_is_named_after_its_frame();
};

void tst_editor_window_accessibility::names_and_describes_each_control_data()
{
    add_accessibility_columns();
    QTest::newRow("outer frame: its caption, without the blanks before it")
        << u"fm_mymenu"_s << u"エディタコンソール"_s << false;
    QTest::newRow("inner frame: its own caption") << u"fm"_s << u"ｺﾏﾝﾄﾞ及び特殊文字"_s << false;
    QTest::newRow("script box") << u"txt_cmd"_s << u"スクリプト"_s << true;
    QTest::newRow("picture: what a click shows") << u"Image1"_s << u"Pelmoraシリーズについて"_s << true;
    QTest::newRow("a file button: its caption") << u"cmd_menu_open_0"_s << u"開く(O)"_s << false;
    QTest::newRow("a command button in the inner frame") << u"cmd_cmd_2"_s << u"R:(受信)"_s << false;
}

void tst_editor_window_accessibility::names_and_describes_each_control()
{
    check_accessibility_row(window.get());
}

void tst_editor_window_accessibility::no_control_is_named_after_its_frame()
{
    const QString outer = u"　 エディタコンソール"_s;
    const QString inner = u"ｺﾏﾝﾄﾞ及び特殊文字"_s;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"_s))
            continue;
        const QString name = accessible_text(widget, QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(name != outer, qPrintable(widget->objectName()));
        if (widget->objectName() != u"fm"_s)
            QVERIFY2(name != inner, qPrintable(widget->objectName()));
    }
}

QTEST_MAIN(tst_editor_window_accessibility)
#include "tst_editor_window_accessibility.moc"
