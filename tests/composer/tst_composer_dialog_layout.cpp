// The composer dialog's frame, controls and focus order, measured in twips.
#include "composer_harness.h"
#include "tests/support/loud_failure.h"

#include <QApplication>
#include <QGroupBox>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// 1440 twips to the inch at 96 pixels to the inch.
constexpr int twips = 15; // per pixel

// Scales pixels up instead of dividing twips, so no rounding can hide a difference of one pixel.
// Expected values must therefore be multiples of 15: 1500 twips is 100 pixels.
QRect in_twips(const QRect &pixels)
{
    return {pixels.x() * twips, pixels.y() * twips, pixels.width() * twips, pixels.height() * twips};
}
} // namespace

// Rectangles, captions and the help text are read from a dialog that has not been shown; the
// frame, focus and colour tests show it for a command letter first.
class tst_composer_dialog_layout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialog_frame_is_fixed();
    void control_rectangles_data();
    void control_rectangles();
    void captions_data();
    void captions();
    void tab_order_skips_disabled_controls_data();
    void tab_order_skips_disabled_controls();
    void format_frame_is_light_grey();
    void help_text_breaks_at_cr_lf_and_wraps();

private:
    std::unique_ptr<ComposerHarness> h;
};

void tst_composer_dialog_layout::init()
{
    // Set before the harness is built, so that warnings printed while the dialog is being
    // constructed count too.
    fail_on_warnings();
    h = std::make_unique<ComposerHarness>();
}

void tst_composer_dialog_layout::cleanup()
{
    h.reset();
}

void tst_composer_dialog_layout::dialog_frame_is_fixed()
{
    h->show(u"S"_s);
    QCOMPARE(h->dialog.windowTitle(), u"Form1"_s);
    // 527 x 365 pixels, without the window's frame.
    QCOMPARE(in_twips(h->dialog.rect()).size(), QSize(7905, 5475));
    // Equal limits leave the user no size to drag the window to.
    QCOMPARE(h->dialog.minimumSize(), h->dialog.maximumSize());
    QVERIFY(!h->dialog.isSizeGripEnabled());
    const Qt::WindowFlags flags = h->dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
}

void tst_composer_dialog_layout::control_rectangles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("rect"); // left, top, width, height in twips

    // The name serves both as the row's name and as the object name looked up in the dialog. Left
    // and top are measured from the container, not from the dialog.
    const auto row = [](const char *name, const char *container, const char *kind, QRect rect) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(container)
                            << QString::fromLatin1(kind) << rect;
    };
    row("lbl_input", "frm_input", "QLabel", {1500, 120, 6315, 315});
    row("Label1", "frm_input", "QLabel", {0, 540, 555, 315});
    row("lbl_no", "frm_input", "QLabel", {600, 540, 855, 315});
    row("lbl_step", "frm_input", "QLabel", {1500, 540, 6315, 315});
    row("txt_input", "frm_input", "QLineEdit", {1440, 960, 6375, 405});
    row("Label4", "frm_input", "QLabel", {60, 1440, 1335, 315});
    // In spite of its name this is a line edit: the user can change the line being built.
    row("lbl_cmd", "frm_input", "QLineEdit", {1440, 1380, 6375, 405});
    row("fm_tokusyu", "frm_input", "QGroupBox", {60, 1860, 6375, 795});
    row("cmd_string_0", "fm_tokusyu", "QPushButton", {240, 300, 975, 375});
    row("cmd_string_1", "fm_tokusyu", "QPushButton", {1320, 300, 975, 375});
    row("cmd_string_2", "fm_tokusyu", "QPushButton", {2400, 300, 975, 375});
    // Button 4 stands to the left of button 3, and cmd_ok_1 below to the left of cmd_ok_0: the
    // indexes do not follow the order on screen.
    row("cmd_string_4", "fm_tokusyu", "QPushButton", {3480, 300, 975, 375});
    row("cmd_string_3", "fm_tokusyu", "QPushButton", {4560, 300, 1635, 375});
    row("cmd_next", "frm_input", "QPushButton", {6540, 2160, 1275, 375});
    row("Frame1", "frm_input", "QGroupBox", {60, 2760, 7755, 2175});
    row("Label2", "Frame1", "QLabel", {120, 360, 1155, 315});
    row("lbl_format", "Frame1", "QLabel", {1380, 360, 6255, 315});
    row("lbl_comments", "Frame1", "QLabel", {120, 720, 7515, 1335});
    row("cmd_ok_1", "frm_input", "QPushButton", {5700, 5040, 915, 375});
    row("cmd_ok_0", "frm_input", "QPushButton", {6780, 5040, 975, 375});
}

void tst_composer_dialog_layout::control_rectangles()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QString, kind);
    QFETCH(QRect, rect);

    QWidget *control = h->child(name);
    QVERIFY(control);
    // geometry() is relative to the parent, so the rectangle means something only once the parent
    // is known to be the right one.
    QCOMPARE(control->parentWidget()->objectName(), container);
    // inherits() also accepts a subclass of the expected kind; on failure the message gives the
    // real class.
    QVERIFY2(control->inherits(kind.toLatin1().constData()), control->metaObject()->className());
    QCOMPARE(in_twips(control->geometry()), rect);
}

void tst_composer_dialog_layout::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Label1") << u"Label1"_s << u"ｽﾃｯﾌﾟ"_s;
    QTest::newRow("Label4") << u"Label4"_s << u"ｺﾏﾝﾄﾞ文字列"_s;
    QTest::newRow("fm_tokusyu") << u"fm_tokusyu"_s << u"特殊文字"_s;
    QTest::newRow("cmd_string_0") << u"cmd_string_0"_s << u"改行"_s;
    QTest::newRow("cmd_string_1") << u"cmd_string_1"_s << u"0Dh"_s;
    QTest::newRow("cmd_string_2") << u"cmd_string_2"_s << u"0AH"_s;
    QTest::newRow("cmd_string_3") << u"cmd_string_3"_s << u"ｺﾝﾄﾛｰﾙｺｰﾄﾞ"_s;
    // Given by code point because many Japanese fonts draw U+005C as a yen sign, so its look would
    // not tell which character is meant.
    QTest::newRow("cmd_string_4 is one U+005C") << u"cmd_string_4"_s << QString(QChar(0x5C));
    QTest::newRow("cmd_next") << u"cmd_next"_s << u"次のｽﾃｯﾌﾟ"_s;
    QTest::newRow("Frame1") << u"Frame1"_s << u"書式"_s;
    QTest::newRow("Label2") << u"Label2"_s << u"書式"_s;
    QTest::newRow("cmd_ok_1") << u"cmd_ok_1"_s << u"ｷｬﾝｾﾙ"_s;
    // The ampersand marks E as the Alt key; text() returns it along with the caption.
    QTest::newRow("cmd_ok_0") << u"cmd_ok_0"_s << u"完了(&E)"_s;
}

void tst_composer_dialog_layout::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QWidget *control = h->child(name);
    QVERIFY(control);
    // Each kind keeps its caption under a different getter. What is neither a label nor a group
    // box is taken for a push button, so a row for another kind of control needs its own branch.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        QCOMPARE(frame->title(), caption);
    else
        QCOMPARE(qobject_cast<QPushButton *>(control)->text(), caption);
}

void tst_composer_dialog_layout::tab_order_skips_disabled_controls_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("order"); // from the first focus round to it again

    // Tab visits button 3 before button 4, the reverse of their places on screen.
    const QStringList specials{u"cmd_string_0"_s, u"cmd_string_1"_s, u"cmd_string_2"_s, u"cmd_string_3"_s,
                               u"cmd_string_4"_s};
    // Eleven entries: ten controls, then the first again to show that the round closes.
    QTest::newRow("send: every control")
        << u"S"_s
        << (QStringList{u"txt_input"_s, u"cmd_ok_0"_s, u"cmd_ok_1"_s} + specials
            + QStringList{u"cmd_next"_s, u"lbl_cmd"_s, u"txt_input"_s});
    QTest::newRow("label: no special characters")
        << u":"_s
        << QStringList{u"txt_input"_s, u"cmd_ok_0"_s, u"cmd_ok_1"_s, u"cmd_next"_s, u"lbl_cmd"_s, u"txt_input"_s};
    // With the input disabled, the first focus falls on the finish button.
    QTest::newRow("hang up: no input either")
        << u"O"_s << QStringList{u"cmd_ok_0"_s, u"cmd_ok_1"_s, u"cmd_next"_s, u"lbl_cmd"_s, u"cmd_ok_0"_s};
}

void tst_composer_dialog_layout::tab_order_skips_disabled_controls()
{
    QFETCH(QString, letter);
    QFETCH(QStringList, order);

    h->show(letter);
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Bounded by the expected length, so a focus that gets stuck ends in a failed comparison and
    // not an endless loop. Six entries take five Tabs.
    while (visited.size() < order.size()) {
        h->press(Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, order);
}

void tst_composer_dialog_layout::format_frame_is_light_grey()
{
    h->show(u"S"_s);
    auto *frame = h->child(u"Frame1"_s);
    // Without auto-fill a child widget shows its parent's background, and the palette colour
    // checked next would not be painted.
    QVERIFY(frame->autoFillBackground());
    QCOMPARE(frame->palette().color(frame->backgroundRole()), QColor(192, 192, 192));
    // The other frame must differ, or the grey could have come from a palette shared by the whole
    // dialog.
    QVERIFY(h->child(u"fm_tokusyu"_s)->palette().color(QPalette::Window) != QColor(192, 192, 192));
}

void tst_composer_dialog_layout::help_text_breaks_at_cr_lf_and_wraps()
{
    auto *help = h->child<QLabel>(u"lbl_comments"_s);
    const int line = help->fontMetrics().lineSpacing();
    const int width = help->width();

    // Three short lines must need room for three but not four. Were CR and LF each taken as a
    // break, blank lines between them would make it five.
    help->setText(u"\u3000A\r\n\u3000B\r\n\u3000C"_s);
    QVERIFY(help->heightForWidth(width) >= 3 * line);
    QVERIFY(help->heightForWidth(width) < 4 * line);
    QVERIFY(!help->sizeHint().isEmpty());

    // This text has no break and no space, so it must wrap between characters. The label is 501
    // pixels wide, which would leave about 2.5 pixels a character on a single line.
    help->setText(QString(200, u'字'));
    QVERIFY(help->heightForWidth(width) >= 2 * line);
}

QTEST_MAIN(tst_composer_dialog_layout)
#include "tst_composer_dialog_layout.moc"
