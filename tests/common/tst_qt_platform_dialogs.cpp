#include "common/ui/qt_platform_dialogs.h"
#include "tests/support/modal_wait.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>


using namespace Qt::StringLiterals;


// The real platform dialogs, driven by keys as a user would.
class tst_qt_platform_dialogs : public QObject {
    Q_OBJECT
private slots:
    void message_box_buttons_data();
    void message_box_buttons();
    void message_box_without_title_carries_the_short_name();
    void input_box_answer_data();
    void input_box_answer();
    void file_dialog_adds_the_default_extension_and_offers_the_last_name();
    void file_dialog_cancel_is_its_own_outcome();
    void filter_list_becomes_qt_name_filters();
};

void tst_qt_platform_dialogs::message_box_buttons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("icon");

    QTest::newRow("35: Enter takes the default Yes") << 35 << int(Qt::Key_Return) << 6 << int(QMessageBox::Question);
    QTest::newRow("35: Esc gives Cancel") << 35 << int(Qt::Key_Escape) << 2 << int(QMessageBox::Question);
    QTest::newRow("0: OK only, no icon") << 0 << int(Qt::Key_Return) << 1 << int(QMessageBox::NoIcon);
    QTest::newRow("0: Esc gives OK") << 0 << int(Qt::Key_Escape) << 1 << int(QMessageBox::NoIcon);
    QTest::newRow("36: Enter takes Yes") << 36 << int(Qt::Key_Return) << 6 << int(QMessageBox::Question);
    QTest::newRow("16: critical") << 16 << int(Qt::Key_Return) << 1 << int(QMessageBox::Critical);
}

void tst_qt_platform_dialogs::message_box_buttons()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(int, icon);

    QtPlatformDialogs dialogs;
    int shown_icon = -1;
    when_modal_shown([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        shown_icon = box->icon();
        QTest::keyClick(box, Qt::Key(key));
    });
    QCOMPARE(dialogs.message_box(u"question"_s, vb_integer(type), u"終了確認"_s), vb_integer(result));
    QCOMPARE(shown_icon, icon);
}

void tst_qt_platform_dialogs::message_box_without_title_carries_the_short_name()
{
    QtPlatformDialogs dialogs;
    QString title, text;
    QStringList buttons;
    when_modal_shown([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton *button : box->buttons())
            buttons.append(button->text());
        QTest::keyClick(box, Qt::Key_Return);
    });
    dialogs.message_box(u"なんでもやります！ Pelmoraシリーズ"_s);
    QCOMPARE(title, u"PELMOMEN"_s);
    QCOMPARE(text, u"なんでもやります！ Pelmoraシリーズ"_s);
    QCOMPARE(buttons.size(), 1);
}

void tst_qt_platform_dialogs::input_box_answer_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("answer");

    QTest::newRow("OK") << u"27"_s << int(Qt::Key_Return) << u"27"_s;
    QTest::newRow("Cancel is empty") << u"27"_s << int(Qt::Key_Escape) << QString();
}

void tst_qt_platform_dialogs::input_box_answer()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, answer);

    QtPlatformDialogs dialogs;
    QString title;
    when_modal_shown([&](QWidget *modal) {
        title = modal->windowTitle();
        QTest::keyClicks(modal->focusWidget(), typed);
        QTest::keyClick(modal->focusWidget(), Qt::Key(key));
    });
    QCOMPARE(dialogs.input_box(u"ｺﾝﾄﾛｰﾙｺｰﾄﾞ(0-255)を入力して下さい。"_s, u"ｺﾝﾄﾛｰﾙｺｰﾄﾞの入力"_s), answer);
    QCOMPARE(title, u"ｺﾝﾄﾛｰﾙｺｰﾄﾞの入力"_s);
}

void tst_qt_platform_dialogs::file_dialog_adds_the_default_extension_and_offers_the_last_name()
{
    QTemporaryDir dir;
    QtPlatformDialogs dialogs;
    const FileDialogRequest request{FileDialogKind::save_as, u"保存"_s, u"Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|"_s,
                                    u"TXT"_s, dir.filePath(u"earlier.TXT"_s)};
    QString offered, title;
    when_modal_shown([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(name);
        offered = name->text();
        name->selectAll();
        QTest::keyClicks(name, u"script"_s);
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<QString> chosen = dialogs.file_dialog(request);
    QCOMPARE(title, u"保存"_s);
    QCOMPARE(offered, u"earlier.TXT"_s);
    QVERIFY(chosen);
    QCOMPARE(*chosen, dir.filePath(u"script.TXT"_s));
}

void tst_qt_platform_dialogs::file_dialog_cancel_is_its_own_outcome()
{
    QtPlatformDialogs dialogs;
    when_modal_shown([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    const FileDialogRequest request{FileDialogKind::open, u"開く"_s, u"All Files (*.*)|*.*|"_s, u"TXT"_s, {}};
    QVERIFY(!dialogs.file_dialog(request));
}

void tst_qt_platform_dialogs::filter_list_becomes_qt_name_filters()
{
    QCOMPARE(QtPlatformDialogs::name_filters(u"Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|"_s),
             (QStringList{u"Text File (*.TXT)"_s, u"All Files (*.*)"_s}));
    QCOMPARE(QtPlatformDialogs::name_filters(u"Scripts|*.TXT|"_s), QStringList{u"Scripts (*.TXT)"_s});
}

QTEST_MAIN(tst_qt_platform_dialogs)
#include "tst_qt_platform_dialogs.moc"
