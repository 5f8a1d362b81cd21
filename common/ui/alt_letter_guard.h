#pragma once

#include <QObject>

class QWidget;

// Alt with a letter is an access key or nothing: a text box never types the
// letter of one that no button has (a stray Alt+E once the composer is gone).
class AltLetterGuard : public QObject {
    Q_OBJECT
public:
    // Guards box, for as long as box lives.
    static void install(QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
