/*
 * Rewrites line breaks as escapes during validation and accepts any text.
 */
#include "composer/one_line_validator.h"

#include "composer/special_characters.h"

QValidator::State OneLineValidator::validate(QString &input, int &pos) const
{
    const QString escaped = special_characters::escape_line_breaks(input);
    if (escaped != input) {
        // Escaping only the part left of the cursor gives its new place: after "a" and a line
        // feed, 2 becomes 3.
        pos = int(special_characters::escape_line_breaks(QStringView(input).left(pos)).size());
        input = escaped;
    }
    return Acceptable;
}
