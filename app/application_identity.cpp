#include "app/application_identity.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

void set_application_identity()
{
    QCoreApplication::setApplicationName(u"PELMOMEN"_s);
}
