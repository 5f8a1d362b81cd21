/*
 * Creates the dialog's controls at fixed places and keeps pointers to them for the dialog to use.
 * build() works through small helpers that give a control its name, place and common settings. The
 * controls belong to their Qt parents, so the pointers are valid only while the dialog lives. Each
 * frame is made before the controls inside it, and the tab order comes last, when all of its
 * controls exist.
 */
#include "composer/composer_controls.h"

#include "common/twips.h"
#include "composer/one_line_validator.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The place is measured from the parent's corner, and px() divides it by 15: a width of 6375 twips
// gives 425 pixels.
template <class Widget>
Widget *make(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(px(left), px(top), px(width), px(height));
    return widget;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width, int height)
{
    auto *result = make<QLabel>(parent, name, left, top, width, height);
    // Left to detect the format itself, QLabel would render a text that looks like HTML as markup.
    result->setTextFormat(Qt::PlainText);
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result->setText(text);
    return result;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width, int height)
{
    auto *result = make<QPushButton>(parent, name, left, top, width, height);
    result->setText(caption);
    // Enter belongs to input_box: no button may become the default one.
    result->setAutoDefault(false);
    result->setDefault(false);
    return result;
}

QLineEdit *text_box(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *result = make<QLineEdit>(parent, name, left, top, width, height);
    // A script line has no length limit of its own.
    result->setMaxLength(std::numeric_limits<int>::max());
    // setValidator() does not take ownership; the box, as parent, deletes the validator.
    result->setValidator(new OneLineValidator(result));
    return result;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width, int height)
{
    auto *result = make<QGroupBox>(parent, name, left, top, width, height);
    result->setTitle(caption);
    // Else it would be named after the frame around it, if any.
    result->setAccessibleName(caption);
    return result;
}

} // namespace

void ComposerControls::build(QDialog &dialog)
{
    QDialog *d = &dialog;
    heading = label(d, u"lbl_input"_s, {}, 1500, 120, 6315, 315);
    step_caption = label(d, u"Label1"_s, u"ｽﾃｯﾌﾟ"_s, 0, 540, 555, 315);
    step_number = label(d, u"lbl_no"_s, {}, 600, 540, 855, 315);
    prompt = label(d, u"lbl_step"_s, {}, 1500, 540, 6315, 315);
    input_box = text_box(d, u"txt_input"_s, 1440, 960, 6375, 405);
    line_caption = label(d, u"Label4"_s, u"ｺﾏﾝﾄﾞ文字列"_s, 60, 1440, 1335, 315);
    line_box = text_box(d, u"lbl_cmd"_s, 1440, 1380, 6375, 405);
    // For screen readers; input_box's description is the prompt of each step.
    input_box->setAccessibleName(u"入力"_s);
    line_box->setAccessibleName(line_caption->text());
    line_box->setAccessibleDescription(u"組み立て中のコマンド行。直接書き直すこともできます。"_s);

    special_frame = frame(d, u"fm_tokusyu"_s, u"特殊文字"_s, 60, 1860, 6375, 795);
    struct Special { const char16_t *caption; int left; int width; };
    // By index; on screen the control-code button (3) stands right of "\" (4).
    const Special specials[] = {
        {u"改行", 240, 975}, {u"0Dh", 1320, 975}, {u"0AH", 2400, 975},
        {u"ｺﾝﾄﾛｰﾙｺｰﾄﾞ", 4560, 1635}, {u"\\", 3480, 975},
    };
    // specials needs a row for each of special_buttons, as i indexes both. Row 3 becomes
    // cmd_string_3 at 4560 / 15 = 304 pixels from the frame's left edge, to the right of row 4 at
    // 232.
    for (int i = 0; i < int(special_buttons.size()); ++i) {
        const Special &s = specials[i];
        special_buttons[i] = button(special_frame, u"cmd_string_"_s + QString::number(i),
                               QString::fromUtf16(s.caption), s.left, 300, s.width, 375);
    }

    next_step_button = button(d, u"cmd_next"_s, u"次のｽﾃｯﾌﾟ"_s, 6540, 2160, 1275, 375);

    format_frame = frame(d, u"Frame1"_s, u"書式"_s, 60, 2760, 7755, 2175);
    QPalette grey = format_frame->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    format_frame->setPalette(grey);
    // A child widget does not fill its background by default, so the palette alone need not show.
    format_frame->setAutoFillBackground(true);
    format_caption = label(format_frame, u"Label2"_s, u"書式"_s, 120, 360, 1155, 315);
    format_text = label(format_frame, u"lbl_format"_s, {}, 1380, 360, 6255, 315);
    help_text = label(format_frame, u"lbl_comments"_s, {}, 120, 720, 7515, 1335);
    // The label is fixed at 501 by 89 pixels: long lines wrap, and what runs below its height is
    // cut off.
    help_text->setWordWrap(true);

    cancel_button = button(d, u"cmd_ok_1"_s, u"ｷｬﾝｾﾙ"_s, 5700, 5040, 915, 375);
    finish_button = button(d, u"cmd_ok_0"_s, u"完了(&E)"_s, 6780, 5040, 975, 375);

    QWidget *const tab_order[] = {
        input_box, finish_button, cancel_button,
        special_buttons[0], special_buttons[1], special_buttons[2], special_buttons[3], special_buttons[4],
        next_step_button, line_box,
    };
    // setTabOrder() links two controls at a time, so the pairs must run from first to last.
    // Without them Tab would follow the order of creation, with line_box second and cancel_button
    // before finish_button.
    for (size_t i = 1; i < std::size(tab_order); ++i)
        QWidget::setTabOrder(tab_order[i - 1], tab_order[i]);
}
