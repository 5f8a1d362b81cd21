#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

// Runs answer on the first modal dialog of type Dialog that is shown, while
// the code under test waits in that dialog's exec().
template <class Dialog = QWidget, class Answer>
void when_modal_shown(Answer answer)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto *modal = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        // Keys sent before the dialog is active can be lost.
        if (!modal || !modal->isVisible() || !modal->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start();
}
