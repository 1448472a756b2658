#include "ListPrint.h"

#include <QFontMetrics>

namespace list_sorter {

platform::Status printLines(const QStringList& lines, platform::ApplicationPrinter& printer)
{
    if (const platform::Status started = printer.beginDoc(); !started)
        return started;
    QPainter& canvas = printer.canvas();
    const int pageHeight = printer.pageHeight();
    const QFontMetrics metrics(canvas.font(), canvas.device());
    int y = kPrintTop;
    for (const QString& line : lines) {
        const int height = metrics.height();
        // Continue on a further page rather than drawing below the printable area;
        // a page always takes at least one line, however tall.
        if (y + height > pageHeight && y > kPrintTop) {
            if (const platform::Status next = printer.newPage(); !next) {
                printer.abort();
                return next;
            }
            y = kPrintTop;
        }
        canvas.drawText(QPoint(kPrintLeft, y + metrics.ascent()), line);
        y += height;
    }
    return printer.endDoc();
}

} // namespace list_sorter
