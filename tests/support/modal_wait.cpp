/*
 * Polls for a modal dialog from a timer, since the code under test is blocked in the dialog's own
 * event loop meanwhile. Polling ends by handing the dialog to the answer or by failing at the
 * deadline; the destructor fails the test if neither has happened.
 */
#include "tests/support/modal_wait.h"

#include "tests/support/loud_failure.h"

using namespace Qt::StringLiterals;

ModalAnswer::ModalAnswer(Find find, Answer answer, std::chrono::milliseconds deadline, SourcePlace asked_at)
    : find_(std::move(find)), answer_(std::move(answer)), deadline_(deadline), asked_at_(asked_at)
{
    clock_.start();
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
    poll_.start();
}

ModalAnswer::~ModalAnswer()
{
    if (!answered_ && !failed_)
        fail_running_test(u"the modal dialog to be answered was never shown"_s, asked_at_);
}

void ModalAnswer::poll()
{
    QWidget *modal = find_();
    // Keys sent before the dialog is active can be lost.
    if (modal && modal->isVisible() && modal->isActiveWindow()) {
        // Stopped and marked before the answer runs: if the answer spins the event loop, a later
        // tick would answer twice.
        poll_.stop();
        answered_ = true;
        answer_(modal);
        return;
    }
    if (clock_.elapsed() > deadline_.count()) {
        poll_.stop();
        failed_ = true;
        fail_running_test(u"no modal dialog to answer was shown within %1 ms"_s.arg(deadline_.count()), asked_at_);
    }
}
