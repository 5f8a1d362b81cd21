// The floor of the window's figures timed from outside: a bare QPlainTextEdit
// given a file's text, decoded whole by the bare codec (or read as UTF-8 with
// --utf8), its caret at the end, in a window of the editor window's size.
#include "common/twips.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QPlainTextEdit edit;
    edit.resize(px(9435), px(5715));
    if (arguments.size() > 1) {
        QFile file(arguments.last());
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        const QByteArray bytes = file.readAll();
        const bool utf8 = arguments.contains(QStringLiteral("--utf8"));
        QStringDecoder decoder = utf8 ? QStringDecoder(QStringDecoder::Utf8) : QStringDecoder("windows-31j");
        edit.setPlainText(decoder.decode(bytes));
        edit.moveCursor(QTextCursor::End);
    }
    edit.show();
    return app.exec();
}
