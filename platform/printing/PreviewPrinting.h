#pragma once
// Printing the pages of a preview as the preview shows them: its paper and
// orientation become the printer's page, each sheet carries the preview's pages per
// sheet with their header and footer, at the preview's places on the paper (the
// printer's unprintable border is not added). Copies the printing system cannot make
// itself are printed one after the other.

#include "ApplicationPrinter.h"
#include "HeaderFooter.h"
#include "Result.h"

#include <QDateTime>
#include <optional>

namespace platform {

class PagePreview;

struct PreviewPrint {
    int first = 1;
    int last = 0; // 0: the last page
    int copies = 1;
    bool monochrome = false;
    int pagesPerSheet = 1;
    std::optional<HeaderFooter> captions;
    QString title;
    QDateTime when = QDateTime::currentDateTime();
    int resolution = 600; // dots per inch the printer is set to
};

// Prints pages first..last of `preview`; a range outside the pages fails and prints
// nothing.
Status printPreviewPages(ApplicationPrinter& printer, const PagePreview& preview, const PreviewPrint& job);

// Sets what every job of the word processor's printer starts with: the resolution,
// the paper and orientation of a preview, copies and colour.
void preparePrinter(QPrinter& printer, QSizeF paperTwips, int resolution, int copies, bool monochrome);

} // namespace platform
