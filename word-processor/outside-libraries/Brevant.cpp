// The about library: its one export, ShowForm, shows the word processor's about box
// modally.
#include "LibraryFolder.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

SCRIVORA_LIBRARY_EXPORT void ShowForm();

namespace {

QPixmap productPicture()
{
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sheet(0, 0, 0, 96);
    sheet.setColorAt(0, QColor(250, 252, 255));
    sheet.setColorAt(1, QColor(205, 222, 240));
    p.setPen(QPen(QColor(40, 90, 150), 2));
    p.setBrush(sheet);
    p.drawRoundedRect(QRectF(16, 6, 62, 84), 6, 6);
    p.setPen(QPen(QColor(120, 150, 190), 3, Qt::SolidLine, Qt::RoundCap));
    for (int y = 26; y <= 70; y += 11)
        p.drawLine(QPointF(26, y), QPointF(y == 70 ? 52 : 68, y));
    p.setPen(QPen(QColor(0, 96, 176), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(58, 84), QPointF(86, 40));
    return pixmap;
}

QLabel* line(const QString& text, int pixels, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace

void ShowForm()
{
    QDialog box;
    box.setObjectName(QStringLiteral("TfrmAbout"));
    box.setWindowTitle(QStringLiteral("About Tavrel Scrivora"));
    auto* root = new QVBoxLayout(&box);
    auto* row = new QHBoxLayout;
    auto* picture = new QLabel(&box);
    picture->setPixmap(productPicture());
    picture->setAlignment(Qt::AlignTop);
    row->addWidget(picture);
    auto* text = new QVBoxLayout;
    text->addWidget(line(QStringLiteral("Tavrel Scrivora"), 24, true, &box));
    text->addWidget(line(QStringLiteral("Portable word processor"), 14, false, &box));
    text->addSpacing(8);
    text->addWidget(line(QStringLiteral("Part of the Tavrel Office suite: the word processor Scrivora, the address "
                                        "book Contavo, the envelope printer Posterra and the list sorter Rankelo."),
                         13, false, &box));
    text->addWidget(line(QStringLiteral("Runs from its own folder; its settings stay beside it."), 13, false, &box));
    text->addStretch();
    row->addLayout(text, 1);
    root->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    root->addWidget(buttons);
    box.resize(460, 220);
    box.exec();
}
