#pragma once
// The splash window shown for one second at start.

#include "SplashWindow.h"

namespace list_sorter {

class TForm2 : public platform::SplashWindow {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QTimer& Timer1 = timer();

public slots:
    void Timer1Timer();

protected:
    void paintContent(QPainter& painter) override;
};

} // namespace list_sorter
