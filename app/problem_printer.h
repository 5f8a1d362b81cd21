#pragma once

#include "checker/checker_messages.h"
#include "checker/columns.h"
#include "checker/problem.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <string>

// The lines --check prints for the problems of one file, as the bytes it
// writes: FILE:LINE:COLUMN: error|warning: MESSAGE [code], in UTF-8, a name's
// bytes that are not UTF-8 as they are. A broken script can have millions of
// problems, most of them alike: each line's tail after the column is made
// once for each message and kept.
class ProblemPrinter {
public:
    ProblemPrinter(const QString &path, ColumnUnit unit);

    // Appends the problem's line to bytes(), its column counted in line_text.
    void add(const Problem &problem, QStringView line_text);

    // What has been added and not yet taken.
    std::string &bytes() { return bytes_; }

private:
    struct TailKey {
        ProblemCode code;
        ProblemDetail detail;
        qsizetype number;
        QString subject;
        bool operator==(const TailKey &other) const = default;
    };
    friend size_t qHash(const TailKey &key, size_t seed) noexcept
    {
        return qHashMulti(seed, quint8(key.code), quint8(key.detail), key.number, key.subject);
    }

    const QByteArray &tail_of(const Problem &problem);

    QByteArray path_; // the name as shown, and the colon after it
    ColumnUnit unit_;
    std::string bytes_;
    QHash<TailKey, QByteArray> tails_;
    QByteArray unkept_; // a tail made once the cache is full
};
