/*
 * Creates the composer's controls at fixed places and sets the properties that do not change with
 * the steps. Small helpers each make and configure one kind of control, and build() calls them and
 * keeps the pointers. The controls are Qt children of the dialog or of a frame, so their parents
 * delete them and the struct does not own them. The pointers are null until build() has run, which
 * must therefore come before any use.
 */
#include "composer/frm_input_controls.h"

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

// Positions count from the parent's corner, so a control inside a frame has coordinates relative
// to that frame. px() converts them to the units Qt expects.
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
    // By default QLabel guesses the format, and a text that looks like markup would be rendered as
    // rich text instead of shown as it stands.
    result->setTextFormat(Qt::PlainText);
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result->setText(text);
    return result;
}

// Push buttons in a QDialog are autoDefault from the start, so both flags have to be cleared.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width, int height)
{
    auto *result = make<QPushButton>(parent, name, left, top, width, height);
    result->setText(caption);
    // Enter belongs to txt_input: no button may become the default one.
    result->setAutoDefault(false);
    result->setDefault(false);
    return result;
}

QLineEdit *text_box(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *result = make<QLineEdit>(parent, name, left, top, width, height);
    // A script line has no length limit of its own.
    result->setMaxLength(std::numeric_limits<int>::max());
    // The box is the validator's parent and deletes it.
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

void FrmInputControls::build(QDialog &dialog)
{
    QDialog *d = &dialog;
    lbl_input = label(d, u"lbl_input"_s, {}, 1500, 120, 6315, 315);
    Label1 = label(d, u"Label1"_s, u"ｽﾃｯﾌﾟ"_s, 0, 540, 555, 315);
    lbl_no = label(d, u"lbl_no"_s, {}, 600, 540, 855, 315);
    lbl_step = label(d, u"lbl_step"_s, {}, 1500, 540, 6315, 315);
    txt_input = text_box(d, u"txt_input"_s, 1440, 960, 6375, 405);
    Label4 = label(d, u"Label4"_s, u"ｺﾏﾝﾄﾞ文字列"_s, 60, 1440, 1335, 315);
    lbl_cmd = text_box(d, u"lbl_cmd"_s, 1440, 1380, 6375, 405);
    // For screen readers; txt_input's description is the prompt of each step.
    txt_input->setAccessibleName(u"入力"_s);
    // Takes its text from Label4, which must already exist here.
    lbl_cmd->setAccessibleName(Label4->text());
    lbl_cmd->setAccessibleDescription(u"組み立て中のコマンド行。直接書き直すこともできます。"_s);

    fm_tokusyu = frame(d, u"fm_tokusyu"_s, u"特殊文字"_s, 60, 1860, 6375, 795);
    struct Special { const char16_t *caption; int left; int width; };
    // By index; on screen the control-code button (3) stands right of "\" (4).
    const Special specials[] = {
        {u"改行", 240, 975}, {u"0Dh", 1320, 975}, {u"0AH", 2400, 975},
        {u"ｺﾝﾄﾛｰﾙｺｰﾄﾞ", 4560, 1635}, {u"\\", 3480, 975},
    };
    // The position in specials becomes the index that special_characters::text_for() switches on,
    // so both orders must agree, and specials needs an entry for each button in cmd_string.
    for (int i = 0; i < int(cmd_string.size()); ++i) {
        const Special &s = specials[i];
        cmd_string[i] = button(fm_tokusyu, u"cmd_string_"_s + QString::number(i),
                               QString::fromUtf16(s.caption), s.left, 300, s.width, 375);
    }

    cmd_next = button(d, u"cmd_next"_s, u"次のｽﾃｯﾌﾟ"_s, 6540, 2160, 1275, 375);

    Frame1 = frame(d, u"Frame1"_s, u"書式"_s, 60, 2760, 7755, 2175);
    QPalette grey = Frame1->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    Frame1->setPalette(grey);
    // Without this a child widget does not paint its own Window colour, and the grey would have no
    // effect.
    Frame1->setAutoFillBackground(true);
    Label2 = label(Frame1, u"Label2"_s, u"書式"_s, 120, 360, 1155, 315);
    lbl_format = label(Frame1, u"lbl_format"_s, {}, 1380, 360, 6255, 315);
    lbl_comments = label(Frame1, u"lbl_comments"_s, {}, 120, 720, 7515, 1335);
    lbl_comments->setWordWrap(true);

    cmd_ok[1] = button(d, u"cmd_ok_1"_s, u"ｷｬﾝｾﾙ"_s, 5700, 5040, 915, 375);
    // Setting a caption with "&E" also gives the button an Alt+E shortcut, which frm_input removes
    // after build().
    cmd_ok[0] = button(d, u"cmd_ok_0"_s, u"完了(&E)"_s, 6780, 5040, 975, 375);

    // Otherwise Tab would follow the order of creation, and lbl_cmd would come right after
    // txt_input.
    QWidget *const tab_order[] = {
        txt_input, cmd_ok[0], cmd_ok[1],
        cmd_string[0], cmd_string[1], cmd_string[2], cmd_string[3], cmd_string[4],
        cmd_next, lbl_cmd,
    };
    // Each call places the second control after the first, so the chain is linked from the front:
    // ten controls take nine calls.
    for (size_t i = 1; i < std::size(tab_order); ++i)
        QWidget::setTabOrder(tab_order[i - 1], tab_order[i]);
}
