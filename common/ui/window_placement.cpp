#include "common/ui/window_placement.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

const auto watcher_name = u"centring until framed"_s;
constexpr int check_every_ms = 25;
constexpr int give_up_after_checks = 400; // ten seconds: a busy machine frames late

// The window with its frame. The widget's own frame geometry is not brought
// up to date when the window manager's frame appears: a window framed late
// kept reporting no frame, and stood a half title bar too high. Its native
// window asks the window system.
QRect outer_geometry(const QWidget *window)
{
    if (const QWindow *native = window->windowHandle())
        return native->frameGeometry();
    return window->frameGeometry();
}

// The window without its frame, from the same source.
QRect client_geometry(const QWidget *window)
{
    if (const QWindow *native = window->windowHandle())
        return native->geometry();
    return window->geometry();
}

// Where the window's frame stands when the window is centred.
QPoint centred_frame_position(const QWidget *window)
{
    const QRect area = window->screen()->geometry();
    const QRect outer = outer_geometry(window);
    return {area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2};
}

// Centres its window again whenever it does not stand centred, until the
// window manager's frame is there and the window stands centred in it, or it
// is given up on. Qt learns the frame's size and its offset at different
// moments, so one centring as the frame appears can leave it a title bar off.
class CentringWatch : public QObject {
public:
    explicit CentringWatch(QWidget *window) : QObject(window), window_(window)
    {
        setObjectName(watcher_name);
        centre_on_screen(window_);
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &CentringWatch::check);
        timer->start(check_every_ms);
    }

private:
    void check()
    {
        if (++checks_ > give_up_after_checks || !window_->screen()) {
            deleteLater();
            return;
        }
        if (!window_->isVisible())
            return;
        const QPoint off_by = outer_geometry(window_).topLeft() - centred_frame_position(window_);
        if (off_by.manhattanLength() > 1) {
            centre_on_screen(window_);
            return;
        }
        const bool framed = outer_geometry(window_).size() != window_->size();
        if (framed)
            deleteLater();
    }

    QWidget *window_;
    int checks_ = 0;
};

} // namespace

void centre_on_screen(QWidget *window)
{
    const QScreen *shown_on = window->screen();
    if (!shown_on)
        return;
    const QRect outer = outer_geometry(window);
    const QPoint frame_at = centred_frame_position(window);
    // Placed by its client area: a frame-inclusive move() is taken as the
    // client's position by some window managers, and the frame ends up lower.
    const QPoint client_offset = client_geometry(window).topLeft() - outer.topLeft();
    window->setGeometry(QRect(frame_at + client_offset, window->size()));
}

void centre_on_screen_once_framed(QWidget *window)
{
    delete window->findChild<QObject *>(watcher_name, Qt::FindDirectChildrenOnly);
    new CentringWatch(window);
}
