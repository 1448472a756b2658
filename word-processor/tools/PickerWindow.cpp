#include "PickerWindow.h"

#include "ToolWindowParts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

PickerItem::PickerItem(int tag, Draw draw, QWidget* parent) : QWidget(parent), tag_(tag), draw_(std::move(draw))
{
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PickerItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw_(painter, size());
}

void PickerItem::mouseMoveEvent(QMouseEvent*)
{
    if (hovered)
        hovered(tag_);
}

void PickerItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked)
        clicked(tag_);
}

PickerWindow::PickerWindow(const QString& title, QSize size, QWidget* owner) : QDialog(owner)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(title);
    setFixedSize(size);
    auto* caption = new TitlePanel(title, 29, this);
    caption->setGeometry(0, 0, size.width(), 45);
    RbPanel1 = new GradientPanel({Qt::white}, this);
    RbPanel1->setGeometry(0, 45, size.width(), size.height() - 90);
    auto* bar = new ButtonBar(this);
    bar->setGeometry(0, size.height() - 45, size.width(), 45);
    btnClose = bar->add("Close");
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

PickerItem* PickerWindow::addItem(int tag, const char* name, QRect geometry, PickerItem::Draw draw)
{
    auto* picture = new PickerItem(tag, std::move(draw), RbPanel1);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(geometry);
    picture->hovered = [this](int t) { hover(t); };
    picture->clicked = [this](int t) { Image2Click(t); };
    return picture;
}

PickerItem* PickerWindow::item(int tag) const
{
    for (PickerItem* picture : RbPanel1->findChildren<PickerItem*>())
        if (picture->tag() == tag)
            return picture;
    return nullptr;
}

void PickerWindow::click(int tag)
{
    Image2Click(tag);
}

void PickerWindow::Image2Click(int tag)
{
    InsertRequested = putOnClipboard(tag);
    done(QDialog::Accepted);
}

void PickerWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnOwner(this);
}
