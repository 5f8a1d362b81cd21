#include "app/application_identity.h"
#include "tests/support/loud_failure.h"

#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

// Regression: main() once set a display name, and X11 then showed every title
// with " — PELMOMEN" after it, so no window carried its exact title.
class tst_application_identity : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void names_the_program_without_a_display_name_for_titles();
};

void tst_application_identity::names_the_program_without_a_display_name_for_titles()
{
    set_application_identity();
    QCOMPARE(QCoreApplication::applicationName(), u"PELMOMEN"_s);
    // A display name of its own would stay when the application name changes;
    // without one it follows, and window titles are shown as they are set.
    QCoreApplication::setApplicationName(u"probe"_s);
    QCOMPARE(QGuiApplication::applicationDisplayName(), u"probe"_s);
}

QTEST_MAIN(tst_application_identity)
#include "tst_application_identity.moc"
