#include "common/ui/window_placement.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const auto watcher_name = u"centring until framed"_s;
constexpr int check_every_ms = 25;
constexpr int give_up_after_checks = 80; // two seconds

// Re-centres its window whenever the frame around it has changed size, until
// the window manager's frame is there or it is given up on.
class CentringWatch : public QObject {
public:
    explicit CentringWatch(QWidget *window) : QObject(window), window_(window)
    {
        setObjectName(watcher_name);
        centre();
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &CentringWatch::check);
        timer->start(check_every_ms);
    }

private:
    void centre()
    {
        centre_on_screen(window_);
        centred_size_ = window_->frameGeometry().size();
    }

    void check()
    {
        if (window_->frameGeometry().size() != centred_size_)
            centre();
        const bool framed = window_->frameGeometry().size() != window_->size();
        if ((framed && window_->isVisible()) || ++checks_ > give_up_after_checks)
            deleteLater();
    }

    QWidget *window_;
    QSize centred_size_;
    int checks_ = 0;
};

} // namespace

void centre_on_screen(QWidget *window)
{
    const QScreen *shown_on = window->screen();
    if (!shown_on)
        return;
    const QRect area = shown_on->geometry();
    const QRect outer = window->frameGeometry();
    const QPoint frame_at(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    // Placed by its client area: a frame-inclusive move() is taken as the
    // client's position by some window managers, and the frame ends up lower.
    const QPoint client_offset = window->geometry().topLeft() - outer.topLeft();
    window->setGeometry(QRect(frame_at + client_offset, window->size()));
}

void centre_on_screen_once_framed(QWidget *window)
{
    delete window->findChild<QObject *>(watcher_name, Qt::FindDirectChildrenOnly);
    new CentringWatch(window);
}
