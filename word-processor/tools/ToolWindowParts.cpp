#include "ToolWindowParts.h"

#include "platform/widgets/FillGradient.h"
#include "platform/widgets/WindowDrag.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

void pumpMessages()
{
    QCoreApplication::processEvents();
}

void centreOnOwner(QWidget* window)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect area = owner ? owner->frameGeometry() : QRect();
    if (area.isEmpty() && window->screen())
        area = window->screen()->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

GradientPanel::GradientPanel(QList<QColor> colors, QWidget* parent) : QWidget(parent), colors_(std::move(colors)) {}

void GradientPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    platform::FillGradient(painter, rect(), colors_);
}

TitlePanel::TitlePanel(const QString& caption, int pixelSize, QWidget* parent)
    : GradientPanel({QColor(0x2b, 0x5f, 0xb4), QColor(0x0d, 0x2f, 0x6e)}, parent), caption_(caption), pixelSize_(pixelSize)
{
    setFixedHeight(45);
    setCursor(Qt::PointingHandCursor);
    platform::installWindowDrag(this);
}

void TitlePanel::paintEvent(QPaintEvent* event)
{
    GradientPanel::paintEvent(event);
    QPainter painter(this);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize_);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

ToolListDelegate::ToolListDelegate(Look look, QObject* parent) : QStyledItemDelegate(parent), look_(std::move(look)) {}

QSize ToolListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kItemHeight};
}

void ToolListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect item = option.rect;
    const QString entry = index.data(Qt::DisplayRole).toString();
    painter->save();
    if (option.state & QStyle::State_Selected) {
        QPainterPath rounded;
        rounded.addRoundedRect(item, 2.5, 2.5);
        painter->setClipPath(rounded);
        platform::FillGradient(*painter, item, {QColor(255, 245, 221), QColor(255, 245, 221), QColor(255, 210, 94)});
        painter->setPen(QColor(0xC5, 0xC5, 0xC5));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRect(item.topLeft(), QPoint(item.right() - 1, item.bottom() - 1)), 2.5, 2.5);
        painter->setClipping(false);
    } else {
        painter->fillRect(item, option.palette.base());
    }
    if (look_.icon)
        painter->drawPixmap(item.left() + 2, item.top() + 1, look_.icon(entry));
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    const QString text = look_.text ? look_.text(entry) : entry;
    const QRect textRect(item.left() + look_.textLeft, item.top() + 8, item.right() - look_.widthInset - look_.textLeft,
                         item.height() - 8);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(text, Qt::ElideMiddle, textRect.width()));
    painter->restore();
}

void styleToolList(QListWidget* list, ToolListDelegate::Look look)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    list->setFont(font);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setUniformItemSizes(true);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::white);
    list->setPalette(palette);
    list->setItemDelegate(new ToolListDelegate(std::move(look), list));
}

QPixmap listIcon(ListIcon icon)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (icon == ListIcon::Phrase) {
        p.setPen(QPen(QColor(40, 90, 160), 1.5));
        p.setBrush(QColor(215, 232, 255));
        p.drawRoundedRect(QRectF(3, 5, 26, 17), 5, 5);
        p.drawPolygon(QPolygonF({QPointF(9, 21), QPointF(8, 28), QPointF(15, 21)}));
        p.setPen(QPen(QColor(40, 90, 160), 1.2));
        for (int y : {10, 14, 18})
            p.drawLine(QPointF(8, y - 0.5), QPointF(24, y - 0.5));
        return pixmap;
    }
    QColor band;
    QString mark;
    switch (icon) {
    case ListIcon::PlainText: band = QColor(128, 128, 128); mark = QStringLiteral("TXT"); break;
    case ListIcon::RichText: band = QColor(30, 100, 200); mark = QStringLiteral("RTF"); break;
    case ListIcon::WordDoc: band = QColor(20, 40, 130); mark = QStringLiteral("DOC"); break;
    case ListIcon::Web: band = QColor(30, 140, 60); mark = QStringLiteral("WEB"); break;
    case ListIcon::Compressed: band = QColor(220, 120, 20); mark = QStringLiteral("RTC"); break;
    case ListIcon::Template: band = QColor(190, 150, 20); mark = QStringLiteral("QTM"); break;
    default: band = QColor(110, 110, 150); mark = QString(); break;
    }
    const QPolygonF page({QPointF(6, 2), QPointF(21, 2), QPointF(27, 8), QPointF(27, 30), QPointF(6, 30)});
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawPolygon(page);
    p.drawPolyline(QPolygonF({QPointF(21, 2), QPointF(21, 8), QPointF(27, 8)}));
    p.fillRect(QRectF(3, 17, 22, 9), band);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 17, 22, 9), Qt::AlignCenter, mark);
    p.setPen(QColor(170, 170, 170));
    for (int y : {7, 11})
        p.drawLine(9, y, 18, y);
    return pixmap;
}

#include "ToolHost.h"

ToolHost* ToolHost::of(QWidget* owner)
{
    return dynamic_cast<ToolHost*>(owner);
}

ButtonBar::ButtonBar(QWidget* parent, bool stretchFirst)
    : GradientPanel({QColor(120, 190, 110), QColor(40, 120, 50)}, parent), row_(new QHBoxLayout(this))
{
    setFixedHeight(45);
    if (stretchFirst)
        row_->addStretch();
}

QPushButton* ButtonBar::add(const char* caption)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setFixedHeight(25);
    row_->addWidget(button);
    return button;
}

QVBoxLayout* buildToolWindow(QDialog* window, const QString& caption, QSize size, int titlePixels)
{
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window->setWindowTitle(caption);
    window->setFixedSize(size);
    auto* root = new QVBoxLayout(window);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new TitlePanel(caption, titlePixels, window));
    return root;
}

OwnedDocuments::~OwnedDocuments()
{
    for (const QMetaObject::Connection& watch : watches_)
        QObject::disconnect(watch);
    for (QObject* window : windows_)
        delete window;
}

void OwnedDocuments::add(QObject* window)
{
    windows_.append(window);
    last_ = window;
    watches_.append(QObject::connect(window, &QObject::destroyed, [this](QObject* gone) { windows_.removeAll(gone); }));
}

QWidget* OwnedDocuments::last() const
{
    return windows_.contains(last_) ? qobject_cast<QWidget*>(last_) : nullptr;
}

QList<int> selectedRows(const QListWidget* list)
{
    QList<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void selectCurrentItem(QListWidget* list)
{
    if (list->count() > 0 && list->currentRow() >= 0)
        list->currentItem()->setSelected(true);
}
