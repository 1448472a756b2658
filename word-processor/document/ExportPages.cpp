#include "ExportPages.h"

#include "Bmp2Tiff.h"
#include "PngUnit.h"
#include "tnpdf2.h"

#include "platform/graphics/BmpWriter.h"
#include "platform/graphics/EmfDevice.h"
#include "platform/graphics/GifWriter.h"
#include "platform/graphics/JpegWriter.h"

#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QTextDocument>
#include <cmath>
#include <limits>
#include <new>

#include <sys/mman.h>

namespace ExportPages {
namespace {

const QString kProducer = QStringLiteral("Tavrel(R) Office - www.tavrel.example");
const QString kCreator = QStringLiteral("Tavrel Scrivora Portable 1.2 by Tavrel Software");
const QString kCreatorCredit = QStringLiteral("Tavrel Scrivora Portable 1.2 - Tavrel Software");

const QList<ExportCommand>& commands()
{
    static const QList<ExportCommand> table{
        {ExportKind::Pdf, QStringLiteral("Export Document As PDF"), QStringLiteral(" - PDF"), QStringLiteral(".pdf")},
        {ExportKind::PdfText, QStringLiteral("Export Document As PDF (Text Only)"), QStringLiteral(" - PDF"),
         QStringLiteral(".pdf")},
        {ExportKind::Bitmap, QStringLiteral("Export Document As Windows Bitmap"), QStringLiteral(" - BMP"),
         QStringLiteral(".bmp")},
        {ExportKind::Metafile, QStringLiteral("Export Document As Windows Enhanced Metafile"), QStringLiteral(" - EMF"),
         QStringLiteral(".emf")},
        {ExportKind::Png, QStringLiteral("Export Document As Portable Network Graphic"), QStringLiteral(" - PNG"),
         QStringLiteral(".png")},
        {ExportKind::Jpeg, QStringLiteral("Export Document As JPEG Image File"), QStringLiteral(" - JPG"),
         QStringLiteral(".jpg")},
        {ExportKind::Tiff, QStringLiteral("Export Document As Tagged Information File Format"), QStringLiteral(" - TIFF"),
         QStringLiteral(".tiff")},
        {ExportKind::Gif, QStringLiteral("Export Document As Graphics Interchange Format - Animated"),
         QStringLiteral(" - GIFA"), QStringLiteral(".gif")},
        {ExportKind::Presentation, QStringLiteral("Export Document As Tavrel Presentation File Format - Animated"),
         QStringLiteral(" - QZP"), QStringLiteral(".qzp")},
    };
    return table;
}

// The writer with the page size and the information texts of both PDF exports.
void preparePdf(TPrintPDF1& pdf, const QString& path, const QString& author, const QString& subject)
{
    pdf.PageWidth = 596;
    pdf.PageHeight = 842;
    pdf.Compress = true;
    pdf.Producer = kProducer;
    pdf.Author = author;
    pdf.Creator = kCreator;
    pdf.Keywords = QStringLiteral("RTF Export to PDF");
    pdf.Subject = subject;
    pdf.TITLE = QFileInfo(path).fileName();
    pdf.FileName = path;
}

ExportReport failed(int pages, const QString& error) { return {ExportOutcome::Failed, pages, error}; }

// Page-sized pixels straight from the system. They come and go with every page, some
// freed on the PDF writer's threads; from the allocator's heap they fragmented it
// around the layout's own small allocations, and an export's memory grew with its
// page count.
QImage mappedImage(QSize size, QImage::Format format)
{
    const qsizetype rowBytes = (qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    const size_t bytes = size_t(rowBytes) * size_t(std::max(size.height(), 0));
    if (size.isEmpty() || rowBytes > std::numeric_limits<int>::max())
        return QImage();
    void* pixels = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED)
        return QImage();
    struct Mapping {
        void* pixels;
        size_t bytes;
    };
    auto* mapping = new Mapping{pixels, bytes};
    return QImage(
        static_cast<uchar*>(pixels), size.width(), size.height(), rowBytes, format,
        [](void* info) {
            auto* m = static_cast<Mapping*>(info);
            ::munmap(m->pixels, m->bytes);
            delete m;
        },
        mapping);
}

// Renders one page of the document into `device` with the export rectangle.
int renderPage(ExportDocument& document, int first, const QRect& rect, QPaintDevice& device)
{
    QPainter painter(&device);
    return document.formatRange(first, rect, &painter);
}

platform::Status writePageFile(ExportKind kind, ExportDocument& document, int first, int& next, const QRect& rect,
                               const QString& file, ScreenResolution screen)
{
    if (kind == ExportKind::Metafile) {
        platform::EmfDevice emf(kPageBitmap, {screen.dpiX, kCreatorCredit, QStringLiteral("Tavrel Office - Lustral 1.2")});
        next = renderPage(document, first, rect, emf);
        return emf.save(file);
    }
    QImage bitmap = makePageBitmap(kPageBitmap, screen);
    if (bitmap.isNull())
        return platform::Status::failure(QStringLiteral("Out of memory for the page bitmap."));
    next = renderPage(document, first, rect, bitmap);
    switch (kind) {
    case ExportKind::Bitmap: return platform::saveBmp32(file, bitmap);
    case ExportKind::Png: return SaveBitmapAsPng(file, bitmap, kPngTransparentColour);
    case ExportKind::Jpeg: return platform::saveJpeg(file, bitmap.convertToFormat(QImage::Format_RGB888), 100);
    case ExportKind::Tiff: return SaveBitmapAsTiff(file, bitmap);
    default: return platform::Status::failure(QStringLiteral("This export writes no page files."));
    }
}

} // namespace

const QString kTypeChangeWarning =
    QStringLiteral("This option is not available, please close the Export Dialog box and\nselect a new file format "
                   "from the main menu to export your document to.");

const ExportCommand& exportCommand(ExportKind kind) { return commands()[int(kind) - 1]; }

QList<platform::FileFilter> exportFilters()
{
    return {
        {QStringLiteral("Portable Document Format (*.pdf)"), QStringLiteral("*.pdf")},
        {QStringLiteral("Portable Document Format - Text Only (*.pdf)"), QStringLiteral("*.pdf")},
        {QStringLiteral("Windows Bitmap (*.bmp)"), QStringLiteral("*.bmp")},
        {QStringLiteral("Windows Enhanced Metafile (*.emf)"), QStringLiteral("*.emf")},
        {QStringLiteral("Portable Network Graphic (*.png)"), QStringLiteral("*.png")},
        {QStringLiteral("JPEG File (*.jpg)"), QStringLiteral("*.jpg")},
        {QStringLiteral("Tagged Information File Format (*.tiff)"), QStringLiteral("*.tiff")},
        {QStringLiteral("Graphics Interchange Format (*.gif)"), QStringLiteral("*.gif")},
        {QStringLiteral("Tavrel Presentation File Format (*.qzp)"), QStringLiteral("*.qzp")},
    };
}

QString proposedBase(const QString& documentFileName)
{
    if (documentFileName == QStringLiteral("Untitled"))
        return documentFileName;
    return exportStem(documentFileName);
}

QString exportStem(const QString& chosenPath)
{
    const qsizetype slash = std::max(chosenPath.lastIndexOf(QLatin1Char('/')), chosenPath.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = chosenPath.lastIndexOf(QLatin1Char('.'));
    // A dot that begins the file name is no extension's.
    if (dot <= slash + 1)
        return chosenPath;
    return chosenPath.left(dot);
}

QString pageFileName(const QString& stem, int page, ExportKind kind)
{
    return stem + QStringLiteral(" - Page ") + QString::number(page) + exportCommand(kind).extension;
}

platform::FileDialogRequest exportDialogRequest(ExportKind kind, const QString& documentFileName, const QString& folder)
{
    const ExportCommand& command = exportCommand(kind);
    platform::FileDialogRequest request;
    request.title = command.title;
    request.filters = exportFilters();
    request.filterIndex = int(kind);
    request.initialFolder = folder;
    // The plain-text PDF proposes the whole name, extension included.
    request.fileName =
        (kind == ExportKind::PdfText ? documentFileName : proposedBase(documentFileName)) + command.suffix;
    request.defaultExtension = command.extension.mid(1);
    request.overwritePrompt = true;
    return request;
}

QRect exportRect(ExportArea area, ScreenResolution screen, QSize bitmap)
{
    const int dx = std::max(screen.dpiX, 1), dy = std::max(screen.dpiY, 1);
    int right = 0, bottom = 0;
    switch (area) {
    case ExportArea::Image: right = 969120 / dx; bottom = 1339200 / dy; break;
    case ExportArea::FullPdf: right = 997920 / dx; bottom = 1368000 / dy; break;
    case ExportArea::Presentation:
        right = (bitmap.width() - 20) * 1440 / dx;
        bottom = (bitmap.height() - 20) * 1440 / dy;
        break;
    }
    const int left = 28800 / dx, top = 28800 / dy;
    return QRect(left, top, right - left, bottom - top);
}

int progressPercent(int last, int length)
{
    if (length <= 0)
        return 100;
    return int(std::trunc(double(std::min(last, length)) / length * 100));
}

QImage makePageBitmap(QSize size, ScreenResolution screen)
{
    QImage bitmap = mappedImage(size, QImage::Format_RGB32);
    if (bitmap.isNull())
        return bitmap;
    bitmap.setDotsPerMeterX(qRound(screen.dpiX / 0.0254));
    bitmap.setDotsPerMeterY(qRound(screen.dpiY / 0.0254));
    bitmap.fill(Qt::white);
    return bitmap;
}

void SwapRedBlue(QImage& bitmap)
{
    if (bitmap.isNull())
        return;
    if (bitmap.format() == QImage::Format_RGB32 || bitmap.format() == QImage::Format_ARGB32) {
        // Red, green, blue bytes are the swapped blue, green, red bitmap: one pass
        // writes them, into pixels of the same kind as the page's.
        QImage swapped = mappedImage(bitmap.size(), QImage::Format_BGR888);
        if (swapped.isNull())
            throw std::bad_alloc();
        const int width = bitmap.width(), height = bitmap.height();
        const qsizetype fromLine = bitmap.bytesPerLine(), toLine = swapped.bytesPerLine();
        const uchar* fromRow = bitmap.constBits();
        uchar* toRow = swapped.bits();
        for (int y = 0; y < height; ++y, fromRow += fromLine, toRow += toLine) {
            const QRgb* from = reinterpret_cast<const QRgb*>(fromRow);
            uchar* to = toRow;
            for (int x = 0; x < width; ++x, to += 3) {
                const QRgb pixel = from[x];
                to[0] = uchar(pixel >> 16);
                to[1] = uchar(pixel >> 8);
                to[2] = uchar(pixel);
            }
        }
        swapped.setDotsPerMeterX(bitmap.dotsPerMeterX());
        swapped.setDotsPerMeterY(bitmap.dotsPerMeterY());
        bitmap = swapped;
        return;
    }
    if (bitmap.format() != QImage::Format_BGR888)
        bitmap.convertTo(QImage::Format_BGR888);
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* p = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x, p += 3)
            std::swap(p[0], p[2]);
    }
}

ExportDocument::ExportDocument(const QTextDocument& document)
    : layout_(std::make_unique<platform::PageLayout>(document))
{
}

ExportDocument::~ExportDocument() = default;

int ExportDocument::length() const { return layout_->length(); }

int ExportDocument::formatRange(int first, const QRect& rect, QPainter* painter)
{
    return layout_->formatRange(first, length(), rect, rect, painter);
}

ExportReport runPageLoop(int length, ExportObserver& observer, const PageStep& page)
{
    int first = 0;
    for (int n = 1;; ++n) {
        if (observer.cancelled())
            return {ExportOutcome::Cancelled, n - 1, QString()};
        platform::Result<int> next = page(n, first);
        if (!next)
            return failed(n - 1, next.error());
        if (next.value() <= first && first < length)
            return failed(n, QStringLiteral("The page layout did not advance past character %1.").arg(first));
        observer.progress(progressPercent(next.value(), length));
        if (next.value() >= length)
            return {ExportOutcome::Completed, n, QString()};
        first = next.value();
    }
}

ExportReport exportPageFiles(ExportKind kind, ExportDocument& document, const QString& stem, ScreenResolution screen,
                             ExportObserver& observer)
{
    const QRect rect = exportRect(ExportArea::Image, screen);
    return runPageLoop(document.length(), observer, [&](int page, int first) -> platform::Result<int> {
        int next = first;
        const platform::Status written = writePageFile(kind, document, first, next, rect, pageFileName(stem, page, kind), screen);
        if (!written)
            return written;
        if (kind == ExportKind::Tiff)
            observer.pause(300);
        return next;
    });
}

ExportReport exportFullPdf(ExportDocument& document, const QString& path, ScreenResolution screen,
                           ExportObserver& observer)
{
    TPrintPDF1 pdf;
    preparePdf(pdf, path, QStringLiteral("Tavrel Office - Lustral 1.2"),
               QStringLiteral("Full RTF Document with Formatting and Objects."));
    pdf.ScreenDpiX = screen.dpiX;
    pdf.ScreenDpiY = screen.dpiY;
    const QRect rect = exportRect(ExportArea::FullPdf, screen);
    pdf.BeginDoc();
    ExportReport report = runPageLoop(document.length(), observer, [&](int page, int first) -> platform::Result<int> {
        QImage bitmap = makePageBitmap(kPageBitmap, screen);
        if (bitmap.isNull())
            return platform::Result<int>::failure(QStringLiteral("Out of memory for the page bitmap."));
        if (page > 1)
            pdf.NewPage();
        const int next = renderPage(document, first, rect, bitmap);
        SwapRedBlue(bitmap);
        if (const platform::Status placed = pdf.DrawBitmap(25, 20, bitmap); !placed)
            return placed;
        return next;
    });
    // A cancelled export writes nothing; a failed one still saves the pages it made.
    if (report.outcome == ExportOutcome::Cancelled || report.pages == 0)
        return report;
    if (const platform::Status saved = pdf.EndDoc(); !saved && report.completed())
        return failed(report.pages, saved.error());
    return report;
}

ExportReport exportTextPdf(const QStringList& lines, const QString& path, quint8 fontIndex, quint8 fontSize,
                           ExportObserver& observer)
{
    TPrintPDF1 pdf;
    preparePdf(pdf, path, QStringLiteral("Tavrel Office - Stormcrest"), QStringLiteral("RTF Document"));
    pdf.BeginDoc();
    pdf.Font()->FontIndex = fontIndex;
    pdf.Font()->FontSize = fontSize;
    constexpr int kLinesPerPage = 50;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (observer.cancelled())
            return {ExportOutcome::Cancelled, pdf.PageNumber(), QString()};
        if (i > 0 && i % kLinesPerPage == 0)
            pdf.NewPage();
        QString line = lines[i];
        line.replace(QLatin1Char('('), QLatin1Char('{')).replace(QLatin1Char(')'), QLatin1Char('}'));
        if (const platform::Status s = pdf.TextOut(45, 54 + 15 * int(i % kLinesPerPage), line); !s)
            return failed(pdf.PageNumber(), s.error());
        observer.progress(progressPercent(int(i + 1), int(lines.size())));
    }
    if (const platform::Status saved = pdf.EndDoc(); !saved)
        return failed(0, saved.error());
    return {ExportOutcome::Completed, pdf.PageNumber(), QString()};
}

QStringList animationComment(bool presentation)
{
    QStringList lines{QStringLiteral("Created with Tavrel Scrivora Portable 1.2"), QStringLiteral("Made by Tavrel Software"),
                      presentation ? QStringLiteral("Tavrel Office - Lustral version 1.2")
                                   : QStringLiteral("Tavrel Office - Lustral 1.2"),
                      QStringLiteral("Tavrel Software"), QStringLiteral("www.tavrel.example")};
    if (presentation)
        lines << QStringLiteral("This is a Tavrel Office Presentation File.");
    return lines;
}

ExportReport exportAnimation(ExportDocument& document, const QString& path, const AnimationSettings& settings,
                             ScreenResolution screen, ExportObserver& observer)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(0, QStringLiteral("Cannot create the file %1: %2").arg(path, file.errorString()));
    platform::GifOptions options;
    options.background = Qt::white;
    options.loop = true;
    options.repeatCount = 0;
    options.comment = animationComment(settings.presentation);
    platform::GifAnimationWriter gif(file, settings.page, options);
    // The format counts its delays in hundredths of a second.
    const int delay = std::clamp(settings.seconds, 0, 655) * 100;
    const QRect rect = settings.presentation ? exportRect(ExportArea::Presentation, screen, settings.page)
                                             : exportRect(ExportArea::Image, screen);
    ExportReport report = runPageLoop(document.length(), observer, [&](int, int first) -> platform::Result<int> {
        QImage bitmap = makePageBitmap(settings.page, screen);
        if (bitmap.isNull())
            return platform::Result<int>::failure(QStringLiteral("Out of memory for the page bitmap."));
        int next = first;
        {
            QPainter painter(&bitmap);
            if (settings.frame) {
                painter.setBrush(Qt::white);
                painter.setPen(QPen(*settings.frame, 8));
                painter.drawRect(QRect(QPoint(0, 0), settings.page));
                painter.setPen(QPen(*settings.frame, 5));
                painter.drawRoundedRect(QRect(QPoint(0, 0), settings.page), 15, 15);
            }
            next = document.formatRange(first, rect, &painter);
        }
        if (const platform::Status added = gif.addFrame(bitmap, delay); !added)
            return platform::Result<int>::failure(added.error());
        return next;
    });
    // Nothing is left behind unless at least one frame was made; a cancelled export
    // writes nothing at all.
    if (report.outcome == ExportOutcome::Cancelled || gif.frameCount() == 0) {
        file.cancelWriting();
        report.pages = 0;
        return report;
    }
    report.pages = gif.frameCount();
    if (const platform::Status finished = gif.finish(); !finished) {
        file.cancelWriting();
        return failed(0, finished.error());
    }
    if (!file.commit())
        return failed(0, QStringLiteral("Cannot write the file %1: %2").arg(path, file.errorString()));
    return report;
}

} // namespace ExportPages
