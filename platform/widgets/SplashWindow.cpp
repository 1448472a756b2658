#include "SplashWindow.h"

#include "FillGradient.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace platform {

SplashWindow::SplashWindow(QSize clientSize, int timerMs, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(clientSize);
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(clientSize.width() / 2, clientSize.height() / 2));
    }
    timer_.setInterval(timerMs);
    timer_.setSingleShot(true);
    timer_.start();
}

void SplashWindow::showUntilTimer()
{
    show();
    repaint();
    if (!timer_.isActive())
        return;
    // Wait in the event loop, not a busy spin: the loop quits when the timer fires.
    QEventLoop loop;
    connect(&timer_, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (timer_.isActive())
        loop.exec();
}

void SplashWindow::paintFramedGradient(QPainter& painter, const QColor& top, const QColor& bottom, const QColor& frame)
{
    FillGradient(painter, rect(), {top, bottom});
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintContent(painter);
}

} // namespace platform
