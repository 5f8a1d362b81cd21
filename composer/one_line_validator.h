#pragma once

#include <QValidator>

// For the composer's one-line boxes: a line break that arrives in the text
// (a paste, a drop) is written as the escape "\n" at once, so the box shows
// what goes into the script and nothing splits the script line.
class OneLineValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
