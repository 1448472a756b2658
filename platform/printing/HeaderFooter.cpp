#include "HeaderFooter.h"

#include "FormatSettings.h"
#include "PagePreview.h"

#include <QPainter>
#include <cmath>

namespace platform {
namespace {

constexpr double kTwipsPerPoint = 20.0;

void drawBand(QPainter& painter, const CaptionBand& band, const QRectF& rect, const CaptionValues& values)
{
    const struct {
        const QString& text;
        Qt::Alignment align;
    } captions[] = {
        {band.left, Qt::AlignLeft},
        {band.centre, Qt::AlignHCenter},
        {band.right, Qt::AlignRight},
    };
    for (const auto& caption : captions)
        if (!caption.text.isEmpty())
            painter.drawText(rect, int(caption.align | Qt::AlignVCenter | Qt::TextSingleLine),
                             expandCaption(caption.text, values));
}

} // namespace

QFont HeaderFooter::defaultFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(20 * 72.0 / 96);
    return font;
}

bool HeaderFooter::empty() const
{
    for (const CaptionBand* band : {&header, &footer})
        if (band->showLine || !band->left.isEmpty() || !band->centre.isEmpty() || !band->right.isEmpty())
            return false;
    return true;
}

QString expandCaption(const QString& caption, const CaptionValues& values)
{
    static const QString tokens[] = {QStringLiteral("{DATE}"), QStringLiteral("{TIME}"), QStringLiteral("{PAGE}"),
                                     QStringLiteral("{NUMPAGES}")};
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size();) {
        int found = -1;
        if (caption[i] == QLatin1Char('{'))
            for (int t = 0; t < 4 && found < 0; ++t)
                if (QStringView(caption).mid(i).startsWith(tokens[t]))
                    found = t;
        switch (found) {
        case 0:
            out += FormatSettings::formatDate(FormatSettings::shortDateFormat(), values.when.date());
            break;
        case 1:
            out += FormatSettings::formatTime(FormatSettings::longTimeFormat(), values.when.time());
            break;
        case 2:
            out += QString::number(values.page);
            break;
        case 3:
            out += QString::number(values.pageCount);
            break;
        default:
            out += caption[i++];
            continue;
        }
        i += tokens[found].size();
    }
    return out;
}

void drawHeaderFooter(QPainter& painter, const PagePreview& preview, const HeaderFooter& captions,
                      const CaptionValues& values)
{
    if (captions.empty())
        return;
    const QSizeF paper = preview.paperSize();
    const double left = preview.leftMargin();
    const double width = paper.width() - preview.leftMargin() - preview.rightMargin();
    const QRectF header(left, preview.topMargin(), width, preview.headerHeight());
    const QRectF footer(left, paper.height() - preview.bottomMargin() - preview.footerHeight(), width,
                        preview.footerHeight());
    painter.save();
    // One unit is a twip: the font is sized in twips so that it keeps its points.
    QFont font = captions.font;
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96;
    font.setPixelSize(std::max(1, int(std::lround(points * kTwipsPerPoint))));
    painter.setFont(font);
    painter.setPen(Qt::black);
    drawBand(painter, captions.header, header, values);
    drawBand(painter, captions.footer, footer, values);
    QPen line(captions.lineColour, 0, captions.lineStyle);
    painter.setPen(line);
    if (captions.header.showLine)
        painter.drawLine(header.bottomLeft(), header.bottomRight());
    if (captions.footer.showLine)
        painter.drawLine(footer.topLeft(), footer.topRight());
    painter.restore();
}

} // namespace platform
