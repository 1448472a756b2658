#include "PreviewPrinting.h"

#include "PagePreview.h"
#include "PaperSizes.h"
#include "PreviewSheets.h"

#include <QPainter>
#include <QPrinter>

namespace platform {

void preparePrinter(QPrinter& printer, QSizeF paperTwips, int resolution, int copies, bool monochrome)
{
    printer.setResolution(resolution);
    setPrinterPaper(printer, paperTwips);
    printer.setCopyCount(std::max(1, copies));
    printer.setColorMode(monochrome ? QPrinter::GrayScale : QPrinter::Color);
}

Status printPreviewPages(ApplicationPrinter& printer, const PagePreview& preview, const PreviewPrint& job)
{
    const int last = job.last == 0 ? preview.pageCount() : job.last;
    if (job.first < 1 || last > preview.pageCount() || job.first > last)
        return Status::failure(QStringLiteral("There are no such pages to print"));
    if (printer.printing())
        return Status::failure(QStringLiteral("Printing in progress"));

    QPrinter& device = printer.printer();
    preparePrinter(device, preview.paperSize(), job.resolution, job.copies, job.monochrome);
    // Copies the printing system does not make are printed here, one after the other.
    int runs = 1;
    if (job.copies > 1 && !device.supportsMultipleCopies()) {
        runs = job.copies;
        device.setCopyCount(1);
    }
    // The pages stand where the preview puts them on the paper.
    const bool fullPage = device.fullPage();
    device.setFullPage(true);
    printer.setTitle(job.title);

    Status status = printer.beginDoc();
    if (status) {
        QPainter& painter = printer.canvas();
        const double scale = job.resolution / 1440.0;
        const PageDecorations decorations{job.captions ? &*job.captions : nullptr, false, job.when};
        const int pps = std::max(1, job.pagesPerSheet);
        bool firstSheet = true;
        for (int run = 0; run < runs && status; ++run)
            for (int page = job.first; page <= last && status; page += pps) {
                if (!firstSheet)
                    status = printer.newPage();
                firstSheet = false;
                if (!status)
                    break;
                painter.save();
                painter.scale(scale, scale);
                renderSheet(painter, preview, page, pps, QRectF(QPointF(0, 0), preview.paperSize()), decorations,
                            last);
                painter.restore();
            }
        if (status)
            status = printer.endDoc();
        else
            printer.abort();
    }
    device.setFullPage(fullPage);
    return status;
}

} // namespace platform
