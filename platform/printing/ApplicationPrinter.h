#pragma once
// The application printer every program prints through: a document of pages drawn
// with one painter, in the printer's own pixels. It prints to the system's default
// printer, or to a PDF file when one is set (tests, and machines with no printer).
// It guards against re-entry: beginDoc() while a document is open fails.

#include "Result.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <memory>

namespace platform {

class ApplicationPrinter {
public:
    static ApplicationPrinter& instance();

    // A system printer is installed, or PDF output is set.
    bool available() const;
    static bool systemPrinterInstalled();

    // Print into this PDF file instead of a printer; empty goes back to the printer.
    void setPdfOutput(const QString& path, int resolution = 600);
    QString pdfOutput() const { return pdfPath_; }

    QPrinter& printer();

    QPageLayout::Orientation orientation() const;
    void setOrientation(QPageLayout::Orientation orientation);
    void setTitle(const QString& title) { title_ = title; }

    Status beginDoc();
    bool printing() const { return painter_ != nullptr; }
    QPainter& canvas(); // valid between beginDoc and endDoc
    Status newPage();
    Status endDoc();
    void abort();

    // Printable page in device pixels, and the device's resolution.
    int pageWidth();
    int pageHeight();
    int resolution();

private:
    ApplicationPrinter();
    void ensurePrinter();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString pdfPath_;
    int pdfResolution_ = 600;
    QString title_;
};

} // namespace platform
