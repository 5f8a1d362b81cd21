/*
 * Checks the texts that the message functions give in Japanese and in English, and how a system
 * error number is worded in each. The language set by translation::use_language_of() stays until
 * the next call, so the tests choose it themselves and cleanup() returns to the C locale after
 * each row. Message rows hold functions rather than texts, which lets one row be checked in both
 * languages.
 */
#include "common/system_reasons.h"
#include "common/translation.h"
#include "composer/composer_messages.h"
#include "editor/editor_messages.h"
#include "tests/support/loud_failure.h"

#include <QTest>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

// The messages' Japanese comes from the program's translation, and the
// language follows the locale: a Japanese one gives Japanese, any other the
// English the texts are written in.
class tst_message_translation : public QObject {
    Q_OBJECT

private slots:
    void init() { fail_on_warnings(); }
    // Runs after a failed check too, when QCOMPARE has left the test early with Japanese still
    // chosen.
    void cleanup() { translation::use_language_of(QLocale::c()); }
    void the_windows_messages_are_the_systems_own_japanese_data();
    void the_windows_messages_are_the_systems_own_japanese();
    void a_japanese_locale_chooses_japanese_data();
    void a_japanese_locale_chooses_japanese();
    void a_reason_without_japanese_words_is_the_systems_own();
};

namespace {
const QLocale japanese(QLocale::Japanese, QLocale::Japan);
using Message = QString (*)();
} // namespace

// Lets the function pointer type be used as a test data column. The macro has to stand outside any
// namespace, so the unnamed one is closed before it.
Q_DECLARE_METATYPE(Message)

// Through the functions the windows call, so that an English text changed
// without its translation, which would show in English, fails here.
void tst_message_translation::the_windows_messages_are_the_systems_own_japanese_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("expected");
    // Stores the function, not its result: the rows are made before the test function chooses a
    // language.
    const auto row = [](const char *name, Message message, const char *english, const QString &expected) {
        QTest::newRow(name) << message << QString::fromUtf8(english) << expected;
    };
    row("close: the question", editor_messages::close_question, "The My Original Menu has been changed\nSave it?",
        u"■ＭＹオリジナルメニューが変更されています\n保存しますか？"_s);
    row("close: the question's title", editor_messages::close_title, "Exit confirmation", u"終了確認"_s);
    row("open: the dialog's title", editor_messages::open_title, "Open a My Original Menu file",
        u"ＭＹオリジナルメニューファイルを開く"_s);
    row("save: the dialog's title", editor_messages::save_title, "Save a My Original Menu file",
        u"ＭＹオリジナルメニューファイルを保存"_s);
    row("about", editor_messages::about, "We do anything! The Pelmora series", u"なんでもやります！ Pelmoraシリーズ"_s);
    row("control code: the input box's prompt", composer_messages::control_code_prompt, "Enter a control code (0-255).",
        u"ｺﾝﾄﾛｰﾙｺｰﾄﾞ(0-255)を入力して下さい。"_s);
    row("control code: the input box's title", composer_messages::control_code_title, "Control code input",
        u"ｺﾝﾄﾛｰﾙｺｰﾄﾞの入力"_s);
    row("control code: too large", composer_messages::control_code_too_large, "The code entered is too large",
        u"入力されたｺｰﾄﾞが大きすぎます"_s);
}

void tst_message_translation::the_windows_messages_are_the_systems_own_japanese()
{
    QFETCH(Message, message);
    QFETCH(QString, english);
    QFETCH(QString, expected);
    translation::use_language_of(japanese);
    QCOMPARE(message(), expected);
    // The same function is called again after the switch, so a message that kept its first text
    // would still be Japanese here and fail.
    translation::use_language_of(QLocale::c());
    QCOMPARE(message(), english);
}

void tst_message_translation::a_japanese_locale_chooses_japanese_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    const QString english = u"Stopped."_s;
    const QString japanese_text = u"停止しました。"_s;
    QTest::newRow("ja_JP") << japanese << japanese_text;
    // Names the language without a territory, which must be enough to choose Japanese.
    QTest::newRow("ja alone") << QLocale(u"ja"_s) << japanese_text;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << english;
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << english;
    QTest::newRow("C") << QLocale::c() << english;
}

void tst_message_translation::a_japanese_locale_chooses_japanese()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    // Starting from Japanese makes the English rows prove a real switch: if English were already
    // chosen, a call that did nothing would pass them.
    translation::use_language_of(japanese);
    translation::use_language_of(locale);
    QCOMPARE(translation::translate("run_messages", "Stopped."), expected);
}

void tst_message_translation::a_reason_without_japanese_words_is_the_systems_own()
{
    // ENOTSOCK serves as a number that has no Japanese words of its own, ENOENT as one that has
    // them.
    const int unknown = ENOTSOCK;
    // Taken from strerror() at run time, so the test does not depend on how the C library words
    // the error.
    const QString system_text = QString::fromLocal8Bit(std::strerror(unknown));
    QCOMPARE(system_reason(unknown), system_text);
    QCOMPARE(system_reason(ENOENT), QString::fromLocal8Bit(std::strerror(ENOENT)));
    translation::use_language_of(japanese);
    // The Japanese frame keeps the system's own text and adds the number. Each arg() fills the
    // lowest marker left, so the number goes into %1 first and the text into %2.
    QCOMPARE(system_reason(unknown), u"システムのエラーです（番号 %1: %2）"_s.arg(unknown).arg(system_text));
    QCOMPARE(system_reason(ENOENT), u"ファイルまたはフォルダーがありません"_s);
    QVERIFY(translation::lookup("system_reasons", "No such file or directory").contains(u"フォルダー"_s));
    translation::use_language_of(QLocale::c());
    // In the C locale lookup() has to give a null string, which tells "no translation" apart from
    // a text; system_reason() gave the system's words for the same error above.
    QVERIFY(translation::lookup("system_reasons", "No such file or directory").isNull());
}

// The tests make no window, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(tst_message_translation)
#include "tst_message_translation.moc"
