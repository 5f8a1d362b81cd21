#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The folder of recovery copies: one copy for each running program, and the
// copies of programs that ended without removing theirs (killed, crashed, or
// the machine went down). Each copy has a lock file that its program holds
// while it runs, so a copy whose lock can be taken belongs to nobody.
class PieceQueue;

class RecoveryStore {
public:
    // A copy left by a program that no longer runs. Its lock is held while
    // this object lives, so that no other program takes it meanwhile.
    class Orphan {
    public:
        Orphan(QString copy_path, int lock_fd);
        Orphan(Orphan &&other) noexcept;
        Orphan &operator=(Orphan &&other) noexcept;
        ~Orphan();
        Orphan(const Orphan &) = delete;
        Orphan &operator=(const Orphan &) = delete;

        const QString &copy_path() const { return copy_path_; }
        std::optional<QByteArray> read() const;
        // Deletes the copy and its lock file.
        void remove();

    private:
        void release();
        QString copy_path_;
        int lock_fd_ = -1;
    };

    // $XDG_STATE_HOME/pelmomen, or ~/.local/state/pelmomen.
    static QString default_directory();

    explicit RecoveryStore(QString directory);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    const QString &directory() const { return directory_; }

    // The copies whose programs no longer run, newest first, each locked.
    std::vector<Orphan> claim_orphans();

    // Replaces this program's copy, all or nothing, readable by its owner
    // only. The system's reason when it cannot.
    std::optional<QString> write(QByteArrayView bytes);
    // The same for a copy given piece by piece as it is made, until the
    // queue's end; a failure gives the queue up.
    std::optional<QString> write(PieceQueue &pieces);
    // Removes this program's copy, if it has one.
    void remove_own();
    // This program's copy, once it has written one.
    QString own_copy_path() const;

private:
    std::optional<QString> make_directory();
    std::optional<QString> take_own_lock();
    // Writes the copy through the bytes content puts into the file at fd.
    std::optional<QString> write_content(const std::function<bool(int fd)> &content);

    QString directory_;
    QString own_id_;
    int own_lock_fd_ = -1;
    mutable QMutex mutex_;
};
