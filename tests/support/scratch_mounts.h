#pragma once

#include <QString>
#include <QStringList>

// Small tmpfs mounts on folders under a test's own folder, for real full-disk
// and read-only cases; all are unmounted when this goes away. Mounting needs
// root: the calls then say why not, for the test to skip with.
class ScratchMounts {
public:
    explicit ScratchMounts(QString root) : root_(std::move(root)) {}
    ~ScratchMounts();
    ScratchMounts(const ScratchMounts &) = delete;
    ScratchMounts &operator=(const ScratchMounts &) = delete;

    // Mounts a tmpfs of size (as mount takes it, "64k") on root/name; empty
    // when done, else why not.
    QString mount_tmpfs(const QString &name, const QString &size);
    QString remount_read_only(const QString &mount_point);

    // Runs a command; empty when it succeeded, else why not.
    static QString run(const QString &program, const QStringList &arguments);

private:
    QString root_;
    QStringList mounts_;
};

