/*
 * Starts a program on a pseudo-terminal and passes bytes both ways through socket notifiers on the
 * event loop. Output is read until none is left; input that does not fit waits in a queue until
 * the terminal has room. Closing the terminal, from either side, drops the notifiers, sends the
 * hang-up and starts a timer that polls for the program's exit and kills it after the grace time.
 * The end of the terminal and the end of the program are thus two events, with a signal each.
 */
#include "run/pty_host.h"

#include "common/system_reasons.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

qint64 now_ms()
{
    return QDeadlineTimer::current().deadline();
}

// The strings of a list as a null-ended array of C strings, made before the
// fork: the child may only call what is safe after it.
struct CStrings {
    // Owns the bytes that pointers refers to, so it must live until exec.
    std::vector<QByteArray> strings;
    std::vector<char *> pointers;
    explicit CStrings(const QList<QByteArray> &list)
    {
        strings.assign(list.begin(), list.end());
        // The pointers come from the kept strings, not from the list, since data() may first give
        // a shared string its own copy.
        for (QByteArray &s : strings)
            pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
};

} // namespace

PtyHost::PtyHost(QObject *parent) : QObject(parent)
{
    reaper_.setInterval(10);
    connect(&reaper_, &QTimer::timeout, this, &PtyHost::reap);
}

PtyHost::~PtyHost()
{
    // Nothing to wait for: no program was started, or it has been waited for already.
    if (pid_ < 0 || finished_)
        return;
    // This also starts the reaper, but no event loop runs in here to fire it, so the loop below
    // polls in its place.
    close_terminal();
    // Waits here as the reaper would have: the hang-up first, then the kill.
    const QDeadlineTimer grace(grace_ms);
    while (!grace.hasExpired()) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_)
            return;
        QThread::msleep(10);
    }
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

QString PtyHost::start(const QStringList &command, const QString &term)
{
    if (command.isEmpty() || pid_ >= 0)
        return QStringLiteral("no command");
    QList<QByteArray> arguments;
    for (const QString &argument : command)
        arguments.append(QFile::encodeName(argument));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TERM"), term);
    environment.insert(QStringLiteral("COLUMNS"), QString::number(columns));
    environment.insert(QStringLiteral("LINES"), QString::number(rows));
    QList<QByteArray> variables;
    for (const QString &variable : environment.toStringList())
        variables.append(QFile::encodeName(variable));
    CStrings argv(arguments);
    CStrings envp(variables);

    // The child tells why exec failed through this pipe; exec closes it.
    int report[2];
    // With close-on-exec a successful exec leaves the parent's read with 0 bytes, while a failed
    // one sends the error number as one int.
    if (::pipe2(report, O_CLOEXEC) != 0)
        return system_reason(errno);
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        // Kept before the closes, which may change errno.
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return system_reason(error);
    }
    if (pid == 0) {
        ::close(report[0]);
        // The host gets the terminal and nothing else of ours: no file, socket or X connection.
        if (report[1] > 3)
            ::close_range(3, unsigned(report[1] - 1), 0);
        ::close_range(unsigned(report[1] + 1), ~0u, 0);
        // A blocked signal mask and ignored signals would outlast exec, and the program would then
        // miss a hang-up or an interrupt.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGHUP, SIG_DFL);
        ::signal(SIGINT, SIG_DFL);
        ::execvpe(argv.pointers[0], argv.pointers.data(), envp.pointers.data());
        const int error = errno;
        [[maybe_unused]] const auto written = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int error = 0;
    ssize_t got;
    do
        got = ::read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    pid_ = pid;
    // A full int means exec failed. The child is waited for here, and pid_ stays set, so this
    // object refuses another start.
    if (got == sizeof error) {
        ::close(master);
        ::waitpid(pid_, nullptr, 0);
        finished_ = true;
        return system_reason(error);
    }
    // Non-blocking, since read_ready reads until EAGAIN and would otherwise stall the event loop
    // once the output is drained.
    master_ = master;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    reader_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(reader_.get(), &QSocketNotifier::activated, this, &PtyHost::read_ready);
    writer_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Write);
    // Enabled only while bytes are waiting: a terminal with room would otherwise wake the event
    // loop over and over.
    writer_->setEnabled(false);
    connect(writer_.get(), &QSocketNotifier::activated, this, &PtyHost::write_ready);
    return {};
}

void PtyHost::read_ready()
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got > 0) {
            emit received(QByteArray(buffer, got));
            if (master_ < 0)
                return; // a receiver hung up
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return;
        // EIO: the program's side of the terminal is closed.
        close_terminal();
        // Emitted after the close, so receivers find is_open() false. A hang_up from our side does
        // not emit it.
        emit ended();
        return;
    }
}

void PtyHost::send(QByteArrayView bytes)
{
    if (master_ < 0)
        return;
    // Queued behind bytes still waiting, so the order holds, then tried at once without waiting
    // for the notifier.
    unwritten_.append(bytes);
    write_ready();
}

void PtyHost::write_ready()
{
    while (master_ >= 0 && !unwritten_.isEmpty()) {
        const ssize_t put = ::write(master_, unwritten_.constData(), std::size_t(unwritten_.size()));
        if (put > 0) {
            unwritten_.remove(0, put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        break; // EAGAIN: the terminal is full; the notifier says when it has room
    }
    // The notifiers are gone once the terminal is closed, and send also comes through here.
    if (writer_)
        writer_->setEnabled(master_ >= 0 && !unwritten_.isEmpty());
}

void PtyHost::hang_up()
{
    close_terminal();
}

void PtyHost::close_terminal()
{
    if (master_ >= 0) {
        reader_.reset();
        writer_.reset();
        ::close(master_);
        master_ = -1;
        // forkpty makes the child the leader of its own session, so its pid also names its process
        // group; the negative pid reaches the children that stayed in that group.
        if (pid_ > 0 && !finished_) {
            ::kill(-pid_, SIGHUP);
            ::kill(pid_, SIGHUP);
        }
    }
    // A second call while the reaper runs must not push the kill time back.
    if (pid_ > 0 && !finished_ && !reaper_.isActive()) {
        kill_at_ms_ = now_ms() + grace_ms;
        reaper_.start();
    }
}

void PtyHost::reap()
{
    if (finished_)
        return;
    pid_t waited;
    do
        waited = ::waitpid(pid_, nullptr, WNOHANG);
    while (waited < 0 && errno == EINTR);
    // 0 means the program still runs. After SIGKILL the wait may block, but only until the kill
    // takes effect.
    if (waited == 0 && now_ms() >= kill_at_ms_) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        waited = pid_;
    }
    if (waited != 0) { // waited for, or not ours to wait for any more
        reaper_.stop();
        finished_ = true;
        emit finished();
    }
}
