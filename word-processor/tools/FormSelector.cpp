#include "FormSelector.h"

#include "HistoryList.h"
#include "ToolHost.h"
#include "ToolWindowParts.h"

#include "platform/widgets/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kPageWidth = 128;
constexpr int kPageHeight = 170;

} // namespace

SelectorThumbnail::SelectorThumbnail(QWidget* document, const QImage& picture, QWidget* parent)
    : QWidget(parent), document_(document), picture_(picture)
{
    setFixedSize(166, 170);
    setCursor(Qt::PointingHandCursor);
}

void SelectorThumbnail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize shown = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), picture_);
}

void SelectorThumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked)
        clicked(this);
}

TFormSelectorForm::TFormSelectorForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("  Tavrel Scrivora Editor - Open Documents"));
    setFixedSize(942, 270);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    thumbScroller = new QScrollArea(this);
    thumbScroller->setFrameShape(QFrame::NoFrame);
    thumbScroller->setWidgetResizable(true);
    thumbScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strip = new QWidget;
    strip->setAutoFillBackground(true);
    QPalette white = strip->palette();
    white.setColor(QPalette::Window, Qt::white);
    strip->setPalette(white);
    strip_ = new QHBoxLayout(strip);
    strip_->setContentsMargins(4, 4, 4, 4);
    strip_->addStretch();
    thumbScroller->setWidget(strip);
    root->addWidget(thumbScroller, 1);

    auto* bar = new ButtonBar(this, false);
    bar->row()->addWidget(new QLabel(QStringLiteral("Current Document"), bar));
    bar->row()->addStretch();
    bar->row()->addWidget(new QLabel(QStringLiteral("Move your mouse cursor over the document and click to activate..."), bar));
    bar->row()->addStretch();
    btnClose = bar->add("Close");
    root->addWidget(bar);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSelectorForm::~TFormSelectorForm() = default;

int TFormSelectorForm::ShowDocumentSelector(QWidget* container)
{
    auto selector = std::make_unique<TFormSelectorForm>(container);
    const platform::Status accepted = selector->SetContainer(container);
    if (!accepted) {
        platform::showError(accepted.error());
        return QDialog::Rejected;
    }
    selector->BuildThumbnails();
    pumpMessages();
    return platform::Dialogs::instance().execDialog(*selector);
}

platform::Status TFormSelectorForm::SetContainer(QWidget* container)
{
    ToolHost* host = ToolHost::of(container);
    if (!host || !host->documentArea())
        return platform::Status::failure(QStringLiteral("\"MDI Container\" not a MDI Form!"));
    container_ = host;
    return platform::Status::success();
}

QImage TFormSelectorForm::blankPage()
{
    QImage page(kPageWidth, kPageHeight, QImage::Format_RGB888);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF sheet({QPointF(14, 8), QPointF(98, 8), QPointF(114, 24), QPointF(114, 118), QPointF(14, 118)});
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(QColor(252, 252, 252));
    p.drawPolygon(sheet);
    p.drawPolyline(QPolygonF({QPointF(98, 8), QPointF(98, 24), QPointF(114, 24)}));
    p.setPen(QPen(QColor(200, 205, 215), 2));
    for (int y = 34; y < 110; y += 9)
        p.drawLine(24, y, y == 101 ? 70 : 104, y);
    return page;
}

QImage TFormSelectorForm::thumbnailPicture(int number, const QString& caption)
{
    QImage picture = blankPage();
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const QString name = fileNamePart(caption);
    const QString numberText = QStringLiteral("- %1 -").arg(number);
    const int h = picture.height();
    // Drawn with the top-left corner at the point, as text on a canvas is.
    const auto write = [&](int x, int y, const QString& text) { p.drawText(x, y + metrics.ascent(), text); };
    if (metrics.horizontalAdvance(name) <= kPageWidth) {
        write(15, h - 70, numberText);
        write(kPageWidth / 2 - metrics.horizontalAdvance(name) / 2, h - metrics.height(), name);
    } else {
        write(12, h - 70, numberText);
        write(2, h - metrics.height(), name.left(10) + QStringLiteral("..."));
    }
    return picture;
}

void TFormSelectorForm::BuildThumbnails()
{
    if (!container_)
        return;
    ToolRedrawLock lock(container_);
    QList<QPointer<QWidget>> documents;
    const QList<QMdiSubWindow*> order = container_->documentArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->widget())
            documents.append((*it)->widget());
    QPointer<TFormSelectorForm> self(this);
    for (int i = 0; i < documents.size(); ++i) {
        if (!documents[i])
            continue; // closed while events ran
        AddThumbnail(documents[i], thumbnailPicture(i + 1, documents[i]->windowTitle()));
        pumpMessages();
        if (!self)
            return;
    }
}

SelectorThumbnail* TFormSelectorForm::AddThumbnail(QWidget* document, const QImage& picture)
{
    auto* thumbnail = new SelectorThumbnail(document, picture, thumbScroller->widget());
    thumbnail->setToolTip(fileNamePart(document->windowTitle()));
    thumbnail->clicked = [this](SelectorThumbnail* sender) { ThumbnailClick(sender); };
    strip_->insertWidget(strip_->count() - 1, thumbnail);
    return thumbnail;
}

QList<SelectorThumbnail*> TFormSelectorForm::thumbnails() const
{
    QList<SelectorThumbnail*> all;
    for (int i = 0; i < strip_->count(); ++i)
        if (auto* t = dynamic_cast<SelectorThumbnail*>(strip_->itemAt(i)->widget()))
            all.append(t);
    return all;
}

void TFormSelectorForm::ThumbnailClick(SelectorThumbnail* sender)
{
    QPointer<QWidget> document = sender ? sender->document() : nullptr;
    if (!document || !container_)
        return;
    QPointer<TFormSelectorForm> self(this);
    pumpMessages();
    if (!self || !document)
        return;
    {
        ToolRedrawLock lock(container_);
        auto* sub = qobject_cast<QMdiSubWindow*>(document->parentWidget());
        QWidget* frame = sub ? static_cast<QWidget*>(sub) : document.data();
        if (frame->isMinimized())
            frame->showNormal();
        else
            frame->show();
        if (sub)
            container_->documentArea()->setActiveSubWindow(sub);
        done(QDialog::Accepted);
    }
    pumpMessages();
}
