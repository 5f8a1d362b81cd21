/*
 * Filters a box's key presses and swallows printable characters typed with Alt alone, before the
 * box sees them.
 */
#include "common/ui/alt_letter_guard.h"

#include <QKeyEvent>
#include <QWidget>

void AltLetterGuard::install(QWidget *box)
{
    // The box is also the filter's parent, so Qt deletes the filter with it.
    box->installEventFilter(new AltLetterGuard(box));
}

bool AltLetterGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // Ctrl+Alt is AltGr on some keyboards, and types what it should.
        const bool alt_only = (key->modifiers() & Qt::AltModifier)
                              && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        // Keys without printable text, such as Alt+Left, still pass.
        if (alt_only && !key->text().isEmpty() && key->text().front().isPrint())
            return true;
    }
    return QObject::eventFilter(watched, event);
}
