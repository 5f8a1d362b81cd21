/*
 * Reports failures through Qt Test; the caller runs on after either branch.
 */
#include "tests/support/loud_failure.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

void fail_running_test(const QString &what)
{
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    else
        qCritical("%s", qPrintable(what));
}

void fail_on_warnings()
{
    // The lookahead matches every message that does not begin with this phrase.
    static const QRegularExpression any_but_platform_noise(u"^(?!This plugin does not support )"_s);
    QTest::failOnWarning(any_but_platform_noise);
}
