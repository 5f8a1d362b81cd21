#pragma once

#include <array>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The controls of the composer dialog.
// build() creates them at their places; it sets no behaviour.
struct ComposerControls {
    QLabel *heading = nullptr;
    QLabel *step_caption = nullptr;
    QLabel *step_number = nullptr;
    QLabel *prompt = nullptr;
    QLineEdit *input_box = nullptr;
    QLabel *line_caption = nullptr;
    QLineEdit *line_box = nullptr; // a text box: the user may edit the line
    QGroupBox *special_frame = nullptr;
    std::array<QPushButton *, 5> special_buttons{};
    QPushButton *next_step_button = nullptr;
    QGroupBox *format_frame = nullptr;
    QLabel *format_caption = nullptr;
    QLabel *format_text = nullptr;
    QLabel *help_text = nullptr;
    QPushButton *finish_button = nullptr;
    QPushButton *cancel_button = nullptr;

    void build(QDialog &dialog);
};
