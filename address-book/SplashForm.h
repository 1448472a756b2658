#pragma once
// The splash window shown while the address book starts: a framed picture and
// "Loading...", for one tick of its 1000 ms timer.

#include "SplashWindow.h"

class TfrmSplashscreen : public platform::SplashWindow {
    Q_OBJECT
public:
    explicit TfrmSplashscreen(QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;
};
