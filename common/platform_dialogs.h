#pragma once

#include "common/vb_boolean.h"

#include <QString>

#include <memory>
#include <optional>

// Message box type numbers and results, as the script tools describe their boxes.
namespace msgbox {
inline constexpr vb_integer ok_only = 0;
inline constexpr vb_integer ok_cancel = 1;
inline constexpr vb_integer yes_no_cancel = 3;
inline constexpr vb_integer yes_no = 4;
inline constexpr vb_integer icon_critical = 16;
inline constexpr vb_integer icon_question = 32;
inline constexpr vb_integer icon_exclamation = 48;
inline constexpr vb_integer icon_information = 64;
inline constexpr vb_integer default_button2 = 256;
inline constexpr vb_integer default_button3 = 512;

inline constexpr vb_integer result_ok = 1;
inline constexpr vb_integer result_cancel = 2;
inline constexpr vb_integer result_yes = 6;
inline constexpr vb_integer result_no = 7;
} // namespace msgbox

// The title a message box carries when it is given none of its own.
inline const QString application_title = QStringLiteral("PELMOMEN");

enum class FileDialogKind { open, save_as };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::open;
    QString title;
    QString filter_list;       // description|pattern pairs, ending with |
    QString default_extension; // without the dot; the caller adds it to the name chosen
    QString initial_name;      // full name offered at first
};

// A modal progress indication for long work; it closes when destroyed.
class ProgressIndicator {
public:
    virtual ~ProgressIndicator() = default;
    // Also lets the window repaint, so that it does not freeze meanwhile.
    virtual void set_progress(qint64 done, qint64 total) = 0;
    // True once the user asked to stop the work (where it can be stopped).
    virtual bool cancelled() const = 0;
};

// The platform's modal dialogs, behind one seam so that tests can answer them.
class PlatformDialogs {
public:
    virtual ~PlatformDialogs() = default;

    // The chosen file name, or nothing when the user cancelled.
    virtual std::optional<QString> file_dialog(const FileDialogRequest &request) = 0;

    // Shows a message box and returns the result number of the button pressed.
    vb_integer message_box(const QString &text, vb_integer type = msgbox::ok_only, const QString &title = {});

    // The answer typed, or the empty string on Cancel.
    virtual QString input_box(const QString &prompt, const QString &title) = 0;

    // With cancellable, the indicator offers Cancel.
    virtual std::unique_ptr<ProgressIndicator> show_progress(const QString &label, bool cancellable = false) = 0;

protected:
    virtual vb_integer show_message_box(const QString &text, vb_integer type, const QString &title) = 0;
};
