/*
 * Opens the dialogs of QtPlatformDialogs for real, works them with keys and clicks, and checks
 * what the caller gets back. A modal call returns only when its dialog closes, so a test first
 * hands when_modal_shown a handler and then makes the call. The handler runs while the dialog is
 * open, notes what it sees in the test's local variables and sends the key that ends it. The
 * checks on those variables follow the call. Progress does not block, so its test polls for the
 * dialog instead.
 */
#include "common/ui/qt_platform_dialogs.h"
#include "tests/support/loud_failure.h"
#include "tests/support/modal_wait.h"
#include "tests/support/test_files.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QMimeDatabase>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;


// The real platform dialogs, driven by keys as a user would.
class tst_qt_platform_dialogs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function, and again for each data row.
    void init() { fail_on_warnings(); }
    void message_box_buttons_data();
    void message_box_buttons();
    void message_box_without_title_carries_the_short_name();
    void input_box_answer_data();
    void input_box_answer();
    void file_dialog_returns_the_typed_name_and_offers_the_last_name();
    void file_dialog_cancel_is_its_own_outcome();
    void file_dialog_closes_its_name_completion_with_itself();
    void filter_list_becomes_qt_name_filters();
    void all_files_lists_names_without_a_dot();
    void file_dialog_details_follow_the_programs_locale();
    void file_dialog_details_are_shown_whole();
    void typed_pattern_filters_the_list_data();
    void typed_pattern_filters_the_list();
    void progress_is_laid_out_whole_data();
    void progress_is_laid_out_whole();
};

void tst_qt_platform_dialogs::message_box_buttons_data()
{
    // The icon appears twice: as the program asks for it, and as the QMessageBox icon number that
    // the box must then show.
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<int>("key");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<int>("shown_icon");
    QTest::addColumn<MessageDefault>("default_button");

    const auto question = MessageIcon::question;
    const auto first = MessageDefault::first;
    QTest::newRow("yes/no/cancel: Enter takes the default Yes")
        << MessageButtons::yes_no_cancel << question << int(Qt::Key_Return) << MessageAnswer::yes << int(QMessageBox::Question) << first;
    QTest::newRow("yes/no/cancel: Esc gives Cancel")
        << MessageButtons::yes_no_cancel << question << int(Qt::Key_Escape) << MessageAnswer::cancel << int(QMessageBox::Question) << first;
    QTest::newRow("OK only, no icon")
        << MessageButtons::ok << MessageIcon::none << int(Qt::Key_Return) << MessageAnswer::ok << int(QMessageBox::NoIcon) << first;
    // There is no Cancel here, so Esc has to fall to the only button instead of leaving the box
    // open or giving an answer the caller did not offer.
    QTest::newRow("OK only: Esc gives OK")
        << MessageButtons::ok << MessageIcon::none << int(Qt::Key_Escape) << MessageAnswer::ok << int(QMessageBox::NoIcon) << first;
    QTest::newRow("yes/no: Enter takes Yes")
        << MessageButtons::yes_no << question << int(Qt::Key_Return) << MessageAnswer::yes << int(QMessageBox::Question) << first;
    QTest::newRow("critical")
        << MessageButtons::ok << MessageIcon::critical << int(Qt::Key_Return) << MessageAnswer::ok << int(QMessageBox::Critical) << first;
    QTest::newRow("warning")
        << MessageButtons::ok << MessageIcon::warning << int(Qt::Key_Return) << MessageAnswer::ok << int(QMessageBox::Warning) << first;
    QTest::newRow("yes/no, No the default: Enter takes No")
        << MessageButtons::yes_no << MessageIcon::warning << int(Qt::Key_Return) << MessageAnswer::no << int(QMessageBox::Warning)
        << MessageDefault::second;
    // This row presses Key_Enter, the keypad's key, where the others press Key_Return; both must
    // take the default button.
    QTest::newRow("yes/no/cancel, No the default: Enter takes No")
        << MessageButtons::yes_no_cancel << question << int(Qt::Key_Enter) << MessageAnswer::no << int(QMessageBox::Question)
        << MessageDefault::second;
    // With one button there is no second to make the default, so the request must fall back to OK.
    QTest::newRow("OK only, the second asked for: Enter takes OK")
        << MessageButtons::ok << MessageIcon::none << int(Qt::Key_Return) << MessageAnswer::ok << int(QMessageBox::NoIcon)
        << MessageDefault::second;
}

void tst_qt_platform_dialogs::message_box_buttons()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(MessageIcon, icon);
    QFETCH(int, key);
    QFETCH(MessageAnswer, answer);
    QFETCH(int, shown_icon);
    QFETCH(MessageDefault, default_button);

    QtPlatformDialogs dialogs;
    // No icon has the number -1, so a handler that never ran fails the comparison below, even in
    // the rows that expect NoIcon, which is 0.
    int icon_seen = -1;
    const auto box = when_modal_shown<QMessageBox>([&](QMessageBox *shown) {
        icon_seen = shown->icon();
        // The key goes to the box and not to a button, so the box's own choice of default and
        // escape button decides the answer.
        QTest::keyClick(shown, Qt::Key(key));
    });
    // The call blocks until the key above closes the box. The handler therefore has to be in place
    // before it.
    QCOMPARE(dialogs.message_box({u"question"_s, buttons, icon, u"終了確認"_s, default_button}), answer);
    QCOMPARE(icon_seen, shown_icon);
}

void tst_qt_platform_dialogs::message_box_without_title_carries_the_short_name()
{
    QtPlatformDialogs dialogs;
    QString title, text;
    QStringList buttons;
    const auto box = when_modal_shown<QMessageBox>([&](QMessageBox *shown) {
        // Everything is copied out before Return is sent, because the box is on its way out after
        // that key and is not touched again.
        title = shown->windowTitle();
        text = shown->text();
        for (QAbstractButton *button : shown->buttons())
            buttons.append(button->text());
        QTest::keyClick(shown, Qt::Key_Return);
    });
    // Only the text is given. The title, the buttons and the icon rest on the request's defaults,
    // which must come out as the short name and a single button.
    dialogs.message_box({u"なんでもやります！ Pelmoraシリーズ"_s});
    QCOMPARE(title, u"PELMOMEN"_s);
    QCOMPARE(text, u"なんでもやります！ Pelmoraシリーズ"_s);
    QCOMPARE(buttons.size(), 1);
}

void tst_qt_platform_dialogs::input_box_answer_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("with_alt"); // letters pressed with Alt after the typing
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("answer");

    QTest::newRow("OK") << u"27"_s << QString() << int(Qt::Key_Return) << u"27"_s;
    // The typed 27 must not leak out after Esc. QCOMPARE takes a null and an empty QString as
    // equal, so this row does not tell the two apart.
    QTest::newRow("Cancel is empty") << u"27"_s << QString() << int(Qt::Key_Escape) << QString();
    // Alt+E, meant for the composer's finish, typed an "e" into the control code.
    QTest::newRow("Alt with a letter types nothing") << u"27"_s << u"ea"_s << int(Qt::Key_Return) << u"27"_s;
}

void tst_qt_platform_dialogs::input_box_answer()
{
    QFETCH(QString, typed);
    QFETCH(QString, with_alt);
    QFETCH(int, key);
    QFETCH(QString, answer);

    QtPlatformDialogs dialogs;
    QString title;
    const auto box = when_modal_shown([&](QWidget *modal) {
        title = modal->windowTitle();
        // The keys go to whichever widget has the focus when the box opens, so this also checks
        // that a user can type at once without clicking into the field.
        QTest::keyClicks(modal->focusWidget(), typed);
        // In the rows where with_alt is empty this sends nothing. In the last row Alt+E and Alt+A
        // follow the 27, and the answer must still be 27, not 27ea.
        QTest::keyClicks(modal->focusWidget(), with_alt, Qt::AltModifier);
        QTest::keyClick(modal->focusWidget(), Qt::Key(key));
    });
    QCOMPARE(dialogs.input_box(u"ｺﾝﾄﾛｰﾙｺｰﾄﾞ(0-255)を入力して下さい。"_s, u"ｺﾝﾄﾛｰﾙｺｰﾄﾞの入力"_s), answer);
    QCOMPARE(title, u"ｺﾝﾄﾛｰﾙｺｰﾄﾞの入力"_s);
}

void tst_qt_platform_dialogs::file_dialog_returns_the_typed_name_and_offers_the_last_name()
{
    QTemporaryDir dir;
    QtPlatformDialogs dialogs;
    // The filter list is a run of description|pattern| pairs, here two of them. The last field is
    // a full path: its folder is where the dialog opens, and its file name is what the name box
    // offers.
    const FileDialogRequest request{FileDialogKind::save_as, u"保存"_s, u"Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|"_s,
                                    u"TXT"_s, dir.filePath(u"earlier.TXT"_s)};
    QString offered, title;
    const auto file_dialog = when_modal_shown<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        // fileNameEdit is the object name that Qt's own file dialog gives its name box. A native
        // dialog of the desktop has no such child, so these tests depend on the Qt one being used.
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(name);
        offered = name->text();
        // With the offered name selected, the first typed letter replaces it. Otherwise the
        // letters would be added to earlier.TXT.
        name->selectAll();
        QTest::keyClicks(name, u"script"_s);
        // Alt with a letter that no button takes types nothing here either.
        QTest::keyClicks(name, u"ea"_s, Qt::AltModifier);
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<QString> chosen = dialogs.file_dialog(request);
    QCOMPARE(title, u"保存"_s);
    QCOMPARE(offered, u"earlier.TXT"_s);
    // This has to come before the dereference below, as a cancelled dialog gives an optional
    // without a value.
    QVERIFY(chosen);
    // The extension is the editor's to add, where it belongs.
    QCOMPARE(*chosen, dir.filePath(u"script"_s));
}

void tst_qt_platform_dialogs::file_dialog_cancel_is_its_own_outcome()
{
    QtPlatformDialogs dialogs;
    const auto file_dialog = when_modal_shown([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    const FileDialogRequest request{FileDialogKind::open, u"開く"_s, u"All Files (*.*)|*.*|"_s, u"TXT"_s, {}};
    // The negation is true only for an optional that holds nothing. An empty string returned as a
    // name would still count as a choice and fail here.
    QVERIFY(!dialogs.file_dialog(request));
}

void tst_qt_platform_dialogs::filter_list_becomes_qt_name_filters()
{
    // Qt reads the patterns from the last parentheses, so they are added even where the
    // description already ends in some. *.* becomes *, because Qt matches the dot literally and
    // would hide a name such as noext.
    QCOMPARE(QtPlatformDialogs::name_filters(u"Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|"_s),
             (QStringList{u"Text File (*.TXT) (*.TXT)"_s, u"All Files (*.*) (*)"_s}));
    // Patterns are parted by semicolons in the program's list and by spaces in Qt's, so
    // *.TXT;*.scr comes out as *.TXT *.scr, while the description keeps its semicolon.
    QCOMPARE(QtPlatformDialogs::name_filters(u"Scripts|*.TXT;*.scr|"_s), QStringList{u"Scripts (*.TXT;*.scr) (*.TXT *.scr)"_s});
}

namespace {

// mkpath creates missing parents and also succeeds for a folder that exists, so this serves both
// the temporary folder itself and a new one below it. A failed check ends only this helper, not
// the test that called it.
void make_files(const QString &folder, const QStringList &names)
{
    QVERIFY(QDir().mkpath(folder));
    for (const QString &name : names)
        QVERIFY(put_file(QDir(folder).filePath(name), QByteArray()));
}

// The files that the dialog's list shows, by name, once its folder is read.
QStringList listed_files(QFileDialog *dialog)
{
    auto *list = dialog->findChild<QListView *>(u"listView"_s);
    QAbstractItemModel *shown = list ? list->model() : nullptr;
    // The list shows the files through the dialog's proxy, where it has one.
    auto *proxy = qobject_cast<QAbstractProxyModel *>(shown);
    auto *model = qobject_cast<QFileSystemModel *>(proxy ? proxy->sourceModel() : shown);
    // A marker instead of an empty list, so that a missing view shows up in the name comparison
    // and is not taken for an empty folder.
    if (!model)
        return {u"<no list>"_s};
    QStringList names;
    // The root index belongs to the model the view shows. Rows are therefore counted there, and
    // each index is mapped to the source before the file model is asked about it.
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < shown->rowCount(root); ++row) {
        const QModelIndex index = proxy ? proxy->mapToSource(shown->index(row, 0, root)) : shown->index(row, 0, root);
        // A file that the name filter rejects can stay in the model as a disabled row, so being
        // present is not enough. Folders are left out whatever the filter.
        if (!model->isDir(index) && (model->flags(index) & Qt::ItemIsEnabled))
            names.append(model->fileName(index));
    }
    // Sorted, so that the comparisons do not depend on the order in which the view lists the
    // files.
    names.sort();
    return names;
}

} // namespace

void tst_qt_platform_dialogs::all_files_lists_names_without_a_dot()
{
    QTemporaryDir dir;
    make_files(dir.path(), {u"a.TXT"_s, u"b.dat"_s, u"noext"_s});
    QtPlatformDialogs dialogs;
    QStringList filters, text_files, all_files;
    const auto file_dialog = when_modal_shown<QFileDialog>([&](QFileDialog *dialog) {
        auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_s);
        QVERIFY(types);
        for (int i = 0; i < types->count(); ++i)
            filters.append(types->itemText(i));
        // The folder is read in the background, so the count is polled until the list has settled
        // on a.TXT alone.
        QTRY_COMPARE(listed_files(dialog).size(), 1);
        text_files = listed_files(dialog);
        types->setFocus();
        // Down moves the box from the first filter to the second, All Files. The count then grows
        // from 1 to 3, with noext among them.
        QTest::keyClick(types, Qt::Key_Down);
        QTRY_COMPARE(listed_files(dialog).size(), 3);
        all_files = listed_files(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    dialogs.file_dialog({FileDialogKind::open, u"開く"_s, u"Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|"_s, u"TXT"_s,
                         dir.filePath(u"a.TXT"_s)});
    // The type box shows the descriptions alone, without the second pair of parentheses that
    // name_filters adds for Qt.
    QCOMPARE(filters, (QStringList{u"Text File (*.TXT)"_s, u"All Files (*.*)"_s}));
    QCOMPARE(text_files, QStringList{u"a.TXT"_s});
    QCOMPARE(all_files, (QStringList{u"a.TXT"_s, u"b.dat"_s, u"noext"_s}));
}

// The list's sizes and dates came in the desktop's language (512 bytes,
// 14 Nov 2023) among the Japanese of the dialog.
void tst_qt_platform_dialogs::file_dialog_details_follow_the_programs_locale()
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // As the editor sets at start; the desktop's locale stays C.
    const QLocale before;
    QLocale::setDefault(japanese);
    // The default locale belongs to the whole process. The guard puts it back even when a failed
    // check returns early, so that later tests do not run in Japanese.
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    QTemporaryDir dir;
    const QString name = dir.filePath(u"a.TXT"_s);
    // 512 bytes is too small to be turned into a larger unit, so the size text is the plain number
    // with the Japanese word for bytes.
    QVERIFY(put_file(name, QByteArray(512, 'x')));
    QVERIFY(QDir(dir.path()).mkdir(u"sub"_s));
    QtPlatformDialogs dialogs;
    QStringList details, folder;
    const auto file_dialog = when_modal_shown<QFileDialog>([&](QFileDialog *dialog) {
        auto *list = dialog->findChild<QListView *>(u"listView"_s);
        QVERIFY(list);
        QAbstractItemModel *model = list->model();
        // Looks a row up by its shown name each time, since rows can move while the folder is
        // still being read. Gives -1 for a name not listed yet, which the wait below relies on.
        const auto row_of = [&](const QString &entry) -> int {
            for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
                if (model->index(row, 0, list->rootIndex()).data().toString() == entry)
                    return row;
            }
            return -1;
        };
        QTRY_VERIFY(row_of(u"a.TXT"_s) >= 0 && row_of(u"sub"_s) >= 0);
        // Column 0 is the name; 1 to 3 are the size, the kind and the date of change.
        for (int column = 1; column <= 3; ++column) {
            details.append(model->index(row_of(u"a.TXT"_s), column, list->rootIndex()).data().toString());
            folder.append(model->index(row_of(u"sub"_s), column, list->rootIndex()).data().toString());
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    dialogs.file_dialog({FileDialogKind::open, u"開く"_s, u"Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|"_s, u"TXT"_s, name});
    // The expected date is made from the file's own time stamp, so the test does not depend on the
    // clock.
    const QString date = japanese.toString(QFileInfo(name).lastModified(), QLocale::ShortFormat);
    // The kind is taken from the MIME database, whose wording can differ between machines, instead
    // of being spelt out here.
    QCOMPARE(details, (QStringList{u"512 バイト"_s, QMimeDatabase().mimeTypeForFile(name).comment(), date}));
    const QString folder_date = japanese.toString(QFileInfo(dir.filePath(u"sub"_s)).lastModified(), QLocale::ShortFormat);
    // A folder has no size, so its first detail must be empty.
    QCOMPARE(folder, (QStringList{QString(), u"フォルダー"_s, folder_date}));
}

// Qt sizes the detail columns for English texts (128.88 GB, 10/29/81 02:02PM):
// 512 バイト, the kind and the date stood cut off after their first characters.
void tst_qt_platform_dialogs::file_dialog_details_are_shown_whole()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    QTemporaryDir dir;
    const QString name = dir.filePath(u"a.TXT"_s);
    QVERIFY(put_file(name, QByteArray(512, 'x')));
    QtPlatformDialogs dialogs;
    QList<int> cut_off;
    const auto file_dialog = when_modal_shown<QFileDialog>([&](QFileDialog *dialog) {
        // The columns belong to the tree view, which the dialog shows only in detail mode.
        dialog->setViewMode(QFileDialog::Detail);
        auto *tree = dialog->findChild<QTreeView *>(u"treeView"_s);
        QVERIFY(tree);
        QTRY_VERIFY(tree->model()->rowCount(tree->rootIndex()) == 1);
        // A row can be in the model before the view has laid it out. An empty rectangle means that
        // it has not, and column widths measured then would say nothing.
        QTRY_VERIFY(!tree->visualRect(tree->model()->index(0, 0, tree->rootIndex())).isEmpty());
        for (int column = 1; column <= 3; ++column) {
            // The cast is needed because QTreeView declares sizeHintForColumn protected, while it
            // is public in its base class. The hint is the width the contents need, so a narrower
            // section cuts its text off.
            if (tree->header()->sectionSize(column) < static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(column))
                cut_off.append(column);
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    dialogs.file_dialog({FileDialogKind::open, u"開く"_s, u"Text File (*.TXT)|*.TXT|"_s, u"TXT"_s, name});
    // The list holds the numbers of the columns that were too narrow, so a failure points to the
    // column.
    QCOMPARE(cut_off, QList<int>());
}

void tst_qt_platform_dialogs::typed_pattern_filters_the_list_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("open") << int(FileDialogKind::open);
    QTest::newRow("save") << int(FileDialogKind::save_as);
}

void tst_qt_platform_dialogs::typed_pattern_filters_the_list()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    // The files lie one folder below the one the dialog opens in, so the typed text has to change
    // the folder as well as filter it.
    make_files(dir.filePath(u"sub"_s), {u"x.TXT"_s, u"y.dat"_s, u"noext"_s});
    QtPlatformDialogs dialogs;
    QStringList listed;
    QString folder;
    const auto file_dialog = when_modal_shown<QFileDialog>([&](QFileDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        name->selectAll();
        QTest::keyClicks(name, u"sub/*"_s);
        QTest::keyClick(name, Qt::Key_Return);
        // Return on a pattern must not close the dialog or be taken for a file name.
        QVERIFY(dialog->isVisible());
        // The Text File type is still the chosen one and would leave only x.TXT. Three files show
        // that the typed * has taken its place.
        QTRY_COMPARE(listed_files(dialog).size(), 3);
        listed = listed_files(dialog);
        folder = dialog->directory().path();
        QCOMPARE(name->text(), u"*"_s);
        // Typed without selecting first: the * left in the box must already be selected, or it
        // would remain as part of the name.
        QTest::keyClicks(name, u"noext"_s);
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<QString> chosen = dialogs.file_dialog(
        {FileDialogKind(kind), u"開く"_s, u"Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|"_s, u"TXT"_s, dir.filePath(u"a.TXT"_s)});
    QCOMPARE(folder, dir.filePath(u"sub"_s));
    QCOMPARE(listed, (QStringList{u"noext"_s, u"x.TXT"_s, u"y.dat"_s}));
    // The plain name is resolved against the folder the pattern led to, not the one the dialog was
    // opened in.
    QCOMPARE(chosen, std::optional<QString>(dir.filePath(u"sub/noext"_s)));
}

void tst_qt_platform_dialogs::progress_is_laid_out_whole_data()
{
    QTest::addColumn<bool>("cancellable");
    QTest::newRow("with Cancel") << true;
    QTest::newRow("without Cancel") << false;
}

void tst_qt_platform_dialogs::progress_is_laid_out_whole()
{
    QFETCH(bool, cancellable);

    QtPlatformDialogs dialogs;
    const QString label = u"ファイル「/home/user/ＭＹオリジナルメニュー/とても長い名前のスクリプト.TXT」を開いています…"_s;
    // The caller owns the indicator and keeps it to the end of the test, while the dialog behind
    // it is examined.
    std::unique_ptr<ProgressIndicator> progress = dialogs.show_progress(label, cancellable);
    QProgressDialog *dialog = nullptr;
    QDeadlineTimer deadline(10'000);
    // It appears once the work has taken a moment.
    for (qint64 done = 0; !dialog && !deadline.hasExpired(); done = (done + 1) % 1000) {
        // The count wraps from 999 back to 0, so the total of 1000 is never reported and the work
        // does not look finished, however long the dialog takes to appear.
        progress->set_progress(done, 1000);
        // The cast gives null while no modal window is up, or one of another kind, and the loop
        // goes on until the deadline.
        dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        QTest::qWait(5);
    }
    QVERIFY(dialog);
    // Sizes and positions are compared only once the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->labelText(), label);
    // Equal limits mean that the user cannot resize the dialog. It must therefore be large enough
    // from the start, which the next checks establish.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(dialog->height() >= dialog->sizeHint().height());
    // Only direct children: their geometry is in the dialog's own coordinates and can be held
    // against its rectangle. That of deeper widgets is relative to their parents.
    const QList<QWidget *> parts = dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *part : parts) {
        if (part->isVisible())
            QVERIFY2(dialog->rect().contains(part->geometry()), part->metaObject()->className());
    }
    auto *cancel = dialog->findChild<QPushButton *>();
    // A button that exists but is hidden counts as no Cancel.
    QCOMPARE(cancel != nullptr && cancel->isVisible(), cancellable);
    QVERIFY(!progress->cancelled());
    if (cancel) {
        cancel->click();
        QVERIFY(progress->cancelled());
    }
}

void tst_qt_platform_dialogs::file_dialog_closes_its_name_completion_with_itself()
{
    // An open completion list holds the keyboard: left open after the dialog,
    // it took the keys meant for the window below.
    QTemporaryDir dir;
    make_files(dir.path(), {u"menu.TXT"_s});
    QtPlatformDialogs dialogs;
    bool list_shown = false;
    // Both flags start at the value that fails, so a handler that never ran or stopped halfway
    // cannot pass the test.
    bool list_shown_at_close = true;
    const auto file_dialog = when_modal_shown<QFileDialog>([&](QFileDialog *dialog) {
        // A failed check returns early: the dialog must still go, or the test hangs.
        const auto close_anyway = qScopeGuard([dialog] {
            // In a good run Return has already closed the dialog, and there is nothing left to
            // reject.
            if (dialog->isVisible())
                dialog->reject();
        });
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(name && name->completer());
        QAbstractItemView *list = name->completer()->popup();
        // The list's state is taken at the moment the dialog finishes, since a later look could
        // miss a list that closed too late. The pointer is captured by value because it is a local
        // of this handler.
        connect(dialog, &QDialog::finished, this, [&, list] { list_shown_at_close = list->isVisible(); });
        // The folder is listed by a thread of the file model's own, and the
        // list offers only what is listed when the name is typed: wait for it.
        const auto *files = dialog->findChild<QFileSystemModel *>();
        QVERIFY(files);
        QTRY_VERIFY_WITH_TIMEOUT(files->rowCount(files->index(dir.path())) > 0, 20000);
        name->selectAll();
        QTest::keyClicks(name, u"me"_s);
        QTRY_VERIFY(list->isVisible());
        list_shown = true;
        // Enter while the list is open, as a user who typed the whole name.
        QTest::keyClick(list, Qt::Key_Return);
    });
    const std::optional<QString> chosen =
        dialogs.file_dialog({FileDialogKind::open, u"開く"_s, u"All Files (*.*)|*.*|"_s, u"TXT"_s, dir.filePath(u"x"_s)});
    QVERIFY(list_shown);
    // The typed me is returned, not the offered menu.TXT: Enter in the open list takes what was
    // written unless the user picked an entry.
    QCOMPARE(chosen, std::optional<QString>(dir.filePath(u"me"_s)));
    QVERIFY(!list_shown_at_close);
}

// Unlike a test without windows, this one needs a QApplication, which QTEST_MAIN creates.
QTEST_MAIN(tst_qt_platform_dialogs)
#include "tst_qt_platform_dialogs.moc"
