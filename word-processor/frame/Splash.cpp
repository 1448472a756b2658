#include "Splash.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QFont pixelFont(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// The 72 x 72 picture: a page with a folded corner and a few text lines.
void drawPicture(QPainter& painter, const QRect& box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect page = box.adjusted(12, 4, -12, -4);
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - 14, page.top());
    outline.lineTo(page.right(), page.top() + 14);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(QColor(240, 174, 0), 2));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);
    painter.setPen(QPen(QColor(0, 128, 192), 3));
    for (int y = page.top() + 22; y < page.bottom() - 6; y += 9)
        painter.drawLine(page.left() + 7, y, page.right() - 7, y);
    painter.restore();
}

} // namespace

TSplashForm::TSplashForm(QWidget* parent)
    : platform::SplashWindow(QSize(353, 145), 250, parent)
{
    setObjectName(QStringLiteral("SplashForm"));
}

void TSplashForm::paintContent(QPainter& painter)
{
    const QRect area = rect();
    painter.fillRect(area, QColor(0, 128, 192));
    painter.setPen(QColor(240, 174, 0));
    painter.drawRect(area.adjusted(0, 0, -1, -1));

    auto text = [&painter](int x, int y, const QFont& font, const QColor& colour, const char* s) {
        painter.setFont(font);
        painter.setPen(colour);
        const QFontMetrics metrics(font);
        painter.drawText(QPoint(x, y + metrics.ascent()), QString::fromLatin1(s));
    };
    text(7, 0, pixelFont("Times New Roman", 32), Qt::white, "Tavrel Office");
    text(7, 33, pixelFont("Arial", 11), Qt::white, "Presents:");
    drawPicture(painter, QRect(50, 48, 72, 72));
    text(145, 43, pixelFont("Arial", 35), QColor(255, 210, 94), "Scrivora");
    text(219, 83, pixelFont("Arial", 16), Qt::white, "Portable Editor");
}
