#include "FormParts.h"

namespace address_book {

QColor headerColor()
{
    return QColor(0x33, 0x55, 0x99);
}

QLabel* makeHeaderBand(QWidget* parent, const QString& text, int width, int height)
{
    auto* band = new QLabel(text.isEmpty() ? QString() : QStringLiteral("  ") + text, parent);
    band->setGeometry(0, 0, width, height);
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, headerColor());
    p.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(p);
    band->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    return band;
}

QPushButton* makeButton(const QString& caption, QWidget* parent, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

} // namespace address_book
