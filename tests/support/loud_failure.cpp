/*
 * Turns a problem met by a test helper into a failure of the running test at a given place, and
 * makes unexpected warnings fail it too.
 */
#include "tests/support/loud_failure.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

void fail_running_test(const QString &what, SourcePlace where)
{
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(what), where.file_name(), static_cast<int>(where.line()));
    else
        qCritical("%s (%s:%u)", qPrintable(what), where.file_name(), static_cast<unsigned>(where.line()));
}

void fail_on_warnings()
{
    // The lookahead at the start matches each message except those that begin with this text.
    static const QRegularExpression any_but_platform_noise(u"^(?!This plugin does not support )"_s);
    QTest::failOnWarning(any_but_platform_noise);
}
