#include "qt_warnings.h"

#include <QList>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Lines Qt prints on Xvfb with openbox whatever the program does, each with
// why it is not ours. None so far: runs of every scenario under both builds,
// on a busy machine, printed no warning at all.
const QList<QRegularExpression> &qt_noise()
{
    static const QList<QRegularExpression> noise;
    return noise;
}

} // namespace

bool is_qt_warning(const QString &line)
{
    static const QRegularExpression warning_or_worse(u"^(warning|critical|fatal): "_s);
    if (!warning_or_worse.match(line).hasMatch())
        return false;
    for (const QRegularExpression &pattern : qt_noise()) {
        if (pattern.match(line).hasMatch())
            return false;
    }
    return true;
}
