#include "PageDividers.h"

#include "PickerArt.h"
#include "ToolClipboard.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

TfrmPageDividers::TfrmPageDividers(QWidget* owner)
    : PickerWindow(QStringLiteral("Page and Paragraph Dividers"), {620, 525}, owner)
{
    for (const DividerItem& divider : dividerTable()) {
        const QSize frame = dividerFrame(divider.ends);
        // Stretched into 550 x 17, keeping its proportions.
        const QSize shown = QSizeF(frame).scaled(550, 17, Qt::KeepAspectRatio).toSize();
        addItem(divider.tag, divider.picture, QRect(QPoint(35 + (550 - shown.width()) / 2, divider.y), shown),
                [divider](QPainter& painter, QSizeF size) { drawDivider(painter, divider.ends, divider.color, size); });
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    const auto rule = [&](int tag, const QString& caption, QRect geometry) {
        auto* label = new QLabel(caption, RbPanel1);
        label->setFont(font);
        label->setGeometry(geometry);
        label->setAlignment(Qt::AlignCenter);
        label->setCursor(Qt::PointingHandCursor);
        label->setProperty("tag", tag);
        label->installEventFilter(this);
        return label;
    };
    Label1 = rule(21, QString(27, u'*'), {24, 392, 275, 29});
    Label2 = rule(22, QStringLiteral("|") + QString(30, u'-') + QStringLiteral("|"), {325, 385, 257, 29});
}

bool TfrmPageDividers::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Label1 || watched == Label2) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        click(watched->property("tag").toInt());
        return true;
    }
    return PickerWindow::eventFilter(watched, event);
}

bool TfrmPageDividers::putOnClipboard(int tag)
{
    const QString text = dividerText(tag);
    if (!text.isEmpty())
        return toolclipboard::putText(text);
    for (const DividerItem& divider : dividerTable())
        if (divider.tag == tag) {
            const QSize frame = dividerFrame(divider.ends);
            return toolclipboard::putPicture(frame, [divider, frame](QPainter& painter) {
                drawDivider(painter, divider.ends, divider.color, frame);
            }, {toolclipboard::PictureOptions().creator, toolclipboard::PictureOptions().title, kPictureDpi});
        }
    return false;
}
