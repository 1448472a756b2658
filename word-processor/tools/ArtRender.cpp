#include "ArtRender.h"

#include "EmfDevice.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace art {
namespace {

constexpr int RightMargin = 15;
constexpr int TextLeft = 5;
constexpr int ShadowLeft = 7;
constexpr int ShadowDrop = 2;
// A preview past this is not drawn; the picture counts as failed.
constexpr qint64 MaxPreviewPixels = qint64(64) * 1000 * 1000;

// a * b / c rounded to the nearest, as the platform's MulDiv does for positives.
int mulDiv(qint64 a, qint64 b, qint64 c)
{
    if (c == 0)
        return 0;
    return int((2 * a * b + c) / (2 * c));
}

void setDpi(QImage& image, int dpi)
{
    const int perMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
}

QPainterPath linePath(const QFont& font, int ascent, int y, const QString& line)
{
    QPainterPath path;
    path.addText(QPointF(TextLeft, y + ascent), font, line);
    return path;
}

// The line through a 50 per cent chequer of the brush colour, as pixels: a metafile
// brush holds no such pattern, a bitmap does.
void drawGrayString(QPainter& painter, const QPainterPath& path, const QColor& color)
{
    const QRect box = path.boundingRect().toAlignedRect();
    if (box.isEmpty())
        return;
    QImage chequer(box.size(), QImage::Format_ARGB32_Premultiplied);
    chequer.fill(Qt::transparent);
    {
        QPainter p(&chequer);
        p.translate(-box.topLeft());
        p.setBrushOrigin(0, 0);
        p.fillPath(path, QBrush(color, Qt::Dense4Pattern));
    }
    painter.drawImage(box.topLeft(), chequer);
}

} // namespace

ScreenMetrics screenMetrics(const QScreen* screen)
{
    ScreenMetrics m;
    if (!screen)
        return m;
    m.widthPixels = screen->geometry().width();
    m.heightPixels = screen->geometry().height();
    m.widthMillimetres = int(std::lround(screen->physicalSize().width()));
    m.heightMillimetres = int(std::lround(screen->physicalSize().height()));
    return m;
}

int horizontalFactor(const ScreenMetrics& screen)
{
    return screen.widthPixels > 0 ? screen.widthMillimetres * 100 / screen.widthPixels : 0;
}

int verticalFactor(const ScreenMetrics& screen)
{
    return screen.heightPixels > 0 ? screen.heightMillimetres * 100 / screen.heightPixels : 0;
}

ArtFrame artFrame(int widestLine, int lineCount, int lineHeight, const ScreenMetrics& screen)
{
    ArtFrame f;
    f.logical = QSize(widestLine + RightMargin, lineCount * (lineHeight + 1));
    // The Part's order: the truncated factor first, then the size; see the header.
    f.frame = QSize(f.logical.width() * horizontalFactor(screen), f.logical.height() * verticalFactor(screen));
    f.picture = QSize(mulDiv(f.frame.width(), screen.widthPixels, qint64(screen.widthMillimetres) * 100),
                      mulDiv(f.frame.height(), screen.heightPixels, qint64(screen.heightMillimetres) * 100));
    return f;
}

int artDpi(const ScreenMetrics& screen)
{
    if (screen.widthMillimetres <= 0)
        return 96;
    return std::max(1, int(std::lround(screen.widthPixels * 25.4 / screen.widthMillimetres)));
}

QSize pictureLoss(const ArtFrame& frame) { return frame.logical - frame.picture; }

QStringList artLines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

int lineTop(int index, int lineHeight) { return index * (lineHeight - 1); }

Qt::PenStyle penStyleNamed(const QString& name)
{
    if (name == QLatin1String("Dash"))
        return Qt::DashLine;
    if (name == QLatin1String("Dot"))
        return Qt::DotLine;
    if (name == QLatin1String("DashDot"))
        return Qt::DashDotLine;
    if (name == QLatin1String("Clear"))
        return Qt::NoPen;
    return Qt::SolidLine;
}

Qt::BrushStyle fillStyleNamed(const QString& name)
{
    struct Name { const char* text; Qt::BrushStyle style; };
    static const Name names[] = {
        {"Solid", Qt::SolidPattern},         {"Cross", Qt::CrossPattern},
        {"Diagonal Cross", Qt::DiagCrossPattern}, {"Back Diagonal", Qt::BDiagPattern},
        {"Horizontal", Qt::HorPattern},      {"Forward Diagonal", Qt::FDiagPattern},
        {"Vertical", Qt::VerPattern},        {"Clear", Qt::NoBrush},
    };
    for (const Name& n : names)
        if (name == QLatin1String(n.text))
            return n.style;
    return Qt::SolidPattern;
}

ArtMeasure measureArt(const QStringList& lines, const QFont& font, int dpi)
{
    QImage scratch(1, 1, QImage::Format_RGB888);
    setDpi(scratch, dpi);
    const QFontMetrics metrics(font, &scratch);
    ArtMeasure m;
    // The height of "W" is the font's cell height, the same for every text.
    m.lineHeight = metrics.height();
    m.widest = lines.isEmpty() ? 0 : metrics.horizontalAdvance(lines.first());
    for (qsizetype i = 1; i < lines.size(); ++i)
        m.widest = std::max(m.widest, metrics.horizontalAdvance(lines[i]));
    return m;
}

void drawArt(QPainter& painter, const ArtSettings& settings, const QStringList& lines, int lineHeight)
{
    painter.setFont(settings.font);
    painter.setBackgroundMode(Qt::TransparentMode);
    const int ascent = QFontMetrics(settings.font, painter.device()).ascent();
    QPen pen(settings.penColor, settings.penWidth, penStyleNamed(settings.penStyle));
    painter.setBrush(Qt::NoBrush);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int y = lineTop(int(i), lineHeight);
        const QString& line = lines[i];
        switch (settings.mode) {
        case ArtMode::GrayString: {
            const QPainterPath path = linePath(settings.font, ascent, y, line);
            painter.strokePath(path, pen);
            drawGrayString(painter, path, settings.fillColor);
            break;
        }
        case ArtMode::StrokeFill: {
            const QPainterPath path = linePath(settings.font, ascent, y, line);
            painter.setPen(pen);
            painter.setBrush(QBrush(settings.fillColor, fillStyleNamed(settings.fillStyle)));
            painter.drawPath(path);
            break;
        }
        case ArtMode::Embossed:
            painter.setPen(settings.fillColor);
            painter.drawText(QPointF(ShadowLeft, y + ShadowDrop + ascent), line);
            painter.setPen(settings.penColor);
            painter.drawText(QPointF(TextLeft, y + ascent), line);
            break;
        }
    }
}

ArtPicture renderArt(const ArtSettings& settings, const ScreenMetrics& screen)
{
    const int dpi = artDpi(screen);
    const QStringList lines = artLines(settings.text);
    const ArtMeasure measure = measureArt(lines, settings.font, dpi);
    ArtPicture picture;
    picture.frame = artFrame(measure.widest, int(lines.size()), measure.lineHeight, screen);
    const QSize size = picture.frame.picture.expandedTo(QSize(1, 1));
    if (qint64(size.width()) * size.height() <= MaxPreviewPixels)
        picture.preview = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (picture.preview.isNull()) {
        picture.status = platform::Status::failure(
            QStringLiteral("The picture is too large: %1 by %2 pixels").arg(size.width()).arg(size.height()));
        return picture;
    }
    setDpi(picture.preview, dpi);
    picture.preview.fill(Qt::transparent);
    {
        QPainter painter(&picture.preview);
        drawArt(painter, settings, lines, measure.lineHeight);
    }

    platform::EmfDevice emf(size, {dpi, QStringLiteral("Scrivora character art"), QStringLiteral("Tavrel Office Software.")});
    {
        QPainter painter(&emf);
        if (painter.isActive())
            drawArt(painter, settings, lines, measure.lineHeight);
        else
            picture.status = platform::Status::failure(QStringLiteral("Cannot draw the picture"));
    }
    picture.metafile = emf.data();
    return picture;
}

} // namespace art
