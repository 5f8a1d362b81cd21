/*
 * Gives Qt the program's name and version, the version taken from a Latin-1 macro of the build.
 */
#include "app/application_identity.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

void set_application_identity()
{
    QCoreApplication::setApplicationName(u"PELMOMEN"_s);
    QCoreApplication::setApplicationVersion(program_version());
}

QString program_version()
{
    return QString::fromLatin1(PELMOMEN_VERSION);
}
