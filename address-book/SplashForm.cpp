#include "SplashForm.h"

#include "FormParts.h"

#include <QPainter>

TfrmSplashscreen::TfrmSplashscreen(QWidget* parent) : platform::SplashWindow(QSize(216, 140), 1000, parent) {}

void TfrmSplashscreen::paintContent(QPainter& painter)
{
    const QRect all = rect();
    painter.fillRect(all, address_book::headerColor());
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRect(all.adjusted(4, 4, -5, -5));
    // A small address card as the picture.
    const QRect card(78, 22, 60, 42);
    painter.fillRect(card, Qt::white);
    painter.setPen(QPen(address_book::headerColor(), 2));
    painter.drawEllipse(QRect(card.left() + 6, card.top() + 8, 16, 16));
    for (int i = 0; i < 3; ++i)
        painter.drawLine(card.left() + 28, card.top() + 10 + i * 8, card.right() - 6, card.top() + 10 + i * 8);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    painter.drawText(QRect(0, 80, all.width(), 30), Qt::AlignCenter, QStringLiteral("Loading..."));
}
