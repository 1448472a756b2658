#include "FadeOut.h"

#include <QEventLoop>
#include <QPointer>
#include <QPropertyAnimation>

namespace platform {

void fadeOutWindow(QWidget* window, int ms)
{
    if (!window || ms <= 0)
        return;
    QPointer<QWidget> guard(window);
    QPropertyAnimation animation(window, "windowOpacity");
    animation.setDuration(ms);
    animation.setStartValue(window->windowOpacity());
    animation.setEndValue(0.0);
    QEventLoop loop;
    QObject::connect(&animation, &QPropertyAnimation::finished, &loop, &QEventLoop::quit);
    animation.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (guard)
        guard->hide();
}

} // namespace platform
