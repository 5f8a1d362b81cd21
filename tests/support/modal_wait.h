#pragma once

#include "tests/support/loud_failure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

// Answers the first modal dialog that is shown while it lives. The test fails
// if none was shown by the deadline, or by the time this goes away: a dialog
// that never came cannot take the answer meant for another. The failure
// names where the test asked for the answer.
class ModalAnswer {
public:
    using Find = std::function<QWidget *()>;
    using Answer = std::function<void(QWidget *)>;

    ModalAnswer(Find find, Answer answer, std::chrono::milliseconds deadline,
                SourcePlace asked_at = SourcePlace::current());
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer &) = delete;
    ModalAnswer &operator=(const ModalAnswer &) = delete;

    bool answered() const { return answered_; }

private:
    void poll();

    Find find_;
    Answer answer_;
    std::chrono::milliseconds deadline_;
    QElapsedTimer clock_;
    SourcePlace asked_at_;
    QTimer poll_;
    bool answered_ = false;
    bool failed_ = false;
};

inline constexpr std::chrono::milliseconds modal_deadline = std::chrono::seconds(20);

// Runs answer on the first modal dialog of type Dialog that is shown, while
// the code under test waits in that dialog's exec(). Keep what it returns
// until that code has returned.
template <class Dialog = QWidget, class Answer>
[[nodiscard]] std::unique_ptr<ModalAnswer> when_modal_shown(Answer answer,
                                                            std::chrono::milliseconds deadline = modal_deadline,
                                                            SourcePlace asked_at = SourcePlace::current())
{
    return std::make_unique<ModalAnswer>(
        []() -> QWidget * { return qobject_cast<Dialog *>(QApplication::activeModalWidget()); },
        [answer](QWidget *modal) { answer(static_cast<Dialog *>(modal)); }, deadline, asked_at);
}
