/*
 * Builds one environment per data row and compares the answer of graphical_session_reachable with
 * the expected one. The rows give variables as NAME=value text, which the test splits into a
 * QProcessEnvironment of its own, so the result does not depend on the display of the machine that
 * runs it.
 */
#include "app/graphical_session.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Whether the editor has a session to show its windows in, from the environment.
class tst_graphical_session : public QObject {
    Q_OBJECT
private slots:
    void is_read_from_the_environment_data();
    void is_read_from_the_environment();
};

void tst_graphical_session::is_read_from_the_environment_data()
{
    QTest::addColumn<QStringList>("variables"); // NAME=value
    QTest::addColumn<bool>("reachable");

    QTest::newRow("an X display") << QStringList{u"DISPLAY=:0"_s} << true;
    QTest::newRow("a Wayland compositor") << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s} << true;
    QTest::newRow("neither") << QStringList{} << false;
    // A variable that is set but empty counts the same as one that is not set.
    QTest::newRow("both empty") << QStringList{u"DISPLAY="_s, u"WAYLAND_DISPLAY="_s} << false;
    QTest::newRow("the offscreen platform") << QStringList{u"QT_QPA_PLATFORM=offscreen"_s} << true;
    QTest::newRow("a VNC platform with its options") << QStringList{u"QT_QPA_PLATFORM=vnc:size=800x600"_s} << true;
    QTest::newRow("X asked for, no display") << QStringList{u"QT_QPA_PLATFORM=xcb"_s} << false;
    // Asking for a platform is not enough: without its display variable, neither entry of the list
    // makes a session.
    QTest::newRow("Wayland then X, neither there") << QStringList{u"QT_QPA_PLATFORM=wayland;xcb"_s} << false;
    QTest::newRow("X asked for, a display") << QStringList{u"QT_QPA_PLATFORM=xcb"_s, u"DISPLAY=:1"_s} << true;
}

void tst_graphical_session::is_read_from_the_environment()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, reachable);
    QProcessEnvironment environment;
    // Only the first = splits: the VNC row keeps vnc:size=800x600 whole as its value, and DISPLAY=
    // gives an empty value.
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QCOMPARE(graphical_session_reachable(environment), reachable);
}

QTEST_GUILESS_MAIN(tst_graphical_session)
#include "tst_graphical_session.moc"
