#pragma once

#include <QString>

#include <memory>
#include <optional>

// The title a message box carries when it is given none of its own.
inline const QString application_title = QStringLiteral("PELMOMEN");

// The buttons of a message box; the first is the default. Esc and the title
// bar's close answer Cancel where there is one, else the only or last button.
enum class MessageButtons { ok, ok_cancel, yes_no, yes_no_cancel };
enum class MessageIcon { none, critical, question, warning, information };
enum class MessageAnswer { ok, cancel, yes, no };
// Which button Enter takes: the second where the first would undo somebody's work.
enum class MessageDefault { first, second };

struct MessageRequest {
    QString text = {};
    MessageButtons buttons = MessageButtons::ok;
    MessageIcon icon = MessageIcon::none;
    QString title = {}; // empty: the application's title
    MessageDefault default_button = MessageDefault::first;
};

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

// A dialog of the program's own that composes one script line, shown modally.
class LineComposer {
public:
    virtual ~LineComposer() = default;
    // For the command of the catalogue's letter: the line composed, or nothing
    // when there is none to insert.
    virtual std::optional<QString> compose(const QString &letter) = 0;
};

// The platform's modal dialogs, and the program's own composer, behind one
// seam so that tests can answer them.
class PlatformDialogs {
public:
    virtual ~PlatformDialogs() = default;

    // The chosen file name, or nothing when the user cancelled.
    virtual std::optional<QString> file_dialog(const FileDialogRequest &request) = 0;

    // Shows a message box and returns the button pressed.
    MessageAnswer message_box(MessageRequest request);

    // The answer typed, or the empty string on Cancel.
    virtual QString input_box(const QString &prompt, const QString &title) = 0;

    // With cancellable, the indicator offers Cancel.
    virtual std::unique_ptr<ProgressIndicator> show_progress(const QString &label, bool cancellable = false) = 0;

    // Shows composer for the command of letter: the line to insert, or nothing.
    virtual std::optional<QString> compose_line(LineComposer &composer, const QString &letter) = 0;

protected:
    // request.title is never empty here.
    virtual MessageAnswer show_message_box(const MessageRequest &request) = 0;
};
