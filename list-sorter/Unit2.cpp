#include "Unit2.h"

#include <QPainter>

namespace list_sorter {

TForm2::TForm2(QWidget* parent)
    : platform::SplashWindow(QSize(323, 177), 1000, parent)
{
    setObjectName(QStringLiteral("Form2"));
    connect(&Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
}

void TForm2::Timer1Timer()
{
    Timer1.stop();
}

void TForm2::paintContent(QPainter& painter)
{
    paintFramedGradient(painter, QColor(0, 70, 140), QColor(0, 30, 70), QColor(120, 160, 210));

    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(16, 12, 290, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrel\u00AE Office"));
    font.setBold(false);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRect(16, 34, 290, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Presents:"));

    // The picture: a short list drawn as bars of rising length.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int k = 0; k < 5; ++k) {
        painter.setBrush(QColor(255, 255, 255, 120 + k * 27));
        painter.drawRoundedRect(QRectF(24, 64 + k * 12, 18 + k * 12, 8), 3, 3);
    }

    painter.setPen(Qt::white);
    font.setPixelSize(29);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(112, 60, 200, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("The Rankelo"));
    font.setPixelSize(10);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(16, 150, 290, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Sorts lists of text and numbers."));
}

} // namespace list_sorter
