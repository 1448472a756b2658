#pragma once
// The character art's three renderers and the picture frame they share.
//
// The frame follows the screen the way the window measures it: integer factors in
// hundredths of a millimetre per pixel (screen millimetres * 100 div screen pixels),
// multiplied by the picture's logical size. The division truncates, so the frame is
// smaller than the drawing: at 1280 pixels on 338 mm the factor is 26 where 26.41
// would be exact, and a picture 400 pixels wide shows only 394 of them, the rest cut
// at the right (the 15-pixel margin there takes up the first of it). pictureLoss
// says how much a frame loses on each axis.
//
// renderArt draws the picture twice, as EMF bytes and as pixels of the same size for
// the preview; it reports whether both were completed, so that a picture that failed
// half-way is shown but never handed on.

#include "Result.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;
class QScreen;

namespace art {

struct ScreenMetrics {
    int widthPixels = 1280;
    int heightPixels = 1024;
    int widthMillimetres = 338;
    int heightMillimetres = 270;
};

ScreenMetrics screenMetrics(const QScreen* screen);

// Hundredths of a millimetre per pixel, truncated.
int horizontalFactor(const ScreenMetrics& screen);
int verticalFactor(const ScreenMetrics& screen);

struct ArtFrame {
    QSize logical;   // what is drawn, in pixels: widest + 15 by lines * (h + 1)
    QSize frame;     // hundredths of a millimetre
    QSize picture;   // the frame in screen pixels, as the picture is shown
};

ArtFrame artFrame(int widestLine, int lineCount, int lineHeight, const ScreenMetrics& screen);
// Pixels the frame leaves out of the drawing on each axis.
QSize pictureLoss(const ArtFrame& frame);

// The lines of the text box's text, split at every CR LF; always at least one.
QStringList artLines(const QString& text);
// The y of each line: 0, then h - 1 further for each.
int lineTop(int index, int lineHeight);

enum class ArtMode { GrayString, StrokeFill, Embossed };

Qt::PenStyle penStyleNamed(const QString& name);
Qt::BrushStyle fillStyleNamed(const QString& name);

struct ArtSettings {
    QString text;
    QFont font;
    ArtMode mode = ArtMode::Embossed;
    int penWidth = 1;
    QString penStyle = QStringLiteral("Solid");
    QString fillStyle = QStringLiteral("Diagonal Cross");
    QColor penColor = QColor(0xC0, 0xC0, 0xC0);
    QColor fillColor = QColor(0, 128, 192);
};

// The widest line (the first of equal widths) and the height of "W" in the font, on a
// bitmap of the given resolution.
struct ArtMeasure {
    int widest = 0;
    int lineHeight = 0;
};
ArtMeasure measureArt(const QStringList& lines, const QFont& font, int dpi);

// Draws the lines in the mode onto a painter whose font is the settings' font.
void drawArt(QPainter& painter, const ArtSettings& settings, const QStringList& lines, int lineHeight);

struct ArtPicture {
    ArtFrame frame;
    QByteArray metafile;
    QImage preview; // transparent where nothing is drawn
    platform::Status status;
};

ArtPicture renderArt(const ArtSettings& settings, const ScreenMetrics& screen);
// The resolution the picture is drawn at: the screen's pixels per inch.
int artDpi(const ScreenMetrics& screen);

} // namespace art
