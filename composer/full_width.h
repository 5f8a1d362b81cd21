#pragma once

#include <QString>

// A non-negative number in full-width digits, as step indicators show them: 12 -> "１２".
QString full_width_number(int number);
