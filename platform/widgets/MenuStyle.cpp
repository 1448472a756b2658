#include "MenuStyle.h"

#include "FillGradient.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace platform {

// The look's colours are given as 0x00BBGGRR values; here they are plain RGB.
const QColor MenuStyle::kBackground(0xFA, 0xFA, 0xFA);
const QColor MenuStyle::kGreyOuter(0xE2, 0xE2, 0xE2);
const QColor MenuStyle::kGreyInner(0xB9, 0xB9, 0xB9);
const QColor MenuStyle::kHighlightLight(0xFF, 0xF5, 0xDD);
const QColor MenuStyle::kHighlightStrong(0xFF, 0xD2, 0x5E);
const QColor MenuStyle::kText(0x00, 0x15, 0x6E);
const QColor MenuStyle::kDisabledText(0xC0, 0xC0, 0xC0);
const QColor MenuStyle::kOutline(0x80, 0x80, 0x80);
const QColor MenuStyle::kCheckFrame(0x9E, 0x9E, 0x9E);

namespace {

constexpr int kImageSize = 16;
constexpr int kSubMenuArrow = 12;
constexpr int kCheckMark = 13;
constexpr qreal kCorner = 2.5; // a 5 × 5 corner ellipse

const QList<QColor>& greyGradient()
{
    static const QList<QColor> colours{MenuStyle::kGreyOuter, MenuStyle::kGreyInner, MenuStyle::kGreyOuter};
    return colours;
}

const QList<QColor>& highlightGradient()
{
    static const QList<QColor> colours{MenuStyle::kHighlightLight, MenuStyle::kHighlightLight,
                                       MenuStyle::kHighlightStrong};
    return colours;
}

const QList<QColor>& barLowerBand()
{
    static const QList<QColor> colours{MenuStyle::kHighlightLight, MenuStyle::kHighlightStrong,
                                       MenuStyle::kHighlightLight};
    return colours;
}

QFont boldOf(QFont font)
{
    font.setBold(true);
    return font;
}

QFont regularOf(QFont font)
{
    font.setBold(false);
    return font;
}

QString captionOf(const QString& text)
{
    return text.section(u'\t', 0, 0);
}

QString shortcutOf(const QString& text)
{
    return text.section(u'\t', 1);
}

constexpr int kTextFlags = Qt::TextShowMnemonic | Qt::TextSingleLine;

QSize textSize(const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return {0, 0};
    return QFontMetrics(font).size(kTextFlags, text);
}

QString hintOf(const QAction* action)
{
    if (!action)
        return {};
    if (action->menu() && action->statusTip().isEmpty())
        return action->menu()->statusTip();
    return action->statusTip();
}

int clipExtra(const QWidget* widget)
{
    for (const QObject* o = widget; o; o = o->parent()) {
        const QVariant extra = o->property(MenuStyle::kClipExtraProperty);
        if (extra.isValid())
            return extra.toInt();
    }
    return 0;
}

QPainterPath roundedRect(const QRect& r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(r), kCorner, kCorner);
    return path;
}

void drawOutline(QPainter* painter, const QRect& r)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(MenuStyle::kOutline);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(r).adjusted(0, 0, -1, -1), kCorner, kCorner);
    painter->restore();
}

void drawCheckMark(QPainter* painter, const QRect& box, const QColor& colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen(colour, 2);
    painter->setPen(pen);
    const QPointF a(box.left() + 3, box.top() + box.height() / 2.0);
    const QPointF b(box.left() + box.width() / 2.5, box.bottom() - 3);
    const QPointF c(box.right() - 2, box.top() + 3);
    painter->drawPolyline(QList<QPointF>{a, b, c});
    painter->restore();
}

void drawSubMenuArrow(QPainter* painter, const QRect& item, int centreY, const QColor& colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    const qreal x = item.right() - kSubMenuArrow + 3;
    painter->drawPolygon(QPolygonF{QPointF(x, centreY - 4), QPointF(x + 4, centreY), QPointF(x, centreY + 4)});
    painter->restore();
}

} // namespace

MenuStyle::MenuStyle(QStyle* base) : QProxyStyle(base) {}

void MenuStyle::install()
{
    if (qobject_cast<MenuStyle*>(QApplication::style()))
        return;
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new MenuStyle(base));
}

QAction* MenuStyle::actionFor(const QStyleOption* option, const QWidget* widget, bool byPlace)
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item)
        return nullptr;
    const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
    const QString caption = captionOf(item->text);
    QList<QAction*> actions;
    if (const auto* menu = qobject_cast<const QMenu*>(widget))
        actions = menu->actions();
    else if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
        actions = bar->actions();
    // Drawing knows the item's place; two items of the same caption are told apart by it.
    if (const auto* menu = qobject_cast<const QMenu*>(widget); menu && byPlace)
        for (QAction* action : actions)
            if (menu->actionGeometry(action) == option->rect)
                return action;
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget); bar && byPlace)
        for (QAction* action : actions)
            if (bar->actionGeometry(action) == option->rect)
                return action;
    for (QAction* action : actions)
        if (action->isVisible() && action->isSeparator() == separator && captionOf(action->text()) == caption)
            return action;
    return nullptr;
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || (type != CT_MenuItem && type != CT_MenuBarItem))
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QFont bold = boldOf(item->font);
    const QFont regular = regularOf(item->font);
    if (type == CT_MenuItem && item->menuItemType == QStyleOptionMenuItem::Separator) {
        if (item->text.isEmpty())
            return {10, 3};
        const QSize heading = textSize(bold, item->text);
        return {heading.width() + 14, heading.height() + 8};
    }
    const QString hint = hintOf(actionFor(option, widget, false));
    const QSize caption = textSize(bold, captionOf(item->text));
    int width = caption.width();
    const QString shortcut = shortcutOf(item->text);
    if (type == CT_MenuItem && !shortcut.isEmpty()) {
        // The menu adds the shortcut column in the regular font; bold needs a little more.
        const int boldWidth = QFontMetrics(bold).horizontalAdvance(shortcut);
        const int regularWidth = QFontMetrics(regular).horizontalAdvance(shortcut);
        width += 8 + std::max(0, boldWidth - regularWidth);
    }
    // An empty hint still takes a line, as the platform measures empty text: every item
    // has the two-line height.
    const QSize hintSize = hint.isEmpty() ? QSize(0, textSize(regular, QStringLiteral(" ")).height())
                                          : textSize(regular, hint);
    width = std::max(width, hintSize.width()) + 8 + kImageColumn;
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        width += kSubMenuArrow;
    return {width, caption.height() + hintSize.height() + 13};
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
    case PM_MenuBarPanelWidth:
        return 0;
    case PM_MenuPanelWidth:
        return 1;
    case PM_SmallIconSize:
        if (qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget))
            return kImageSize;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    if (hint == SH_Menu_SupportsSections)
        return true;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    switch (element) {
    case PE_PanelMenu:
    case PE_PanelMenuBar:
        painter->fillRect(option->rect, kBackground);
        return;
    case PE_FrameMenu:
        painter->save();
        painter->setPen(kOutline);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarEmptyArea || element == CE_MenuEmptyArea) {
        painter->fillRect(option->rect, kBackground);
        return;
    }
    if (!item || (element != CE_MenuItem && element != CE_MenuBarItem)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = item->rect;
    const bool enabled = item->state & State_Enabled;
    const QColor textColour = enabled ? kText : kDisabledText;
    const QFont bold = boldOf(item->font);
    const QFont regular = regularOf(item->font);
    QAction* action = actionFor(option, widget, true);
    const QString hint = hintOf(action);
    const QString caption = captionOf(item->text);
    const QString shortcut = shortcutOf(item->text);
    const QIcon icon = item->icon;
    const int column = std::max(0, kImageColumn - r.left()); // the column's right edge is at 26
    const QRect imageColumn(r.left(), r.top(), column, r.height());
    const int h = textSize(bold, caption.isEmpty() ? QStringLiteral("X") : caption).height();

    painter->save();
    if (element == CE_MenuItem && item->menuItemType == QStyleOptionMenuItem::Separator) {
        if (!item->text.isEmpty()) {
            painter->fillRect(r, kGreyOuter);
            painter->setFont(bold);
            painter->setPen(kText);
            painter->drawText(QRect(QPoint(r.left() + 10, r.top()), QPoint(r.right() - kTextRight, r.bottom())),
                              Qt::AlignLeft | Qt::AlignVCenter | kTextFlags, item->text);
        } else {
            FillGradient(*painter, imageColumn, greyGradient(), GradientDirection::LeftToRight);
            painter->setPen(kOutline);
            const int y = r.bottom() - 1; // two above the item's exclusive bottom
            painter->drawLine(r.left() + kImageColumn, y, r.right(), y);
        }
        painter->restore();
        return;
    }

    const bool bar = element == CE_MenuBarItem;
    const bool selected = item->state & State_Selected;
    // The bar's items keep the image room of a menu with images, as the menus do.
    const int textLeft = r.left() + kTextLeft;
    painter->fillRect(r, kBackground);
    if (!bar)
        FillGradient(*painter, imageColumn, item->checked ? highlightGradient() : greyGradient(),
                     item->checked ? GradientDirection::TopToBottom : GradientDirection::LeftToRight);

    if (selected && (bar || enabled)) {
        const QRect clip = bar ? r : r.adjusted(0, 0, clipExtra(widget), 0);
        painter->save();
        painter->setClipPath(roundedRect(clip));
        const int band = bar ? h + 4 : h + 8;
        const QList<QColor>& upper = bar ? greyGradient() : highlightGradient();
        const QList<QColor>& lower = bar ? barLowerBand() : highlightGradient();
        if (!hint.isEmpty()) {
            FillGradient(*painter, QRect(r.left(), r.top(), r.width(), std::min(band, r.height())), upper);
            if (band < r.height())
                FillGradient(*painter, QRect(r.left(), r.top() + band, r.width(), r.height() - band), lower);
        } else {
            FillGradient(*painter, r, upper);
        }
        painter->restore();
        drawOutline(painter, r);
    }

    const int captionTop = r.top() + (bar ? 2 : 6);
    const QRect captionRect(QPoint(textLeft, captionTop), QPoint(r.right() - kTextRight, captionTop + h - 1));
    painter->setPen(textColour);
    painter->setFont(bar ? bold : regular);
    painter->drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | kTextFlags, caption);

    if (!bar && item->checked) {
        painter->save();
        painter->setPen(kCheckFrame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(imageColumn.adjusted(0, 0, -1, -1));
        painter->restore();
        if (icon.isNull()) {
            const int x = r.left() + (kImageColumn - r.left() - kCheckMark) / 2 + 1;
            const int y = r.top() + (r.height() - kCheckMark) / 2 - 1;
            drawCheckMark(painter, QRect(x, y, kCheckMark, kCheckMark), Qt::black);
        }
    }
    if (!shortcut.isEmpty()) {
        painter->setPen(textColour);
        painter->drawText(captionRect, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, shortcut);
    }
    if (!hint.isEmpty()) {
        painter->setFont(regular);
        painter->setPen(textColour);
        const int hintTop = r.top() + h + (bar ? 4 : 10);
        painter->drawText(QRect(QPoint(textLeft, hintTop), QPoint(r.right() - kTextRight, r.bottom())),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, hint);
    }
    if (!bar && item->menuItemType == QStyleOptionMenuItem::SubMenu)
        drawSubMenuArrow(painter, r, captionRect.center().y(), textColour);
    if (!icon.isNull()) {
        // Images are always drawn as enabled ones.
        const QPoint at(r.left() + 4, r.top() + (bar ? 2 : 5));
        icon.paint(painter, QRect(at, QSize(kImageSize, kImageSize)), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    painter->restore();
}

} // namespace platform
