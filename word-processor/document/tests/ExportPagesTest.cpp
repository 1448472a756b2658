// The page exports without a window: names, rectangles, the page loop and every
// writer, each file read back by a program we did not write.
#include "ExportPages.h"

#include "CheckerRun.h"
#include "RichTextProperties.h"

#include <QDir>
#include <cstring>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace ExportPages;

namespace {

// A document of `pages` pages: each page one paragraph after a hard page break, the
// word "red" of page 1 in red.
std::unique_ptr<QTextDocument> pagedDocument(int pages)
{
    auto doc = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    doc->setDefaultFont(font);
    QTextCursor c(doc.get());
    for (int p = 1; p <= pages; ++p) {
        if (p > 1) {
            QTextBlockFormat f;
            platform::setPageBreakBefore(f, true);
            c.insertBlock(f);
        }
        c.insertText(QStringLiteral("Page %1 begins here").arg(p));
        if (p == 1) {
            c.insertText(QStringLiteral(" with a "));
            QTextCharFormat red;
            red.setForeground(QColor(255, 0, 0));
            c.insertText(QStringLiteral("RED"), red);
            c.insertText(QStringLiteral(" word"), QTextCharFormat());
        }
    }
    return doc;
}

struct CountingObserver : ExportObserver {
    QList<int> percents;
    int pauses = 0;
    int cancelAfter = -1; // cancel once this many percentages were shown
    std::function<void()> onProgress;
    void progress(int percent) override
    {
        percents << percent;
        if (onProgress)
            onProgress();
    }
    bool cancelled() override { return cancelAfter >= 0 && percents.size() >= cancelAfter; }
    void pause(int) override { ++pauses; }
};

QString checked(const QString& program, const QStringList& arguments, bool* missing = nullptr)
{
    const CheckerRun run = runChecker(program, arguments);
    if (missing)
        *missing = run.missing;
    if (!run.missing) {
        EXPECT_EQ(run.exitCode, 0) << program.toStdString() << ": " << run.output.toStdString();
    }
    return run.output;
}

// A three-page document, its snapshot and an observer.
struct ThreePages : testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<QTextDocument> doc = pagedDocument(3);
    ExportDocument snapshot{*doc};
    CountingObserver observer;
};

// Whether the first text line of a page shows a red word.
bool hasRedWord(const QImage& page)
{
    for (int y = 20; y < 50; ++y)
        for (int x = 20; x < 400; ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                return true;
        }
    return false;
}

// --- names -----------------------------------------------------------------------

struct NameCase {
    const char* name;
    const char* chosen;
    const char* stem;
};

class ExportStemTest : public testing::TestWithParam<NameCase> {};

TEST_P(ExportStemTest, CutsTheFileNamesExtensionOnly)
{
    EXPECT_EQ(exportStem(QString::fromUtf8(GetParam().chosen)).toStdString(), GetParam().stem);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExportStemTest,
    testing::Values(NameCase{"ProposedName", "/docs/Letter - BMP.bmp", "/docs/Letter - BMP"},
                    // Regression: cutting four characters left "Name." for a ".tiff" name.
                    NameCase{"FourLetterExtension", "/docs/Name.tiff", "/docs/Name"},
                    // Regression: cutting four characters of a short name reached into the
                    // folder ("/tmp/ab" gave "/tm", a file beside the folder).
                    NameCase{"ShortNameWithoutExtension", "/tmp/ab", "/tmp/ab"},
                    NameCase{"DotInTheFolderOnly", "/my.docs/Letter", "/my.docs/Letter"},
                    NameCase{"DotFileName", "/docs/.bmp", "/docs/.bmp"},
                    NameCase{"WindowsFolder", "C:\\Docs\\Letter.rtf", "C:\\Docs\\Letter"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(ExportNames, ProposalsAndPageFiles)
{
    EXPECT_EQ(proposedBase(QStringLiteral("Untitled")), QStringLiteral("Untitled"));
    EXPECT_EQ(proposedBase(QStringLiteral("/docs/Letter.rtf")), QStringLiteral("/docs/Letter"));
    const auto bmp = exportDialogRequest(ExportKind::Bitmap, QStringLiteral("/docs/Letter.rtf"), QString());
    EXPECT_EQ(bmp.fileName, QStringLiteral("/docs/Letter - BMP"));
    EXPECT_EQ(bmp.filterIndex, 3);
    EXPECT_EQ(bmp.filters.size(), 9);
    EXPECT_TRUE(bmp.overwritePrompt);
    EXPECT_EQ(exportDialogRequest(ExportKind::PdfText, QStringLiteral("/docs/Letter.rtf"), QString()).fileName,
              QStringLiteral("/docs/Letter.rtf - PDF"));
    EXPECT_EQ(exportDialogRequest(ExportKind::Gif, QStringLiteral("Untitled"), QString()).fileName,
              QStringLiteral("Untitled - GIFA"));
    EXPECT_EQ(pageFileName(QStringLiteral("/docs/Letter - BMP"), 2, ExportKind::Bitmap),
              QStringLiteral("/docs/Letter - BMP - Page 2.bmp"));
    EXPECT_EQ(pageFileName(QStringLiteral("/docs/Name"), 1, ExportKind::Tiff), QStringLiteral("/docs/Name - Page 1.tiff"));
}

// --- rectangles and progress --------------------------------------------------------

TEST(ExportRectangles, InPixelsOfThePageBitmap)
{
    const ScreenResolution screen{96, 96};
    EXPECT_EQ(exportRect(ExportArea::Image, screen), QRect(QPoint(300, 300), QPoint(10095 - 1, 13950 - 1)));
    EXPECT_EQ(exportRect(ExportArea::FullPdf, screen), QRect(QPoint(300, 300), QPoint(10395 - 1, 14250 - 1)));
    EXPECT_EQ(exportRect(ExportArea::Presentation, screen, QSize(900, 675)),
              QRect(QPoint(300, 300), QPoint(880 * 15 - 1, 655 * 15 - 1)));
    // Integer division by the screen's resolution, as the twips of other screens are.
    EXPECT_EQ(exportRect(ExportArea::Image, ScreenResolution{120, 144}).left(), 240);
    EXPECT_EQ(exportRect(ExportArea::Image, ScreenResolution{120, 144}).top(), 200);
}

TEST(ExportProgress, TruncatedPercentages)
{
    EXPECT_EQ(progressPercent(450, 1000), 45);
    EXPECT_EQ(progressPercent(999, 1000), 99);
    EXPECT_EQ(progressPercent(1000, 1000), 100);
    EXPECT_EQ(progressPercent(0, 0), 100); // an empty document: no division by zero
}

// --- the page loop ---------------------------------------------------------------------

// Regression: a layout step that does not advance looped for ever.
TEST(PageLoop, StopsWithAnErrorWhenTheLayoutDoesNotAdvance)
{
    CountingObserver observer;
    int calls = 0;
    const ExportReport report = runPageLoop(100, observer, [&](int, int first) -> platform::Result<int> {
        ++calls;
        return first < 50 ? first + 50 : first;
    });
    EXPECT_EQ(report.outcome, ExportOutcome::Failed);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(report.error.contains(QStringLiteral("50")));
}

TEST(PageLoop, EmptyDocumentGivesOnePage)
{
    CountingObserver observer;
    const ExportReport report = runPageLoop(0, observer, [](int, int) -> platform::Result<int> { return 0; });
    EXPECT_TRUE(report.completed());
    EXPECT_EQ(report.pages, 1);
    EXPECT_EQ(observer.percents, QList<int>{100});
}

TEST(PageLoop, CancelAndFailureStopBetweenPages)
{
    CountingObserver observer;
    observer.cancelAfter = 1;
    ExportReport report = runPageLoop(30, observer, [](int, int first) -> platform::Result<int> { return first + 10; });
    EXPECT_EQ(report.outcome, ExportOutcome::Cancelled);
    EXPECT_EQ(report.pages, 1);

    CountingObserver again;
    report = runPageLoop(30, again, [](int page, int first) -> platform::Result<int> {
        if (page == 2)
            return platform::Result<int>::failure(QStringLiteral("disk full"));
        return first + 10;
    });
    EXPECT_EQ(report.outcome, ExportOutcome::Failed);
    EXPECT_EQ(report.pages, 1);
    EXPECT_EQ(report.error, QStringLiteral("disk full"));
}

TEST(SwapRedBlue, ExchangesTheFirstAndThirdByte)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 10));
    SwapRedBlue(image);
    EXPECT_EQ(image.depth(), 24);
    const uchar* p = image.constScanLine(0);
    EXPECT_EQ(p[0], 255); // bytes now run red, green, blue for a writer that reads blue first
    EXPECT_EQ(p[2], 10);
}

// The 32-bit page bitmap takes a shortcut; a bitmap that is already 24-bit takes the
// byte swap. Both must give the writer the same bytes.
TEST(SwapRedBlue, SameBytesFromEitherStartingFormat)
{
    QImage page(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            page.setPixel(x, y, qRgb(40 * x, 7 * y, 250 - 30 * x));
    QImage fromPage = page;
    QImage from24 = page.convertToFormat(QImage::Format_BGR888);
    SwapRedBlue(fromPage);
    SwapRedBlue(from24);
    ASSERT_EQ(fromPage.format(), QImage::Format_BGR888);
    ASSERT_EQ(from24.format(), QImage::Format_BGR888);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(fromPage.constScanLine(y)), 15),
                  QByteArray(reinterpret_cast<const char*>(from24.constScanLine(y)), 15));
        EXPECT_EQ(fromPage.constScanLine(y)[3], 40) << "red first";
    }
}

// Qt reads every page file but the TIFF, whose RGB strip starts at byte 43.
QImage loadPage(const QString& path, ExportKind kind)
{
    if (kind != ExportKind::Tiff)
        return QImage(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray bytes = file.readAll();
    const int w = kPageBitmap.width(), h = kPageBitmap.height();
    if (bytes.size() < 43 + qsizetype(w) * h * 3)
        return QImage();
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + 43 + qsizetype(y) * w * 3, size_t(w) * 3);
    return image;
}

// --- page files ------------------------------------------------------------------------

struct PageFileCase {
    const char* name;
    ExportKind kind;
};

class PageFileExportTest : public testing::TestWithParam<PageFileCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(PageFileExportTest, OneCheckedFilePerPage)
{
    const auto doc = pagedDocument(3);
    ExportDocument snapshot(*doc);
    CountingObserver observer;
    const QString stem = dir.filePath(QStringLiteral("Letter - X"));
    const ExportReport report = exportPageFiles(GetParam().kind, snapshot, stem, {96, 96}, observer);
    ASSERT_TRUE(report.completed()) << report.error.toStdString();
    EXPECT_EQ(report.pages, 3);
    EXPECT_EQ(observer.percents.last(), 100);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(observer.pauses, GetParam().kind == ExportKind::Tiff ? 3 : 0);

    for (int page = 1; page <= 3; ++page) {
        const QString file = pageFileName(stem, page, GetParam().kind);
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        bool missing = false;
        switch (GetParam().kind) {
        case ExportKind::Png: {
            const QString out = checked(QStringLiteral("pngcheck"), {file}, &missing);
            if (!missing) {
                EXPECT_TRUE(out.contains(QStringLiteral("693x950"))) << out.toStdString();
            }
            break;
        }
        case ExportKind::Tiff: {
            const QString out = checked(QStringLiteral("tiffinfo"), {file}, &missing);
            if (!missing) {
                EXPECT_TRUE(out.contains(QStringLiteral("Image Width: 693 Image Length: 950"))) << out.toStdString();
            }
            break;
        }
        case ExportKind::Bitmap:
        case ExportKind::Jpeg: {
            const QString out = checked(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"), file}, &missing);
            if (!missing) {
                EXPECT_EQ(out.trimmed().toStdString(), std::string(GetParam().kind == ExportKind::Jpeg ? "JPEG" : "BMP3") + " 693 950");
            }
            break;
        }
        case ExportKind::Metafile: {
            const QString svg = file + QStringLiteral(".svg");
            checked(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), file, QStringLiteral("-o"), svg}, &missing);
            if (!missing) {
                QFile in(svg);
                ASSERT_TRUE(in.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(in.readAll());
                EXPECT_TRUE(text.contains(QStringLiteral("%1 begins here").arg(page)) || text.contains(QStringLiteral("begins")))
                    << "page " << page;
                EXPECT_TRUE(text.contains(QStringLiteral("Page"))) << "page " << page;
            }
            break;
        }
        default: break;
        }
    }

    // The pixels: white outside the text rectangle, the red word red.
    if (GetParam().kind == ExportKind::Metafile)
        return;
    const QImage first = loadPage(pageFileName(stem, 1, GetParam().kind), GetParam().kind);
    ASSERT_FALSE(first.isNull());
    ASSERT_EQ(first.size(), kPageBitmap);
    const int tolerance = GetParam().kind == ExportKind::Jpeg ? 6 : 0;
    for (const QPoint at : {QPoint(5, 5), QPoint(690, 5), QPoint(5, 945), QPoint(690, 945), QPoint(680, 500)}) {
        const QColor c = first.pixelColor(at);
        EXPECT_GE(c.red(), 255 - tolerance) << at.x() << "," << at.y();
        EXPECT_GE(c.blue(), 255 - tolerance) << at.x() << "," << at.y();
    }
    EXPECT_TRUE(hasRedWord(first));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PageFileExportTest,
                         testing::Values(PageFileCase{"Bitmap", ExportKind::Bitmap},
                                         PageFileCase{"Metafile", ExportKind::Metafile},
                                         PageFileCase{"Png", ExportKind::Png}, PageFileCase{"Jpeg", ExportKind::Jpeg},
                                         PageFileCase{"Tiff", ExportKind::Tiff}),
                         [](const testing::TestParamInfo<PageFileCase>& info) { return std::string(info.param.name); });

TEST(PageFileExport, EmptyDocumentWritesOneBlankPage)
{
    QTemporaryDir dir;
    QTextDocument empty;
    ExportDocument snapshot(empty);
    CountingObserver observer;
    const QString stem = dir.filePath(QStringLiteral("Untitled - PNG"));
    const ExportReport report = exportPageFiles(ExportKind::Png, snapshot, stem, {96, 96}, observer);
    EXPECT_TRUE(report.completed());
    EXPECT_EQ(report.pages, 1);
    EXPECT_TRUE(QFile::exists(pageFileName(stem, 1, ExportKind::Png)));
}

// Regression: the export read the live document while it let messages run, so an
// edit made meanwhile changed the pages still to come.
TEST_F(ThreePages, PageFileExportWorksOnTheDocumentAsItWasWhenItBegan)
{
    observer.onProgress = [&] { doc->setPlainText(QStringLiteral("gone")); };
    const ExportReport report =
        exportPageFiles(ExportKind::Bitmap, snapshot, dir.filePath(QStringLiteral("s")), {96, 96}, observer);
    EXPECT_TRUE(report.completed());
    EXPECT_EQ(report.pages, 3);
}

// qpdf finds no fault and pdfinfo counts the pages; returns pdfinfo's report, or
// nothing when the checkers are missing.
QString checkedPdf(const QString& path, int pages)
{
    bool missing = false;
    checked(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &missing);
    if (missing)
        return QString();
    const QString info = checked(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages)))) << info.toStdString();
    return info;
}

// --- PDF ---------------------------------------------------------------------------------

TEST_F(ThreePages, FullPdfExportOneImagePageEachCheckedByOtherPrograms)
{
    const QString path = dir.filePath(QStringLiteral("Letter - PDF.pdf"));
    const ExportReport report = exportFullPdf(snapshot, path, {96, 96}, observer);
    ASSERT_TRUE(report.completed()) << report.error.toStdString();
    EXPECT_EQ(report.pages, 3);
    const QString info = checkedPdf(path, 3);
    if (info.isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    EXPECT_TRUE(info.contains(QStringLiteral("596 x 842 pts"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Letter - PDF.pdf"))) << info.toStdString();
    const QString images = checked(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    EXPECT_EQ(images.count(QStringLiteral(" 693   950 ")), 3) << images.toStdString();

    // The image holds true colours: the red word is red after the swap.
    const QString prefix = dir.filePath(QStringLiteral("img"));
    checked(QStringLiteral("pdfimages"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                          QStringLiteral("-png"), path, prefix});
    const QImage page(prefix + QStringLiteral("-000.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(hasRedWord(page));
    EXPECT_EQ(page.pixelColor(690, 5).rgb() & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ThreePages, FullPdfExportCancelledWritesNoFile)
{
    observer.cancelAfter = 1;
    const QString path = dir.filePath(QStringLiteral("x.pdf"));
    EXPECT_EQ(exportFullPdf(snapshot, path, {96, 96}, observer).outcome, ExportOutcome::Cancelled);
    EXPECT_FALSE(QFile::exists(path));
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Line %1 of the text").arg(i);
    return lines;
}

TEST(TextPdfExport, FiftyLinesAPageInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.pdf"));
    CountingObserver observer;
    QStringList lines = numberedLines(120);
    lines[0] = QStringLiteral("f(x) = (a)");
    const ExportReport report = exportTextPdf(lines, path, 8, 12, observer);
    ASSERT_TRUE(report.completed()) << report.error.toStdString();
    EXPECT_EQ(report.pages, 3);
    if (checkedPdf(path, 3).isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    const QString text = checked(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("f{x} = {a}")));
    qsizetype at = 0;
    for (int i = 2; i <= 120; ++i) {
        const qsizetype found = text.indexOf(QStringLiteral("Line %1 of the text").arg(i), at);
        ASSERT_GE(found, at) << "line " << i;
        at = found;
    }
    const QString fonts = checked(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(fonts.contains(QStringLiteral("Times-Roman")));
}

TEST(TextPdfExport, PageCounts)
{
    QTemporaryDir dir;
    CountingObserver observer;
    EXPECT_EQ(exportTextPdf(numberedLines(50), dir.filePath(QStringLiteral("a.pdf")), 0, 10, observer).pages, 1);
    EXPECT_EQ(exportTextPdf({}, dir.filePath(QStringLiteral("b.pdf")), 4, 7, observer).pages, 1);
    EXPECT_EQ(exportTextPdf(numberedLines(51), dir.filePath(QStringLiteral("c.pdf")), 4, 7, observer).pages, 2);
}

// --- animations -----------------------------------------------------------------------------

TEST_F(ThreePages, AnimationExportOneFramePerPageLoopingWithTheDelayAsked)
{
    const QString path = dir.filePath(QStringLiteral("Letter - GIFA.gif"));
    AnimationSettings settings;
    settings.seconds = 5;
    const ExportReport report = exportAnimation(snapshot, path, settings, {96, 96}, observer);
    ASSERT_TRUE(report.completed()) << report.error.toStdString();
    EXPECT_EQ(report.pages, 3);
    bool missing = false;
    const QString info = checked(QStringLiteral("gifsicle"), {QStringLiteral("--info"), path}, &missing);
    if (missing)
        GTEST_SKIP() << "gifsicle is not installed";
    EXPECT_TRUE(info.contains(QStringLiteral("3 images"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("loop forever")));
    // Regression: the delay was set in milliseconds, ten times too long in the format's
    // hundredths of a second.
    EXPECT_EQ(info.count(QStringLiteral("delay 5.00s")), 3) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Tavrel Office - Lustral 1.2")));
}

TEST(AnimationExport, PresentationPagesFramesAndComment)
{
    QTemporaryDir dir;
    const auto doc = pagedDocument(2);
    ExportDocument snapshot(*doc);
    CountingObserver observer;
    const QString path = dir.filePath(QStringLiteral("Show - QZP.qzp"));
    AnimationSettings settings;
    settings.presentation = true;
    settings.page = QSize(900, 675);
    settings.seconds = 15;
    settings.frame = QColor(0, 128, 192);
    const ExportReport report = exportAnimation(snapshot, path, settings, {96, 96}, observer);
    ASSERT_TRUE(report.completed()) << report.error.toStdString();
    QImage frame(path, "GIF");
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.size(), QSize(900, 675));
    EXPECT_EQ(frame.pixelColor(1, 300).rgb() & 0xFFFFFF, 0x0080C0u);
    EXPECT_EQ(frame.pixelColor(450, 600).rgb() & 0xFFFFFF, 0xFFFFFFu);
    bool missing = false;
    const QString info = checked(QStringLiteral("gifsicle"), {QStringLiteral("--info"), path}, &missing);
    if (!missing) {
        EXPECT_TRUE(info.contains(QStringLiteral("2 images")));
        EXPECT_EQ(info.count(QStringLiteral("delay 15.00s")), 2);
        EXPECT_TRUE(info.contains(QStringLiteral("This is a Tavrel Office Presentation File.")));
    }
}

TEST(AnimationExport, HalfPagesNeedMoreFrames)
{
    QTemporaryDir dir;
    QTextDocument doc;
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    doc.setPlainText(lines.join(QLatin1Char('\n')));
    ExportDocument snapshot(doc);
    CountingObserver observer;
    AnimationSettings full, half;
    half.presentation = full.presentation = true;
    half.page = QSize(693, 485);
    const ExportReport fullReport = exportAnimation(snapshot, dir.filePath(QStringLiteral("f.qzp")), full, {96, 96}, observer);
    const ExportReport halfReport = exportAnimation(snapshot, dir.filePath(QStringLiteral("h.qzp")), half, {96, 96}, observer);
    ASSERT_TRUE(fullReport.completed() && halfReport.completed());
    EXPECT_EQ(fullReport.pages, 1);
    EXPECT_GE(halfReport.pages, 2);
}

// Regression: a first page that could not be made still left an empty file, and a
// cancelled export left a half-written one.
TEST_F(ThreePages, AnimationExportNoFileWithoutAFrameNorWhenCancelled)
{
    AnimationSettings impossible;
    impossible.page = QSize(1 << 20, 1 << 20); // no bitmap can be made this large
    const QString path = dir.filePath(QStringLiteral("x.gif"));
    EXPECT_EQ(exportAnimation(snapshot, path, impossible, {96, 96}, observer).outcome, ExportOutcome::Failed);
    EXPECT_FALSE(QFile::exists(path));

    CountingObserver cancelling;
    cancelling.cancelAfter = 1;
    EXPECT_EQ(exportAnimation(snapshot, path, AnimationSettings{}, {96, 96}, cancelling).outcome, ExportOutcome::Cancelled);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
