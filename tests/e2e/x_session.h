#pragma once

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

// One user's desktop: a private virtual X server with the built program on it,
// reached only through synthetic input (xdotool) and what X tells about windows.
class XSession {
public:
    XSession();
    ~XSession();

    // Starts the program with these arguments; empty when ready, else what went wrong.
    QString start(const QStringList &arguments = {});

    QString work_dir() const { return home_.path(); }
    QSize screen_size() const { return {1280, 1024}; }

    enum class Focus { needed, not_needed };
    // The visible top-level window with exactly this title, waiting for it to
    // appear (and take the keyboard focus); 0 on time-out.
    quint64 await_window(const QString &title, Focus focus = Focus::needed);
    // True once no visible window has this title.
    bool await_gone(const QString &title);
    bool is_shown(const QString &title);
    QStringList shown_titles();
    // Prints every window the X server holds, mapped or not (xwininfo -root
    // -tree), and returns the titles shown, for a failure message: a window
    // that never showed explains itself. The tree is too long for one.
    QString report_windows();

    // The client area, and the window with the frame the window manager draws.
    QRect geometry(quint64 window);
    QRect outer_geometry(quint64 window);
    // The class part of the window's WM_CLASS, by which docks and menus tie it to its desktop entry.
    QString window_class(quint64 window);
    // The smallest and largest size the window lets itself be given.
    std::pair<QSize, QSize> size_limits(quint64 window);

    void click(quint64 window, QPoint at);
    // Presses the left button at from, moves the pointer to to in a few
    // steps, as a hand does, and lets go there.
    void drag(quint64 window, QPoint from, QPoint to);
    void type(const QString &text);
    void key(const QString &keys);

    // Saves a picture of the window as PNG; empty when it worked.
    QString screenshot(quint64 window, const QString &file);

    // True once the condition holds, asked again until the usual deadline.
    bool await_true(const std::function<bool()> &condition);
    // Starts the program (again) on the running desktop; empty when it started.
    QString start_app(const QStringList &arguments = {});
    // Ends the program at once, as a crash or a power cut would.
    void kill_app();

    // Stops and continues the program, as a busy machine does: what the user
    // types meanwhile waits in its queue.
    void pause_app();
    void resume_app();

    bool await_exit();
    bool app_running() const;
    int app_exit_code() const;
    // The program's own error output, to explain a failure: all its runs
    // on this desktop, the current one up to now.
    QString app_log();
    // The lines of Qt warnings (and worse) in that output, but the noise Qt
    // itself makes on this desktop.
    QStringList app_warnings();

private:
    QByteArray run(const QString &program, const QStringList &arguments, bool *ok = nullptr);
    quint64 focused_window();
    // Keeps what the program has written to its error output so far.
    void take_app_output();
    QList<std::pair<quint64, QString>> windows();

    QTemporaryDir home_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> manager_;
    std::unique_ptr<QProcess> app_;
    QByteArray app_errors_; // every run's error output so far
};
