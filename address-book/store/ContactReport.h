#pragma once
// The report of contacts: A4 portrait, 10 mm margins, one detail band of 134.1 mm per
// contact (two to a page), captions and values, the notes and the photo. Drawn in
// millimetres onto any device, so the preview and the printer share one layout.
// Printing itself is the report form's (PrintReport).

#include "ContactStore.h"
#include "Result.h"

#include <QImage>
#include <QPainter>
#include <vector>

namespace address_book {

constexpr double kReportMarginMm = 10.0;
constexpr double kReportBandHeightMm = 134.1;
constexpr double kReportBandWidthMm = 190.0;
constexpr int kReportBandsPerPage = 2;

// At least one page: the report is produced for an empty view too.
int reportPageCount(size_t records);

// One band with its top left corner at the painter's origin; `pixelsPerMm` of the device.
void paintReportBand(QPainter& painter, const ContactRecord& record, double pixelsPerMm);

// The bands of one page, relative to the page's printable area (inside the margins).
void paintReportPage(QPainter& painter, const std::vector<ContactRecord>& records, int page, double pixelsPerMm);

// A whole A4 page, margins included, for the preview.
QImage renderReportPage(const std::vector<ContactRecord>& records, int page, int dotsPerInch);

} // namespace address_book
