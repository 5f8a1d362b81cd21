#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// OpenSSH's sshd on 127.0.0.1 at a free port, with a host key of its own and
// one authorized key, both made here, letting in only the user running it.
class LocalSshd {
public:
    LocalSshd();
    ~LocalSshd();

    // Empty when the server listens, else why it does not.
    QString start();
    // The client's command that logs in to it as the user running it.
    QStringList ssh_command() const;
    // Whether the shell there reads lines ending in LF, with no terminal to turn CR into one.
    static bool shell_without_terminal() { return login_shell_arguments().size() > 1; }
    // Whether the user's login shell runs commands (nobody's, nologin, does not).
    static bool user_has_a_shell();

private:
    static QStringList login_shell_arguments();
    QString run_tool(const QString &program, const QStringList &arguments);

    QTemporaryDir dir_;
    QProcess server_;
    quint16 port_ = 0;
};
