/*
 * Checks the spoken names of the composer's boxes, frames and one button row by row, then the
 * description its input box carries through R. Qt Test runs init and cleanup around each row, so a
 * fresh harness serves each one and no typed text carries over. The name table relies on shared
 * helpers for its columns and its check, so the values streamed into a row must keep the order
 * those columns expect.
 */
#include "composer_harness.h"
#include "tests/support/accessible_text.h"

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// What a screen reader says for the composer's boxes and frames.
class tst_composer_dialog_accessibility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void names_the_boxes_and_frames_data();
    void names_the_boxes_and_frames();
    void input_is_described_by_the_prompt_of_each_step();

private:
    std::unique_ptr<ComposerHarness> h;
};

void tst_composer_dialog_accessibility::init()
{
    h = std::make_unique<ComposerHarness>();
}

void tst_composer_dialog_accessibility::cleanup()
{
    h.reset();
}

void tst_composer_dialog_accessibility::names_the_boxes_and_frames_data()
{
    add_accessibility_columns();
    QTest::newRow("the input box") << u"txt_input"_s << u"入力"_s << true;
    // Named by the label that stands beside it on screen.
    QTest::newRow("the line being built") << u"lbl_cmd"_s << u"ｺﾏﾝﾄﾞ文字列"_s << true;
    QTest::newRow("special-character frame") << u"fm_tokusyu"_s << u"特殊文字"_s << false;
    QTest::newRow("format frame") << u"Frame1"_s << u"書式"_s << false;
    QTest::newRow("a button in a frame: its caption") << u"cmd_string_3"_s << u"ｺﾝﾄﾛｰﾙｺｰﾄﾞ"_s << false;
}

void tst_composer_dialog_accessibility::names_the_boxes_and_frames()
{
    h->show(u"S"_s);
    check_accessibility_row(&h->dialog);
}

void tst_composer_dialog_accessibility::input_is_described_by_the_prompt_of_each_step()
{
    h->show(u"R"_s);
    QStringList prompts;
    // The prompt is read before the entry, so the passes see steps 1, 2 and 3 of R.
    for (int step = 0; step < 3; ++step) {
        const QString prompt = h->label(u"lbl_step"_s);
        QVERIFY(!prompt.isEmpty());
        QCOMPARE(accessible_text(h->input(), QAccessible::Description), prompt);
        prompts.append(prompt);
        h->act(u"type 1"_s);
        h->act(u"enter"_s);
    }
    // Three steps, three prompts: the description followed each.
    prompts.removeDuplicates();
    // A prompt kept over two steps would pass the comparisons in the loop but leave fewer than 3
    // here.
    QCOMPARE(prompts.size(), 3);
}

QTEST_MAIN(tst_composer_dialog_accessibility)
#include "tst_composer_dialog_accessibility.moc"
