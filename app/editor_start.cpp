#include "app/editor_start.h"

#include "app/application_identity.h"
#include "app/editor_library.h"
#include "app/translations.h"
#include "common/cp932.h"
#include "common/huge_pages.h"
#include "common/translation.h"
#include "common/ui/qt_platform_dialogs.h"
#include "editor/editor_messages.h"
#include "editor/recovery/recovery_keeper.h"
#include "editor/recovery/recovery_store.h"
#include "editor/ui/editor_pictures.h"
#include "editor/ui/editor_window.h"

#include <QApplication>
#include <QTimer>

#include <string_view>
#include <type_traits>

using namespace Qt::StringLiterals;

static_assert(std::is_same_v<decltype(pelmomen_start_editor), editor_library::Start>);
static_assert(editor_library::start_name == std::string_view("pelmomen_start_editor"));

int pelmomen_start_editor(int argc, char *argv[], const QString &file)
{
    give_back_large_blocks();
    QApplication app(argc, argv);
    set_application_identity();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(PELMOMEN_DESKTOP_ID));
    QApplication::setWindowIcon(editor_pictures::app_icon());
    // The windows only: the command line keeps to the desktop's locale.
    install_qt_translations(app, program_locale());
    // Numbers, dates and the file dialog's kinds of file as the windows speak.
    QLocale::setDefault(program_locale());
    translation::use_language_of(program_locale());

    QtPlatformDialogs dialogs;
    // Without the codec every file would be read or written wrongly.
    if (!cp932::available()) {
        dialogs.message_box({editor_messages::no_codec(), MessageButtons::ok, MessageIcon::critical});
        return 1;
    }

    EditorWindow window(dialogs);
    RecoveryStore recovery_store(RecoveryStore::default_directory());
    RecoveryKeeper recovery(recovery_store, [&window](RecoveryPieces &out) { window.recovery_copy(out); });
    window.keep_recovery_copies(&recovery);
    window.show();
    // Once the window stands, so that its messages appear over it. Unsaved
    // work that is given back comes first; the file named then opens over it
    // as any open does, asking first.
    QTimer::singleShot(0, &window, [&window, &recovery_store, file] {
        window.offer_recovery(recovery_store);
        if (!file.isEmpty())
            window.open_file(file);
    });
    const int status = app.exec();
    // A normal end: whatever the user chose at the close question, the copy goes.
    recovery.script_settled();
    recovery.finish();
    return status;
}
