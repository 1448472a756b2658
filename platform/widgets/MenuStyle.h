#pragma once
// The word processor's menu look, as a style over the application's own: a light
// background, an image column with a grey gradient, two-line items (the caption and,
// below it, the action's status tip as its hint), separators with a text drawn as
// section headings, and a rounded highlight with a colour gradient. Only menus and
// the menu bar are drawn by it; everything else is the base style's. An item without a
// hint keeps the two-line height with its second line empty.
//
// A menu whose owner (or an owner above it) carries the property kClipExtraProperty
// widens the highlight's clipping region by that many pixels on the right.

#include <QColor>
#include <QProxyStyle>

class QAction;

namespace platform {

class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit MenuStyle(QStyle* base = nullptr);

    // Makes the application's style a MenuStyle over the present one (once).
    static void install();

    static constexpr const char* kClipExtraProperty = "menuClipExtra";

    // Metrics and colours of the look.
    static constexpr int kImageColumn = 26;
    static constexpr int kTextLeft = 30;
    static constexpr int kTextLeftNoImages = 4;
    static constexpr int kTextRight = 4;
    static const QColor kBackground;      // 0xFAFAFA
    static const QColor kGreyOuter;       // 0xE2E2E2 (also the heading background)
    static const QColor kGreyInner;       // 0xB9B9B9
    static const QColor kHighlightLight;  // 0xDDF5FF as 0x00BBGGRR
    static const QColor kHighlightStrong; // 0x5ED2FF as 0x00BBGGRR
    static const QColor kText;            // 0x6E1500 as 0x00BBGGRR
    static const QColor kDisabledText;    // 0xC0C0C0
    static const QColor kOutline;         // 0x808080
    static const QColor kCheckFrame;      // 0x9E9E9E

    // The action an option of a menu or a menu bar stands for (null when none matches):
    // by its place when drawing, by its caption while the menu is still being measured.
    static QAction* actionFor(const QStyleOption* option, const QWidget* widget, bool byPlace);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace platform
