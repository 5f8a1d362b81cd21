#include "app/editor_start.h"

#include "app/application_identity.h"
#include "app/translations.h"
#include "common/cp932.h"
#include "common/handoff.h"
#include "common/ui/qt_platform_dialogs.h"
#include "editor/ui/editor_pictures.h"
#include "editor/ui/frm_main.h"

#include <QApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

int start_editor(int argc, char *argv[], const QString &file)
{
    QApplication app(argc, argv);
    set_application_identity();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(PELMOMEN_DESKTOP_ID));
    QApplication::setWindowIcon(editor_pictures::app_icon());
    // The windows only: the command line keeps to the desktop's locale.
    install_qt_translations(app, program_locale());

    QtPlatformDialogs dialogs;
    // Without the codec every file would be read or written wrongly.
    if (!cp932::available()) {
        dialogs.message_box(u"この環境には Shift-JIS (CP932) の変換表がないため、PELMOMEN を起動できません。"_s,
                            msgbox::icon_critical);
        return 1;
    }

    Handoff handoff;
    frm_main window(handoff, dialogs);
    window.show();
    // Once the window stands, so that its messages appear over it.
    if (!file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.open_file(file); });
    return app.exec();
}
