#pragma once

#include <QString>
#include <QStringList>

// The host commands last used in the run window, most recent first, kept in
// $XDG_STATE_HOME/pelmomen/hosts (~/.local/state without it), one a line.
class HostHistory {
public:
    static constexpr qsizetype kept = 10;

    // The file the history is kept in.
    static QString path();

    QStringList load() const;
    // Puts command first and keeps the file; empty when it was kept, else why not.
    QString remember(const QString &command);
};
