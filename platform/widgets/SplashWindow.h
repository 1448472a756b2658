#pragma once
// A borderless splash window centred on the screen. The program paints its own
// picture (override paintContent); showUntilTimer() shows it, paints it at once and
// runs the event loop until its one-shot timer has fired.

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace platform {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow(QSize clientSize, int timerMs, QWidget* parent = nullptr);

    QTimer& timer() { return timer_; }
    // Show, paint at once, then process events until the timer has fired once.
    void showUntilTimer();
    bool timerEnabled() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent*) override;
    virtual void paintContent(class QPainter& painter) = 0;
    // The usual splash ground: a vertical gradient with a one-pixel frame.
    void paintFramedGradient(class QPainter& painter, const QColor& top, const QColor& bottom, const QColor& frame);

private:
    QTimer timer_;
};

} // namespace platform
