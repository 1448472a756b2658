#pragma once
// TSplashForm: the borderless start-up window shown until its 250 ms timer fires.
#include "platform/widgets/SplashWindow.h"

class TSplashForm : public platform::SplashWindow {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;
};
