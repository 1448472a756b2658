#pragma once
// Printing a document window's text, apart from any window: which way the print
// command goes, the page rectangle of the text print (printer pixels at 600 dots per
// inch from the preview's margins), the print loop over a snapshot, the page-range
// answer of the preview's "Range" button, the titles, the margins the paper commands
// and the preview command choose, the check that margins leave room for text, and
// the print-quality choices (kept and shown; Qt has no way to send them to a printer).

#include "PageLayout.h"
#include "Result.h"
#include "platform/printing/ApplicationPrinter.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class QTextCursor;
class QTextDocument;

namespace platform {
class PagePreview;
}

namespace DocumentPrint {

inline constexpr int kPrinterDpi = 600;
inline constexpr double kTwipsPerMm = 1440 / 25.4;

// --- the print command ---
enum class Route { Thumbnails, Dialog };
// Through the print thumbnails only from the tool button, with the thumbnails shown
// and nothing selected; every other way opens the print dialog.
Route printRoute(bool thumbnailsVisible, int selectionLength, bool fromToolButton);

struct MarginsMm {
    double left = 0, top = 0, right = 0, bottom = 0;
};
MarginsMm marginsOf(const platform::PagePreview& preview);

// The text print's rectangle in printer pixels (600 dpi) on a page of `pagePixels`:
// each margin less 3 mm (the top less 5), rounded halves to even, and 10 where that is
// below 3; then 24 pixels a millimetre in from each edge. Right and bottom are the
// edges past the last pixel (width = right - left).
QRect printPageRect(const MarginsMm& margins, QSize pagePixels);
// Printer pixels to twips, truncating each edge.
QRect pixelsToTwips(const QRect& pixels, int resolution = kPrinterDpi);

// One print job of `layout`'s characters first..last, a printer page for each page of
// text laid into `rectTwips` (relative to the printable area); `pageTwips` is the
// whole page. The job is ended on every path once begun.
platform::Status printText(platform::PageLayout& layout, int first, int last, const QRect& rectTwips,
                           const QRect& pageTwips, platform::ApplicationPrinter& printer);

// A document of the selected text alone, formats and all (what a selection print lays
// out, from its first character).
std::unique_ptr<QTextDocument> selectionDocument(const QTextCursor& selection);

// --- titles ---
// The preview's title: "New Document" for "Untitled", else the name up to its first ".".
QString previewTitle(const QString& shortFileName);

// --- the preview's page range ---
struct PageRange {
    int from = 0, to = 0;
    QString fromText, toText; // as typed, for the messages
};
// "From-To", split at the first "-"; both plain decimal numbers (blanks around them
// allowed), 1 <= From <= To <= pageCount. Empty when the answer is not such a range.
std::optional<PageRange> parsePageRange(const QString& answer, int pageCount);

// --- margins ---
struct MarginSet {
    int left = 0, top = 0, right = 0, bottom = 0; // millimetres
    int header = 10, footer = 10;
};
inline constexpr MarginSet kEnvelopeMargins{3, 3, 3, 3, 3, 3};
void applyMargins(platform::PagePreview& preview, const MarginSet& margins);

// What a paper choice does to the margins: a sheet brings back the options margins
// when the left margin is exactly 3 mm (an envelope's), an envelope sets its own when
// the left margin is above 3 mm.
enum class MarginChange { None, Options, Envelope };
MarginChange paperMarginChange(bool envelope, double leftMarginMm);
// Which margins the preview command gives the preview window: the envelope's when the
// document's left margin is 3 mm, the options margins when the preview's left margin
// differs from the document's, else the preview keeps its own.
MarginChange previewMarginChange(double documentLeftMm, double previewLeftMm);

// Empty when the margins leave the text room on `paperTwips`; else the message.
QString marginsRefusal(QSizeF paperTwips, const MarginSet& margins);

// --- print quality ---
enum class PrintQuality { High, Medium, Draft, Low };
// The quality box's items: "High", "Standard", "Draft", "Low", "Default".
inline constexpr int kDefaultQualityItem = 4;
// After the quality box or the printer changes (index -1: no item): "Default" and no
// item leave the quality as it was.
std::optional<PrintQuality> qualityAfterChoice(int item, std::optional<PrintQuality> current);
// After the orientation changes or a print: "Default" gives draft.
std::optional<PrintQuality> qualityAfterPageChange(int item, std::optional<PrintQuality> current);
QString qualityName(std::optional<PrintQuality> quality);

} // namespace DocumentPrint
