#include "WindowDrag.h"

#include <QMouseEvent>
#include <QWindow>

namespace platform {
namespace {

class DragFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton)
                break;
            QWidget* window = widget->window();
            // The window manager moves it when it can; otherwise follow the mouse.
            if (window->windowHandle() && window->windowHandle()->startSystemMove())
                return true;
            dragging_ = true;
            offset_ = me->globalPosition().toPoint() - window->frameGeometry().topLeft();
            return true;
        }
        case QEvent::MouseMove:
            if (dragging_) {
                auto* me = static_cast<QMouseEvent*>(event);
                widget->window()->move(me->globalPosition().toPoint() - offset_);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool dragging_ = false;
    QPoint offset_;
};

} // namespace

void installWindowDrag(QWidget* handle)
{
    handle->installEventFilter(new DragFilter(handle));
}

} // namespace platform
