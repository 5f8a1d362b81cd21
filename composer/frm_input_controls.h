#pragma once

#include <array>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The controls of frm_input, named as the dialog's handlers know them.
// build() creates them at their places; it sets no behaviour.
struct FrmInputControls {
    QLabel *lbl_input = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lbl_no = nullptr;
    QLabel *lbl_step = nullptr;
    QLineEdit *txt_input = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *lbl_cmd = nullptr; // a text box: the user may edit the line
    QGroupBox *fm_tokusyu = nullptr;
    std::array<QPushButton *, 5> cmd_string{};
    QPushButton *cmd_next = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lbl_format = nullptr;
    QLabel *lbl_comments = nullptr;
    std::array<QPushButton *, 2> cmd_ok{}; // 0 finish, 1 cancel

    void build(QDialog &dialog);
};
