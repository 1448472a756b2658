#pragma once
// The splash window shown for one second while Posterra starts.

#include "SplashWindow.h"

namespace envelope {

class TForm1 : public platform::SplashWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void Timer1Timer();

protected:
    void paintContent(QPainter& painter) override;
};

// The envelope picture of the splash window and the tray icon.
void drawEnvelopePicture(QPainter& painter, const QRect& area);

} // namespace envelope
