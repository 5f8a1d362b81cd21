#pragma once

#include <QString>

// Characters that text from elsewhere often carries in place of their CP932
// look-alikes (a JIS-style wave dash for the full-width tilde, a no-break
// space for the space, and so on).
namespace cp932 {

// The CP932 form of c, or 0 when c has no well-known twin.
char16_t twin_of(char16_t c);

// text with every twin replaced by its CP932 form.
QString replace_twins(QString text);

} // namespace cp932
