#include "splashenvelope.h"

#include <QPainter>

namespace envelope {

TForm1::TForm1(QWidget* parent)
    : platform::SplashWindow(QSize(323, 176), 1000, parent)
{
    connect(&timer(), &QTimer::timeout, this, &TForm1::Timer1Timer);
}

void TForm1::Timer1Timer()
{
    timer().stop();
}

void drawEnvelopePicture(QPainter& painter, const QRect& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(area).adjusted(area.width() * 0.05, area.height() * 0.2,
                                              -area.width() * 0.05, -area.height() * 0.2);
    painter.setPen(QPen(QColor(40, 60, 120), 2));
    painter.setBrush(QColor(250, 244, 220));
    painter.drawRect(body);
    painter.drawPolyline(QPolygonF{body.topLeft(), QPointF(body.center().x(), body.center().y() + body.height() * 0.1),
                                   body.topRight()});
    const QRectF stamp(body.right() - body.width() * 0.22, body.top() + body.height() * 0.12,
                       body.width() * 0.14, body.height() * 0.26);
    painter.setPen(Qt::darkRed);
    painter.setBrush(Qt::red);
    painter.drawRect(stamp);
    painter.restore();
}

void TForm1::paintContent(QPainter& painter)
{
    paintFramedGradient(painter, QColor(235, 242, 255), QColor(170, 190, 230), QColor(30, 40, 90));

    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(22);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(12, 10, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrel\u00AE Office"));

    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(12);
    painter.setFont(small);
    painter.drawText(QRect(12, 40, 200, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Presents:"));

    drawEnvelopePicture(painter, QRect(20, 64, 72, 72));

    QFont name(QStringLiteral("Arial"));
    name.setPixelSize(24);
    name.setBold(true);
    painter.setFont(name);
    painter.drawText(QRect(104, 80, 210, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Envelope Printer"));

    painter.setFont(small);
    painter.drawText(QRect(8, 152, 307, 18), Qt::AlignCenter,
                     QStringLiteral("Part of the Tavrel Office suite. All rights reserved."));
}

} // namespace envelope
