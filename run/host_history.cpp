#include "run/host_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

QString HostHistory::path()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // Only an absolute path counts, as the base directory rules say.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + u"/.local/state"_s;
    return state + u"/pelmomen/hosts"_s;
}

QStringList HostHistory::load() const
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList commands;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString command = QString::fromUtf8(line).trimmed();
        if (!command.isEmpty() && !commands.contains(command) && commands.size() < kept)
            commands.append(command);
    }
    return commands;
}

QString HostHistory::remember(const QString &command)
{
    QStringList commands = load();
    commands.removeAll(command.trimmed());
    commands.prepend(command.trimmed());
    while (commands.size() > kept)
        commands.removeLast();
    const QString file_path = path();
    const QString folder = QFileInfo(file_path).path();
    if (!QDir().mkpath(folder))
        return u"cannot make the folder %1"_s.arg(folder);
    // A host command can hold a password: the file and its folder are the
    // user's alone, as the recovery copies beside it are.
    (void)::chmod(QFile::encodeName(folder).constData(), 0700);
    QSaveFile file(file_path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return file.errorString();
    const QByteArray bytes = commands.join(u'\n').toUtf8() + '\n';
    // A short write on a full disk reports no error of its own.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return file.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
