#include "run/host_command.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The run window's host command, split as a shell would split it.
class tst_host_command : public QObject {
    Q_OBJECT
private slots:
    void splits_as_a_shell_does_data();
    void splits_as_a_shell_does();
};

using Words = std::optional<QStringList>;
Q_DECLARE_METATYPE(Words)

void tst_host_command::splits_as_a_shell_does_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Words>("words");

    QTest::newRow("blanks separate") << u"  ssh\tuser@host  -p 22 "_s << Words{{u"ssh"_s, u"user@host"_s, u"-p"_s, u"22"_s}};
    QTest::newRow("nothing") << u"   "_s << Words{QStringList{}};
    QTest::newRow("single quotes keep blanks and double quotes")
        << u"sh -c 'echo \"a  b\"; exit'"_s << Words{{u"sh"_s, u"-c"_s, u"echo \"a  b\"; exit"_s}};
    QTest::newRow("a single quote inside a word") << u"env PS1='$ ' sh"_s << Words{{u"env"_s, u"PS1=$ "_s, u"sh"_s}};
    QTest::newRow("backslashes in single quotes stay") << u"printf '\\n'"_s << Words{{u"printf"_s, u"\\n"_s}};
    QTest::newRow("double quotes") << u"sh -c \"echo 'x' \\\"y\\\" \\$HOME \\q\""_s
                                   << Words{{u"sh"_s, u"-c"_s, u"echo 'x' \"y\" $HOME \\q"_s}};
    QTest::newRow("a backslash takes the next character") << u"a\\ b c\\'d"_s << Words{{u"a b"_s, u"c'd"_s}};
    QTest::newRow("empty quotes are an argument") << u"prog '' \"\""_s << Words{{u"prog"_s, QString(), QString()}};
    QTest::newRow("quotes joined in one word") << u"a'b c'\"d e\"f"_s << Words{{u"ab cd ef"_s}};
    QTest::newRow("Japanese") << u"echo 'ログイン: '"_s << Words{{u"echo"_s, u"ログイン: "_s}};
    QTest::newRow("single quote left open") << u"sh -c 'echo"_s << Words{};
    QTest::newRow("double quote left open") << u"sh -c \"echo"_s << Words{};
    QTest::newRow("backslash at the end") << u"ssh host\\"_s << Words{};
}

void tst_host_command::splits_as_a_shell_does()
{
    QFETCH(QString, text);
    QFETCH(Words, words);
    QCOMPARE(split_host_command(text), words);
}

QTEST_APPLESS_MAIN(tst_host_command)
#include "tst_host_command.moc"
