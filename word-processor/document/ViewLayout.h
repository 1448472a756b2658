#pragma once
// The document window's view rules as plain logic: the side rulers' marks and their
// picture, the splitter's limits, and the settings keys the View commands write.

#include "platform/core/Result.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>

#include <functional>

namespace ViewLayout {

enum class RulerSide { Left, Right };

// One mark of a ruler at height y: a line from x `from` to x `to`, and for the
// multiples of 50 the number y written at `textAt` (bold at the multiples of 100).
struct RulerMark {
    int y = 0;
    int from = 0;
    int to = 0;
    bool labelled = false;
    bool bold = false;
    QPoint textAt;
};

// The ruler's constants for a ruler image `width` pixels wide.
struct RulerGeometry {
    int start, end2, end10, end50, end100, text50, text100;
};
RulerGeometry rulerGeometry(RulerSide side, int width);

// The marks from y = 1 to `height`; `textSize` measures a number in the given weight.
// Odd heights that are no multiple of 10 have no mark.
QList<RulerMark> rulerMarks(RulerSide side, int width, int height,
                            const std::function<QSize(const QString& text, bool bold)>& textSize);

// The ruler's picture: white, with the marks and numbers in `colour` drawn in `font`.
QImage renderRuler(RulerSide side, int width, int height, const QColor& colour, const QFont& font);

// The splitter accepts a right-panel width above 200 and below half the window's band.
bool splitterAccepts(int newWidth, int bandWidth);
// After a move the left panel takes the right one's width when it is at least 200 and
// below a third of the band.
bool leftPanelFollows(int rightWidth, int bandWidth);

// The keys of "Halvorn.ini" that the View commands write.
struct SettingKey {
    const char16_t* section;
    const char16_t* key;
};
inline constexpr SettingKey kOutlineLayout{u"View Layout", u"View"};
inline constexpr SettingKey kFullHeight{u"View Layout", u"Screen"};
inline constexpr SettingKey kPrintThumbnails{u"ThumbNails", u"Print View"};
inline constexpr SettingKey kPdfThumbnails{u"ThumbNails", u"PDF View"};
inline constexpr SettingKey kImageThumbnails{u"ThumbNails", u"Image View"};
inline constexpr SettingKey kMousePosition{u"ThumbNails", u"Mouse Position"};
inline constexpr SettingKey kRulers{u"InterFace", u"View Rulers"};
inline constexpr SettingKey kPhysicalPage{u"View Layout", u"Physical Page"};

// Writes the Boolean values to "Halvorn.ini" in the program folder, in order; the
// first failure stops and is returned.
platform::Status writeSettings(const QList<std::pair<SettingKey, bool>>& values);

} // namespace ViewLayout
