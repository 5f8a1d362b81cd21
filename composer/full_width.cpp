/*
 * Shifts each ASCII digit to its full-width counterpart: '1' becomes '１'.
 */
#include "composer/full_width.h"

QString full_width_number(int number)
{
    QString digits = QString::number(number);
    for (QChar &digit : digits)
        digit = QChar(digit.unicode() - u'0' + u'０');
    return digits;
}
