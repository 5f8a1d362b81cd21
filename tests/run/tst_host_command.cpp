/*
 * Checks split_host_command() and join_host_command() with tables. Each row of a _data() function
 * feeds one pass of the test it is named after. Splitting gives a list of words, or no value when
 * the text stops inside a quote or after a lone backslash. Joining must give the exact text of the
 * row, and that text must split back into the same words.
 */
#include "run/host_command.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The run window's host command, split as a shell would split it, and a
// command's words joined back as a shell would read them.
class tst_host_command : public QObject {
    Q_OBJECT
private slots:
    void splits_as_a_shell_does_data();
    void splits_as_a_shell_does();
    void joins_as_a_shell_reads_back_data();
    void joins_as_a_shell_reads_back();
};

using Words = std::optional<QStringList>;
// Lets a table column and QFETCH carry the optional list.
Q_DECLARE_METATYPE(Words)

void tst_host_command::splits_as_a_shell_does_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Words>("words");

    QTest::newRow("blanks separate") << u"  ssh\tuser@host  -p 22 "_s << Words{{u"ssh"_s, u"user@host"_s, u"-p"_s, u"22"_s}};
    // A blank text is a valid command of no words, so the optional holds an empty list. The last
    // three rows expect Words{} instead, an optional that holds nothing.
    QTest::newRow("nothing") << u"   "_s << Words{QStringList{}};
    QTest::newRow("single quotes keep blanks and double quotes")
        << u"sh -c 'echo \"a  b\"; exit'"_s << Words{{u"sh"_s, u"-c"_s, u"echo \"a  b\"; exit"_s}};
    QTest::newRow("a single quote inside a word") << u"env PS1='$ ' sh"_s << Words{{u"env"_s, u"PS1=$ "_s, u"sh"_s}};
    QTest::newRow("backslashes in single quotes stay") << u"printf '\\n'"_s << Words{{u"printf"_s, u"\\n"_s}};
    // Inside double quotes a backslash is dropped before a double quote or a dollar sign but kept
    // before other characters such as q, so \$HOME gives $HOME and \q stays \q.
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

// As the log names its host: a word is quoted only where a shell needs it.
void tst_host_command::joins_as_a_shell_reads_back_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain words stay bare") << QStringList{u"ssh"_s, u"-p"_s, u"2222"_s, u"user@bbs.example.jp"_s, u"a=b,c:d/e_f%g+h."_s}
                                          << u"ssh -p 2222 user@bbs.example.jp a=b,c:d/e_f%g+h."_s;
    QTest::newRow("a word holding a blank") << QStringList{u"sh"_s, u"-c"_s, u"echo hello; exit"_s}
                                            << u"sh -c 'echo hello; exit'"_s;
    // Single quotes cannot hold a single quote, so the word is closed, given an escaped quote and
    // opened again: it's becomes 'it'\''s'.
    QTest::newRow("a single quote") << QStringList{u"echo"_s, u"it's"_s} << u"echo 'it'\\''s'"_s;
    QTest::newRow("what a shell would expand") << QStringList{u"echo"_s, u"$HOME"_s, u"~"_s, u"*"_s, u"a\\b"_s, u"\"q\""_s}
                                               << u"echo '$HOME' '~' '*' 'a\\b' '\"q\"'"_s;
    QTest::newRow("an empty word") << QStringList{u"prog"_s, QString()} << u"prog ''"_s;
    QTest::newRow("a tab and a line break") << QStringList{u"printf"_s, u"a\tb\n"_s} << u"printf 'a\tb\n'"_s;
    QTest::newRow("Japanese stays bare") << QStringList{u"echo"_s, u"ログイン"_s} << u"echo ログイン"_s;
    QTest::newRow("none") << QStringList{} << QString();
}

void tst_host_command::joins_as_a_shell_reads_back()
{
    QFETCH(QStringList, words);
    QFETCH(QString, text);
    QCOMPARE(join_host_command(words), text);
    // The round trip catches a quoting that looks right but would be read as other words.
    QCOMPARE(split_host_command(text), Words{words});
}

QTEST_APPLESS_MAIN(tst_host_command)
#include "tst_host_command.moc"
