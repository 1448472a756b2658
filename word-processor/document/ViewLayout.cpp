#include "ViewLayout.h"

#include "platform/core/IniFile.h"
#include "platform/core/ProgramFolder.h"

#include <QFontMetrics>
#include <QPainter>

namespace ViewLayout {

RulerGeometry rulerGeometry(RulerSide side, int w)
{
    if (side == RulerSide::Left)
        return {w, w - 5, w - 8, w - 12, w - 15, w - 33, w - 41};
    return {0, 5, 8, 12, 15, 14, 19};
}

QList<RulerMark> rulerMarks(RulerSide side, int width, int height,
                            const std::function<QSize(const QString&, bool)>& textSize)
{
    const RulerGeometry g = rulerGeometry(side, width);
    QList<RulerMark> marks;
    for (int y = 1; y <= height; ++y) {
        RulerMark mark;
        mark.y = y;
        mark.from = g.start;
        mark.to = g.start;
        if (y % 2 == 0)
            mark.to = g.end2;
        if (y % 100 == 0) {
            mark.to = g.end100;
            mark.labelled = true;
            mark.bold = true;
            mark.textAt = QPoint(g.text100, y - textSize(QString::number(y), true).height() / 2);
        } else if (y % 50 == 0) {
            mark.to = g.end50;
            mark.labelled = true;
            // The 50-marks are set off by half the text's width, not its height.
            mark.textAt = QPoint(g.text50, y - textSize(QString::number(y), false).width() / 2);
        } else if (y % 10 == 0) {
            mark.to = g.end10;
        }
        if (mark.to != mark.from)
            marks.append(mark);
    }
    return marks;
}

QImage renderRuler(RulerSide side, int width, int height, const QColor& colour, const QFont& font)
{
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont regular = font;
    regular.setBold(false);
    regular.setItalic(false);
    QFont bold = regular;
    bold.setBold(true);
    const QFontMetrics regularMetrics(regular);
    const QFontMetrics boldMetrics(bold);
    const auto measure = [&](const QString& text, bool isBold) {
        const QFontMetrics& m = isBold ? boldMetrics : regularMetrics;
        return QSize(m.horizontalAdvance(text), m.height());
    };
    QPainter painter(&image);
    painter.setPen(colour);
    for (const RulerMark& mark : rulerMarks(side, width, height, measure)) {
        // A line from the start to the end, the end pixel not included.
        const int step = mark.to > mark.from ? 1 : -1;
        painter.drawLine(mark.from, mark.y, mark.to - step, mark.y);
        if (mark.labelled) {
            painter.setFont(mark.bold ? bold : regular);
            const QFontMetrics& m = mark.bold ? boldMetrics : regularMetrics;
            painter.drawText(mark.textAt.x(), mark.textAt.y() + m.ascent(), QString::number(mark.y));
        }
    }
    return image;
}

bool splitterAccepts(int newWidth, int bandWidth)
{
    return newWidth > 200 && newWidth < bandWidth / 2;
}

bool leftPanelFollows(int rightWidth, int bandWidth)
{
    return rightWidth >= 200 && rightWidth < bandWidth / 3;
}

platform::Status writeSettings(const QList<std::pair<SettingKey, bool>>& values)
{
    platform::IniFile ini(platform::ProgramFolder::file(QStringLiteral("Halvorn.ini")));
    for (const auto& [key, value] : values)
        if (platform::Status written = ini.writeBool(key.section, key.key, value); !written)
            return written;
    return platform::Status::success();
}

} // namespace ViewLayout
