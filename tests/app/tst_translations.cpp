/*
 * Installs the translations for program_locale() under the C locale, opens a real question box
 * through QtPlatformDialogs and reads its button captions from inside the modal wait.
 */
#include "app/translations.h"
#include "common/ui/qt_platform_dialogs.h"
#include "tests/support/loud_failure.h"
#include "tests/support/modal_wait.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The dialogs' own buttons speak the program's language, Japanese.
class tst_translations : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void buttons_are_japanese_on_any_desktop();
};

void tst_translations::buttons_are_japanese_on_any_desktop()
{
    // The test runs in the C locale, an English desktop's.
    QCOMPARE(QLocale::system().language(), QLocale::C);
    QVERIFY(install_qt_translations(*qApp, program_locale()));

    QStringList captions;
    // Set up before message_box(), which does not return until the box is answered; the captions
    // are read first, then Cancel is clicked to end the wait.
    const auto answer = when_modal_shown<QMessageBox>([&](QMessageBox *box) {
        for (QAbstractButton *button : box->buttons())
            captions.append(button->text());
        box->button(QMessageBox::Cancel)->click();
    });
    QtPlatformDialogs dialogs;
    QCOMPARE(dialogs.message_box({u"?"_s, MessageButtons::yes_no_cancel, MessageIcon::question, u"終了確認"_s}),
             MessageAnswer::cancel);

    const QString all = captions.join(u'|');
    // contains() allows for a mnemonic in a caption and for the buttons in any order.
    QVERIFY2(all.contains(u"はい"_s) && all.contains(u"いいえ"_s) && all.contains(u"キャンセル"_s), qPrintable(all));
}

QTEST_MAIN(tst_translations)
#include "tst_translations.moc"
