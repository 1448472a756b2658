#include "DocumentPrint.h"

#include "PageInfo.h"
#include "platform/printing/PagePreview.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace DocumentPrint {
namespace {

// 600 dots per inch taken as 24 pixels a millimetre, as the text print counts them.
constexpr int kPixelsPerMm = 24;

// Less `less` millimetres, rounded halves to even; below 3 becomes 10.
int insetMm(double margin, double less)
{
    const int inset = int(std::nearbyint(margin - less));
    return inset < 3 ? 10 : inset;
}

// A left margin of "exactly" 3 mm, as a preview holds it in twips.
bool isThreeMm(double mm)
{
    return std::abs(mm - 3) < 1e-6;
}

// A rectangle by its four edges; right and bottom are past the last pixel.
QRect fromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

std::optional<int> plainNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toInt();
}

} // namespace

Route printRoute(bool thumbnailsVisible, int selectionLength, bool fromToolButton)
{
    return thumbnailsVisible && selectionLength == 0 && fromToolButton ? Route::Thumbnails : Route::Dialog;
}

MarginsMm marginsOf(const platform::PagePreview& preview)
{
    return {preview.leftMargin() / kTwipsPerMm, preview.topMargin() / kTwipsPerMm, preview.rightMargin() / kTwipsPerMm,
            preview.bottomMargin() / kTwipsPerMm};
}

QRect printPageRect(const MarginsMm& margins, QSize pagePixels)
{
    const int l = insetMm(margins.left, 3), t = insetMm(margins.top, 5);
    const int r = insetMm(margins.right, 3), b = insetMm(margins.bottom, 3);
    return fromEdges(l * kPixelsPerMm, t * kPixelsPerMm, pagePixels.width() - r * kPixelsPerMm,
                     pagePixels.height() - b * kPixelsPerMm);
}

QRect pixelsToTwips(const QRect& pixels, int resolution)
{
    const auto twips = [resolution](int v) { return int(qint64(v) * 1440 / resolution); };
    return fromEdges(twips(pixels.left()), twips(pixels.top()), twips(pixels.left() + pixels.width()),
                     twips(pixels.top() + pixels.height()));
}

platform::Status printText(platform::PageLayout& layout, int first, int last, const QRect& rectTwips,
                           const QRect& pageTwips, platform::ApplicationPrinter& printer)
{
    if (rectTwips.width() <= 0 || rectTwips.height() <= 0)
        return platform::Status::failure(QStringLiteral("The page margins leave no room for text. Make the margins smaller."));
    platform::Status status = printer.beginDoc();
    if (!status)
        return status;
    for (int start = first;;) {
        const int next = layout.formatRange(start, last, rectTwips, pageTwips, &printer.canvas());
        if (next >= last)
            break;
        if (!(status = printer.newPage()))
            break;
        start = std::max(next, start + 1);
    }
    if (!status) {
        printer.abort();
        return status;
    }
    return printer.endDoc();
}

std::unique_ptr<QTextDocument> selectionDocument(const QTextCursor& selection)
{
    // A clone keeps the formats and the pictures; what is outside the selection goes.
    std::unique_ptr<QTextDocument> document(selection.document()->clone());
    QTextCursor cut(document.get());
    cut.setPosition(selection.selectionEnd());
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cut.setPosition(0);
    cut.setPosition(selection.selectionStart(), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    return document;
}

QString previewTitle(const QString& shortFileName)
{
    if (shortFileName == QLatin1String("Untitled"))
        return QStringLiteral("New Document");
    const qsizetype dot = shortFileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? shortFileName : shortFileName.left(dot);
}

std::optional<PageRange> parsePageRange(const QString& answer, int pageCount)
{
    const qsizetype dash = answer.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return std::nullopt;
    PageRange range;
    range.fromText = answer.left(dash);
    range.toText = answer.mid(dash + 1);
    const std::optional<int> from = plainNumber(range.fromText);
    const std::optional<int> to = plainNumber(range.toText);
    if (!from || !to || *from < 1 || *from > *to || *to > pageCount)
        return std::nullopt;
    range.from = *from;
    range.to = *to;
    return range;
}

void applyMargins(platform::PagePreview& preview, const MarginSet& margins)
{
    preview.beginUpdate();
    preview.setMargins(margins.left * kTwipsPerMm, margins.top * kTwipsPerMm, margins.right * kTwipsPerMm,
                       margins.bottom * kTwipsPerMm);
    preview.setHeaderHeight(margins.header * kTwipsPerMm);
    preview.setFooterHeight(margins.footer * kTwipsPerMm);
    preview.endUpdate();
}

MarginChange paperMarginChange(bool envelope, double leftMarginMm)
{
    if (envelope)
        return leftMarginMm > 3 && !isThreeMm(leftMarginMm) ? MarginChange::Envelope : MarginChange::None;
    return isThreeMm(leftMarginMm) ? MarginChange::Options : MarginChange::None;
}

MarginChange previewMarginChange(double documentLeftMm, double previewLeftMm)
{
    if (isThreeMm(documentLeftMm))
        return MarginChange::Envelope;
    return std::abs(previewLeftMm - documentLeftMm) > 1e-6 ? MarginChange::Options : MarginChange::None;
}

QString marginsRefusal(QSizeF paperTwips, const MarginSet& margins)
{
    platform::PagePreview preview;
    preview.setPaperSize(paperTwips);
    applyMargins(preview, margins);
    const QSizeF content = PageInfo::rebuildContentSize(preview);
    const QRect rect = PageInfo::layoutRect(content.width(), content.height());
    if (rect.width() > 0 && rect.height() > 0)
        return QString();
    return QStringLiteral("The margins leave no room for text on this paper. Make them smaller.");
}

std::optional<PrintQuality> qualityAfterChoice(int item, std::optional<PrintQuality> current)
{
    if (item < 0 || item >= kDefaultQualityItem)
        return current;
    return PrintQuality(item);
}

std::optional<PrintQuality> qualityAfterPageChange(int item, std::optional<PrintQuality> current)
{
    if (item == kDefaultQualityItem)
        return PrintQuality::Draft;
    return qualityAfterChoice(item, current);
}

QString qualityName(std::optional<PrintQuality> quality)
{
    if (!quality)
        return QStringLiteral("Default");
    switch (*quality) {
    case PrintQuality::High:
        return QStringLiteral("High");
    case PrintQuality::Medium:
        return QStringLiteral("Standard");
    case PrintQuality::Draft:
        return QStringLiteral("Draft");
    case PrintQuality::Low:
        return QStringLiteral("Low");
    }
    return QString();
}

} // namespace DocumentPrint
