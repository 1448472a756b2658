#include "EmotIcons.h"

#include "PickerArt.h"
#include "ToolClipboard.h"

#include <QLabel>

TfrmEmoticons::TfrmEmoticons(QWidget* owner) : PickerWindow(QStringLiteral("Emotional Icons"), {427, 312}, owner)
{
    for (const EmoticonItem& icon : emoticonTable())
        addItem(icon.tag, icon.picture, icon.geometry,
                [tag = icon.tag](QPainter& painter, QSizeF size) { drawEmoticon(painter, tag, size); });
    Label1 = new QLabel(RbPanel1);
    Label1->setGeometry(10, 184, 405, 22);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    Label1->setFont(font);
    Label1->setAlignment(Qt::AlignCenter);
}

void TfrmEmoticons::hover(int tag)
{
    const QString name = emoticonName(tag);
    if (!name.isEmpty())
        Label1->setText(name);
}

bool TfrmEmoticons::putOnClipboard(int tag)
{
    for (const EmoticonItem& icon : emoticonTable())
        if (icon.tag == tag)
            return toolclipboard::putPicture(icon.geometry.size(), [tag, size = QSizeF(icon.geometry.size())](QPainter& painter) {
                drawEmoticon(painter, tag, size);
            });
    return false;
}
