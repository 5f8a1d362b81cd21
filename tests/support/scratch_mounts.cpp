/*
 * Mounts by running the system's mount and umount commands, and passes each failure on as text.
 * Only mounts that succeeded are remembered, in order, for the destructor to undo.
 */
#include "tests/support/scratch_mounts.h"

#include <QDir>
#include <QProcess>

#include <unistd.h>

using namespace Qt::StringLiterals;

ScratchMounts::~ScratchMounts()
{
    // Last first, since a later mount may lie inside an earlier one.
    while (!mounts_.isEmpty()) {
        const QString mount_point = mounts_.takeLast();
        if (const QString why = run(u"umount"_s, {mount_point}); !why.isEmpty()) {
            qWarning("%s", qPrintable(why));
            // A busy mount refuses a plain umount; -l detaches it at once and lets the kernel
            // finish when its last user is gone.
            run(u"umount"_s, {u"-l"_s, mount_point});
        }
    }
}

QString ScratchMounts::mount_tmpfs(const QString &name, const QString &size)
{
    const QString mount_point = QDir(root_).filePath(name);
    if (!QDir().mkpath(mount_point))
        return u"cannot create "_s + mount_point;
    const QString why = run(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size="_s + size, u"tmpfs"_s, mount_point});
    // A failed mount leaves just a plain folder, which the destructor must not try to unmount.
    if (why.isEmpty())
        mounts_.append(mount_point);
    return why;
}

QString ScratchMounts::remount_read_only(const QString &mount_point)
{
    return run(u"mount"_s, {u"-o"_s, u"remount,ro"_s, mount_point});
}

QString ScratchMounts::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return program + u" could not be started: "_s + process.errorString();
    if (!process.waitForFinished())
        return program + u" did not finish: "_s + process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The effective user id tells a missing root privilege from other failures, as in "(exit
        // code 1, euid 1000)".
        return program + u' ' + arguments.join(u' ') + u" failed (exit code "_s + QString::number(process.exitCode())
            + u", euid "_s + QString::number(::geteuid()) + u"): "_s
            + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    }
    return {};
}
