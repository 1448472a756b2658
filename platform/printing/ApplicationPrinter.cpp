#include "ApplicationPrinter.h"

#include <QPrinterInfo>

namespace platform {

ApplicationPrinter& ApplicationPrinter::instance()
{
    static ApplicationPrinter printer;
    return printer;
}

ApplicationPrinter::ApplicationPrinter() = default;

bool ApplicationPrinter::systemPrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool ApplicationPrinter::available() const
{
    return !pdfPath_.isEmpty() || systemPrinterInstalled();
}

void ApplicationPrinter::ensurePrinter()
{
    if (printer_)
        return;
    if (!pdfPath_.isEmpty()) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setResolution(pdfResolution_);
        printer_->setOutputFileName(pdfPath_);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setFullPage(false);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    }
}

void ApplicationPrinter::setPdfOutput(const QString& path, int resolution)
{
    if (printing())
        return;
    const QPageLayout::Orientation keep = printer_ ? printer_->pageLayout().orientation() : QPageLayout::Portrait;
    pdfPath_ = path;
    pdfResolution_ = resolution;
    printer_.reset();
    ensurePrinter();
    printer_->setPageOrientation(keep);
}

QPrinter& ApplicationPrinter::printer()
{
    ensurePrinter();
    return *printer_;
}

QPageLayout::Orientation ApplicationPrinter::orientation() const
{
    return printer_ ? printer_->pageLayout().orientation() : QPageLayout::Portrait;
}

void ApplicationPrinter::setOrientation(QPageLayout::Orientation orientation)
{
    printer().setPageOrientation(orientation);
}

Status ApplicationPrinter::beginDoc()
{
    if (printing())
        return Status::failure(QStringLiteral("Printing in progress"));
    if (!available())
        return Status::failure(QStringLiteral("There is no default printer currently selected"));
    ensurePrinter();
    printer_->setDocName(title_);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        return Status::failure(QStringLiteral("Printer is not ready"));
    }
    return Status::success();
}

QPainter& ApplicationPrinter::canvas()
{
    Q_ASSERT(painter_);
    return *painter_;
}

Status ApplicationPrinter::newPage()
{
    if (!printing())
        return Status::failure(QStringLiteral("Printer is not printing"));
    if (!printer_->newPage())
        return Status::failure(QStringLiteral("Printer error"));
    return Status::success();
}

Status ApplicationPrinter::endDoc()
{
    if (!printing())
        return Status::failure(QStringLiteral("Printer is not printing"));
    const bool ok = painter_->end();
    painter_.reset();
    return ok ? Status::success() : Status::failure(QStringLiteral("Printer error"));
}

void ApplicationPrinter::abort()
{
    if (!printing())
        return;
    printer_->abort();
    painter_->end();
    painter_.reset();
}

int ApplicationPrinter::pageWidth()
{
    ensurePrinter();
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).width();
}

int ApplicationPrinter::pageHeight()
{
    ensurePrinter();
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
}

int ApplicationPrinter::resolution()
{
    ensurePrinter();
    return printer_->resolution();
}

} // namespace platform
