#include "x_session.h"

#include "qt_warnings.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QRegularExpression>
#include <QThread>

#include <optional>

#include <signal.h>

using namespace Qt::StringLiterals;

namespace {

// Long enough for a loaded CI machine; the waits end as soon as the condition holds.
constexpr int wait_ms = 30000;
constexpr int poll_ms = 40;

template <class Condition>
bool poll_until(Condition condition)
{
    const QDeadlineTimer deadline(wait_ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(poll_ms);
    }
    return true;
}

void stop(QProcess *process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
    }
}

} // namespace

XSession::XSession()
{
    // Nothing of the machine's desktop may leak in: no display, no settings.
    environment_ = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"XAUTHORITY"_s,
                                u"SESSION_MANAGER"_s, u"QT_SCALE_FACTOR"_s, u"QT_SCREEN_SCALE_FACTORS"_s})
        environment_.remove(name);
    environment_.insert(u"HOME"_s, home_.path());
    environment_.insert(u"XDG_CONFIG_HOME"_s, home_.path() + u"/.config"_s);
    environment_.insert(u"XDG_STATE_HOME"_s, home_.path() + u"/.local/state"_s);
    environment_.insert(u"XDG_RUNTIME_DIR"_s, home_.path());
    environment_.insert(u"LANG"_s, u"ja_JP.UTF-8"_s);
    environment_.insert(u"LC_ALL"_s, u"ja_JP.UTF-8"_s);
    environment_.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    // Each message of Qt's starts with its kind, so that warnings can be told
    // from the rest of the program's output.
    environment_.insert(u"QT_MESSAGE_PATTERN"_s, u"%{type}: %{if-category}%{category}: %{endif}%{message}"_s);
}

XSession::~XSession()
{
    stop(app_.get());
    stop(manager_.get());
    stop(server_.get());
}

QString XSession::start(const QStringList &arguments)
{
    if (!home_.isValid())
        return u"no temporary directory"_s;

    // -displayfd lets the server pick a free display itself: no clash with
    // other tests or other servers on the machine.
    server_ = std::make_unique<QProcess>();
    server_->setProcessEnvironment(environment_);
    server_->start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x1024x24"_s,
                               u"-nolisten"_s, u"tcp"_s, u"-noreset"_s});
    if (!server_->waitForStarted(wait_ms))
        return u"Xvfb did not start (tools/dev installs it): "_s + server_->errorString();
    QByteArray number;
    const bool told = poll_until([&] {
        server_->waitForReadyRead(poll_ms);
        number += server_->readAllStandardOutput();
        return number.contains('\n') || server_->state() == QProcess::NotRunning;
    });
    number = number.trimmed();
    if (!told || number.isEmpty())
        return u"Xvfb told no display number: "_s + QString::fromLocal8Bit(server_->readAllStandardError());
    environment_.insert(u"DISPLAY"_s, u":"_s + QString::fromLatin1(number));

    // Without a window manager nobody gives the focus back to a window when
    // the dialog above it closes; a desktop user always has one.
    // openbox claims the screen (_NET_SUPPORTING_WM_CHECK) before its event
    // loop runs, and a window mapped in between stays unmapped until some
    // later event wakes openbox: a program that starts fast (no D-Bus session
    // bus to wait for) never showed. The --startup command runs as the loop
    // starts, and the property it sets is such an event.
    manager_ = std::make_unique<QProcess>();
    manager_->setProcessEnvironment(environment_);
    manager_->start(u"openbox"_s, {u"--sm-disable"_s, u"--startup"_s,
                                   u"xprop -root -f PELMOMEN_E2E_WM_RUNNING 32c -set PELMOMEN_E2E_WM_RUNNING 1"_s});
    if (!manager_->waitForStarted(wait_ms))
        return u"openbox did not start (tools/dev installs it): "_s + manager_->errorString();
    const bool managing = poll_until([&] {
        return run(u"xprop"_s, {u"-root"_s, u"PELMOMEN_E2E_WM_RUNNING"_s}).contains("= 1");
    });
    if (!managing)
        return u"openbox did not start running: "_s + QString::fromLocal8Bit(manager_->readAllStandardError());

    return start_app(arguments);
}

QString XSession::start_app(const QStringList &arguments)
{
    if (app_)
        take_app_output();
    app_ = std::make_unique<QProcess>();
    app_->setProcessEnvironment(environment_);
    app_->setWorkingDirectory(home_.path());
    app_->setProcessChannelMode(QProcess::SeparateChannels);
    app_->start(QStringLiteral(PELMOMEN_BINARY), arguments);
    if (!app_->waitForStarted(wait_ms))
        return u"pelmomen did not start: "_s + app_->errorString();
    return {};
}

QByteArray XSession::run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(wait_ms);
    if (!finished)
        process.kill();
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

QList<std::pair<quint64, QString>> XSession::windows()
{
    // xdotool's own name search cannot match Japanese: list them all and compare here.
    QList<std::pair<quint64, QString>> found;
    const QList<QByteArray> ids = run(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"."_s}).split('\n');
    for (const QByteArray &id : ids) {
        if (id.trimmed().isEmpty())
            continue;
        QByteArray name = run(u"xdotool"_s, {u"getwindowname"_s, QString::fromLatin1(id.trimmed())});
        if (name.endsWith('\n'))
            name.chop(1);
        found.append({id.trimmed().toULongLong(), QString::fromUtf8(name)});
    }
    return found;
}

QStringList XSession::shown_titles()
{
    QStringList titles;
    for (const auto &window : windows())
        titles.append(window.second);
    return titles;
}

QString XSession::report_windows()
{
    bool ok = false;
    // In a UTF-8 locale that every machine has, or the titles come out as
    // conversion failures.
    const QByteArray tree = run(u"env"_s, {u"LC_ALL=C.UTF-8"_s, u"xwininfo"_s, u"-root"_s, u"-tree"_s}, &ok);
    qInfo().noquote() << u"The X server's windows (%1):\n"_s.arg(environment_.value(u"DISPLAY"_s))
                      << (ok ? QString::fromUtf8(tree).trimmed() : u"(xwininfo -root -tree failed)"_s);
    return u"shown: [%1] (window tree above)"_s.arg(shown_titles().join(u", "_s));
}

bool XSession::is_shown(const QString &title)
{
    return shown_titles().contains(title);
}

quint64 XSession::focused_window()
{
    bool ok = false;
    const QByteArray id = run(u"xdotool"_s, {u"getwindowfocus"_s}, &ok).trimmed();
    return ok ? id.toULongLong() : 0;
}

quint64 XSession::await_window(const QString &title, Focus focus)
{
    quint64 found = 0;
    poll_until([&] {
        for (const auto &[id, name] : windows()) {
            // Keys typed before the window has the focus would go elsewhere.
            if (name == title && (focus == Focus::not_needed || focused_window() == id))
                found = id;
        }
        return found != 0;
    });
    return found;
}

bool XSession::await_gone(const QString &title)
{
    return poll_until([&] { return !is_shown(title); });
}

QRect XSession::geometry(quint64 window)
{
    // xdotool's getwindowgeometry adds the frame's offset once more under a
    // reparenting window manager; xwininfo gives the client area's own place.
    const QString text = QString::fromUtf8(run(u"xwininfo"_s, {u"-id"_s, QString::number(window)}));
    const auto field = [&](const QString &name) {
        const QRegularExpressionMatch m = QRegularExpression(name + u":\\s+(-?\\d+)"_s).match(text);
        return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
    };
    const auto x = field(u"Absolute upper-left X"_s), y = field(u"Absolute upper-left Y"_s);
    const auto width = field(u"Width"_s), height = field(u"Height"_s);
    if (!x || !y || !width || !height)
        return {};
    return QRect(*x, *y, *width, *height);
}

QString XSession::window_class(quint64 window)
{
    // WM_CLASS(STRING) = "pelmomen", "PELMOMEN"
    const QString text = QString::fromUtf8(run(u"xprop"_s, {u"-id"_s, QString::number(window), u"WM_CLASS"_s}));
    const QRegularExpressionMatch m = QRegularExpression(u"= \"[^\"]*\", \"([^\"]*)\""_s).match(text);
    return m.hasMatch() ? m.captured(1) : text;
}

QRect XSession::outer_geometry(quint64 window)
{
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const QString text =
        QString::fromUtf8(run(u"xprop"_s, {u"-id"_s, QString::number(window), u"_NET_FRAME_EXTENTS"_s}));
    const QRegularExpressionMatch m = QRegularExpression(u"= (\\d+), (\\d+), (\\d+), (\\d+)"_s).match(text);
    const QRect client = geometry(window);
    if (!m.hasMatch())
        return client;
    return client.adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
}

std::pair<QSize, QSize> XSession::size_limits(quint64 window)
{
    const QString text =
        QString::fromUtf8(run(u"xprop"_s, {u"-id"_s, QString::number(window), u"WM_NORMAL_HINTS"_s}));
    const auto size = [&](const QString &which) {
        const QRegularExpressionMatch m =
            QRegularExpression(u"program specified "_s + which + u" size: (\\d+) by (\\d+)"_s).match(text);
        return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
    };
    return {size(u"minimum"_s), size(u"maximum"_s)};
}

void XSession::click(quint64 window, QPoint at)
{
    // No --sync: it waits for ever when the pointer already stands there.
    // The server takes the motion and the press in order anyway.
    run(u"xdotool"_s, {u"mousemove"_s, u"--window"_s, QString::number(window), QString::number(at.x()),
                       QString::number(at.y()), u"click"_s, u"1"_s});
}

void XSession::drag(quint64 window, QPoint from, QPoint to)
{
    // The steps are paced, as a hand moves: a drag starts only once the
    // pointer has gone some way from the press, and follows the motion.
    QStringList steps{u"mousemove"_s, u"--window"_s, QString::number(window), QString::number(from.x()),
                      QString::number(from.y()), u"mousedown"_s, u"1"_s};
    constexpr int parts = 4;
    for (int part = 1; part <= parts; ++part) {
        const QPoint at = from + (to - from) * part / parts;
        steps << u"sleep"_s << u"0.2"_s << u"mousemove"_s << u"--window"_s << QString::number(window)
              << QString::number(at.x()) << QString::number(at.y());
    }
    steps << u"sleep"_s << u"0.2"_s << u"mouseup"_s << u"1"_s;
    run(u"xdotool"_s, steps);
}

void XSession::type(const QString &text)
{
    run(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"15"_s, text});
}

void XSession::key(const QString &keys)
{
    run(u"xdotool"_s, QStringList{u"key"_s, u"--delay"_s, u"15"_s} + keys.split(u' ', Qt::SkipEmptyParts));
}

QString XSession::screenshot(quint64 window, const QString &file)
{
    bool ok = false;
    run(u"import"_s, {u"-window"_s, QString::number(window), file}, &ok);
    return ok ? QString() : u"import could not take "_s + file;
}

bool XSession::await_true(const std::function<bool()> &condition)
{
    return poll_until(condition);
}

void XSession::pause_app()
{
    ::kill(pid_t(app_->processId()), SIGSTOP);
}

void XSession::resume_app()
{
    ::kill(pid_t(app_->processId()), SIGCONT);
}

bool XSession::await_exit()
{
    // waitForFinished() says false for a process whose end was already seen.
    return app_->state() == QProcess::NotRunning || app_->waitForFinished(wait_ms);
}

void XSession::kill_app()
{
    if (!app_)
        return;
    // SIGKILL: the program gets no chance to tidy up, as in a crash.
    app_->kill();
    app_->waitForFinished(wait_ms);
}

bool XSession::app_running() const
{
    return app_ && app_->state() != QProcess::NotRunning;
}

int XSession::app_exit_code() const
{
    return app_->exitStatus() == QProcess::NormalExit ? app_->exitCode() : -1;
}

void XSession::take_app_output()
{
    // QProcess takes in the output, and notices the end, only when asked to
    // wait; without this a program that died early said nothing here.
    if (!app_)
        return;
    if (app_->state() != QProcess::NotRunning)
        app_->waitForFinished(0);
    app_errors_ += app_->readAllStandardError();
}

QString XSession::app_log()
{
    take_app_output();
    QString log = QString::fromLocal8Bit(app_errors_);
    if (app_ && app_->state() == QProcess::NotRunning)
        log += u"[ended with status %1, code %2]"_s.arg(int(app_->exitStatus())).arg(app_->exitCode());
    return log + u" [display %1]"_s.arg(environment_.value(u"DISPLAY"_s));
}

QStringList XSession::app_warnings()
{
    take_app_output();
    QStringList warnings;
    for (const QString &line : QString::fromLocal8Bit(app_errors_).split(u'\n')) {
        if (is_qt_warning(line))
            warnings.append(line);
    }
    return warnings;
}
