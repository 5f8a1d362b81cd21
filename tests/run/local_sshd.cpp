/*
 * Runs a private sshd for the life of one object and builds the ssh command line that logs in to
 * it. start() writes keys, known_hosts and sshd_config into a temporary folder, launches the
 * server and waits for its log to say it listens. ssh_command() reuses the port and files left
 * there, so it is useful only after start() has returned an empty string. The effective user id
 * decides both the server's PAM setting and whether the client asks for a terminal.
 */
#include "local_sshd.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Absolute because sshd executes itself again for connections and refuses to start from a relative
// path.
constexpr auto sshd_path = "/usr/sbin/sshd";

// AllowUsers and the client's destination both take this name, so the account let in is the one
// that logs in.
QString user_name()
{
    const passwd *user = ::getpwuid(::geteuid());
    return user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString();
}

// A port the system gives out now; the server binds it right after.
quint16 free_port()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    quint16 port = 0;
    // The port was left at zero, so bind picks a free one and getsockname reads it back, in
    // network byte order. Zero is returned if either call fails.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

} // namespace

LocalSshd::LocalSshd()
{
    // sshd logs to standard error; merged, its lines reach the readAll() calls in start().
    server_.setProcessChannelMode(QProcess::MergedChannels);
}

LocalSshd::~LocalSshd()
{
    // This runs before the members are destroyed, so the server is stopped while its folder still
    // exists. It gets ten seconds to end by itself before it is killed.
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished(10000);
        }
    }
}

QString LocalSshd::run_tool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    // A tool that cannot start also fails here; it has no output, so errorString() gives the
    // reason.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return u"%1 failed: %2"_s.arg(program, QString::fromLocal8Bit(tool.readAll()) + tool.errorString());
    return {};
}

bool LocalSshd::user_has_a_shell()
{
    const passwd *user = ::getpwuid(::geteuid());
    const QString shell = user != nullptr ? QString::fromLocal8Bit(user->pw_shell) : QString();
    return !shell.endsWith(u"nologin"_s) && !shell.endsWith(u"false"_s);
}

QString LocalSshd::start()
{
    if (!QFileInfo(QString::fromLatin1(sshd_path)).isExecutable())
        return u"%1 is not installed (tools/dev setup installs openssh-server)"_s.arg(QString::fromLatin1(sshd_path));
    if (!dir_.isValid())
        return u"no temporary folder"_s;
    // Root's sshd keeps its unprivileged part in this folder.
    if (::geteuid() == 0)
        QDir().mkpath(u"/run/sshd"_s);
    const QString host_key = dir_.filePath(u"host_key"_s);
    const QString user_key = dir_.filePath(u"user_key"_s);
    for (const QString &key : {host_key, user_key}) {
        const QString failure = run_tool(u"ssh-keygen"_s, {u"-q"_s, u"-t"_s, u"ed25519"_s, u"-N"_s, QString(), u"-f"_s, key});
        if (!failure.isEmpty())
            return failure;
    }
    QFile::copy(user_key + u".pub"_s, dir_.filePath(u"authorized_keys"_s));
    // Chosen before known_hosts and sshd_config are written, since both contain it.
    port_ = free_port();
    QFile public_host_key(host_key + u".pub"_s);
    QFile known_hosts(dir_.filePath(u"known_hosts"_s));
    if (!public_host_key.open(QIODevice::ReadOnly) || !known_hosts.open(QIODevice::WriteOnly))
        return u"cannot write known_hosts"_s;
    known_hosts.write("[127.0.0.1]:" + QByteArray::number(port_) + ' ' + public_host_key.readAll());
    known_hosts.close();

    QFile config(dir_.filePath(u"sshd_config"_s));
    if (!config.open(QIODevice::WriteOnly))
        return u"cannot write sshd_config"_s;
    // As root, sshd lets a key in by itself; an ordinary user's sshd cannot
    // read the shadow file, and asks PAM whether the account is open.
    config.write(u"Port %1\nListenAddress 127.0.0.1\nHostKey %2\nAuthorizedKeysFile %3\nPidFile none\n"
                 "UsePAM %5\nStrictModes no\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                 "PubkeyAuthentication yes\nPermitRootLogin prohibit-password\nAllowUsers %4\n"
                 "PrintMotd no\nPrintLastLog no\nBanner none\nLogLevel INFO\n"_s
                     .arg(port_).arg(host_key, dir_.filePath(u"authorized_keys"_s), user_name(), ::geteuid() == 0 ? u"no"_s : u"yes"_s)
                     .toLocal8Bit());
    // Closing flushes the buffered text, so sshd reads a complete file.
    config.close();

    // -D keeps sshd in the foreground, so server_ is the daemon itself and its state and
    // termination can be followed; -e sends the log to standard error.
    server_.start(QString::fromLatin1(sshd_path), {u"-D"_s, u"-e"_s, u"-f"_s, config.fileName()});
    QByteArray said;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (server_.state() == QProcess::NotRunning)
            return u"sshd ended: "_s + QString::fromLocal8Bit(said + server_.readAll());
        server_.waitForReadyRead(100);
        // Output is gathered because the awaited line may arrive in pieces, and it explains a
        // failure.
        said += server_.readAll();
        if (said.contains("Server listening on 127.0.0.1 port"))
            return {};
    }
    return u"sshd did not listen: "_s + QString::fromLocal8Bit(said);
}

QStringList LocalSshd::ssh_command() const
{
    // The user's own ssh configuration and agent keys stay out of the login, and BatchMode makes
    // ssh fail instead of prompting.
    return QStringList{u"ssh"_s, u"-F"_s, u"/dev/null"_s, u"-p"_s, QString::number(port_), u"-i"_s, dir_.filePath(u"user_key"_s),
            u"-o"_s, u"IdentitiesOnly=yes"_s, u"-o"_s, u"UserKnownHostsFile="_s + dir_.filePath(u"known_hosts"_s),
            u"-o"_s, u"StrictHostKeyChecking=yes"_s, u"-o"_s, u"BatchMode=yes"_s, u"-o"_s, u"LogLevel=ERROR"_s,
            user_name() + u"@127.0.0.1"_s}
        + login_shell_arguments();
}

// shell_without_terminal() tells the two cases apart by the list's length, so root's must stay at
// one element and the other longer. -tt forces a terminal even when ssh's own input is not one.
QStringList LocalSshd::login_shell_arguments()
{
    // An ordinary user's sshd cannot give the session a terminal (it may not
    // chown one): the shell then runs on the connection itself, interactive.
    if (::geteuid() == 0)
        return {u"-tt"_s};
    return {u"-T"_s, u"sh -i"_s};
}
