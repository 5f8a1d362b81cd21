#pragma once

#include "tests/support/program_run.h"
#include "tests/support/reference_pilot.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

// A script file of these lines (UTF-8 here, Shift-JIS in the file), framed and summed as the editor saves it.
inline bool write_script(const QString &path, const QStringList &lines)
{
    QByteArray body;
    QStringEncoder sjis("windows-31j");
    for (const QString &line : lines)
        body += QByteArray(sjis.encode(line)) + "\r\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(reference_pilot_file(body)) > 0;
}

// The real program under a locale, without a display.
inline ProgramRun run_pelmomen(const QStringList &arguments, const QString &locale = QStringLiteral("C.UTF-8"),
                               int deadline_ms = 60000)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("LC_ALL"), locale);
    return run_program(QStringLiteral(PELMOMEN_PROGRAM), arguments, environment, deadline_ms);
}

// Step lines with their times taken out: a replay waits for nothing.
inline QString without_times(const QByteArray &err)
{
    return QString::fromUtf8(err).replace(QRegularExpression(QStringLiteral("\\d+\\.\\d\\d")), QStringLiteral("T"));
}
