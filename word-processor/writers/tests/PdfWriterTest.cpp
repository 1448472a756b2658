#include "tnpdf2.h"

#include "TestFiles.h"
#include "WriterTestTools.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

struct PdfObject {
    int number;
    qsizetype offset;
};

// Objects in file order, found by their "n 0 obj" lines.
std::vector<PdfObject> objectsOf(const QByteArray& pdf)
{
    std::vector<PdfObject> out;
    static const QRegularExpression objLine(QStringLiteral("(?:^|\\n)(\\d+) 0 obj\\r\\n"));
    const QString text = QString::fromLatin1(pdf);
    auto it = objLine.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out.push_back({m.captured(1).toInt(), m.capturedStart(1)});
    }
    return out;
}

// The bytes between "stream\r\n" and "endstream" of object `number`.
QByteArray streamOf(const QByteArray& pdf, int number)
{
    const qsizetype at = pdf.indexOf("\n" + QByteArray::number(number) + " 0 obj\r\n");
    const qsizetype start = pdf.indexOf("stream\r\n", at) + 8;
    const qsizetype end = pdf.indexOf("endstream", start);
    return pdf.mid(start, end - start);
}

QByteArray inflated(const QByteArray& data)
{
    QByteArray out(1 << 20, Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                         uLong(data.size())),
              Z_OK);
    out.truncate(qsizetype(size));
    return out;
}

QImage pageBitmap(int width, int height, QRgb fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

class PdfWriterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("out.pdf")) const { return dir.filePath(name); }

    // A writer set up the way the PDF export sets it up.
    void exportSetup(TPrintPDF1& pdf)
    {
        pdf.PageWidth = 596;
        pdf.PageHeight = 842;
        pdf.FileName = path();
    }
    QByteArray saved(TPrintPDF1& pdf)
    {
        EXPECT_TRUE(pdf.EndDoc().ok());
        QFile file(pdf.FileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

struct Shape {
    int pages;
    int images;
    bool compress;
};

void PrintTo(const Shape& s, std::ostream* out)
{
    *out << s.pages << " pages, " << s.images << " images, " << (s.compress ? "compressed" : "uncompressed");
}

class PdfShapeTest : public PdfWriterTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(PdfShapeTest, NumbersObjectsInOrderAndPointsTheTableAtThem)
{
    const Shape shape = GetParam();
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.Compress = shape.compress;
    pdf.BeginDoc();
    int placed = 0;
    for (int page = 0; page < shape.pages; ++page) {
        if (page > 0)
            pdf.NewPage();
        ASSERT_TRUE(pdf.TextOut(45, 54, QStringLiteral("Page %1").arg(page + 1)).ok());
        // Images go to the first pages, one each, the rest on the last page.
        const int here = page + 1 == shape.pages ? shape.images - placed : std::min(1, shape.images - placed);
        for (int i = 0; i < here; ++i, ++placed) {
            QImage bitmap = pageBitmap(40 + placed, 30, qRgb(200, 10 * placed, 30));
            ASSERT_TRUE(pdf.DrawBitmap(25, 20, bitmap).ok());
        }
    }
    EXPECT_EQ(pdf.PageNumber(), shape.pages);
    const QByteArray bytes = saved(pdf);
    const int P = shape.pages, I = shape.images, N = 3 * P + I + 19;

    const std::vector<PdfObject> objects = objectsOf(bytes);
    ASSERT_EQ(int(objects.size()), N);
    for (int n = 1; n <= N; ++n)
        EXPECT_EQ(objects[std::size_t(n - 1)].number, n) << "objects appear in their numbering";

    // Cross-reference entries point at the first byte of each object's line.
    const qsizetype xref = bytes.lastIndexOf("\r\nxref\r\n") + 2;
    const QByteArray table = bytes.mid(xref);
    ASSERT_TRUE(table.startsWith("xref\r\n0 " + QByteArray::number(N + 1) + "\r\n0000000000 65535 f\r\n"));
    const qsizetype entries = table.indexOf("0000000000 65535 f\r\n") + 20;
    for (int n = 1; n <= N; ++n) {
        const QByteArray entry = table.mid(entries + (n - 1) * 20, 20);
        ASSERT_TRUE(entry.endsWith(" 00000 n\r\n")) << entry.constData();
        EXPECT_EQ(entry.left(10).toLongLong(), objects[std::size_t(n - 1)].offset) << "object " << n;
    }
    EXPECT_TRUE(bytes.endsWith("trailer\r\n<< /Size " + QByteArray::number(N + 1) + "\r\n/Root " + QByteArray::number(N)
                               + " 0 R\r\n/Info 1 0 R\r\n>>\r\nstartxref\r\n" + QByteArray::number(xref)
                               + "\r\n%%EOF\r\n"));
    EXPECT_TRUE(bytes.contains("\n" + QByteArray::number(2 * P + 17) + " 0 obj\r\n<< /Type /Pages\r\n"));
    EXPECT_TRUE(bytes.contains("\n" + QByteArray::number(2 * P + 2) + " 0 obj\r\n<< /Type /Outlines\r\n"));
    EXPECT_TRUE(bytes.contains("\n" + QByteArray::number(2 * P + 18) + " 0 obj\r\n<< /ProcSet [ /PDF /Text /ImageC]\r\n"));
    EXPECT_EQ(bytes.contains("/FlateDecode"), shape.compress);

    // Each length object holds the byte count of its page's stream data.
    for (int k = 1; k <= P; ++k) {
        const QByteArray data = streamOf(bytes, 2 * k);
        const qsizetype at = bytes.indexOf("\n" + QByteArray::number(2 * k + 1) + " 0 obj\r\n");
        ASSERT_GT(at, 0);
        EXPECT_TRUE(bytes.mid(at + 1).startsWith(QByteArray::number(2 * k + 1) + " 0 obj\r\n"
                                                 + QByteArray::number(data.size()) + "\r\nendobj\r\n"));
        const QByteArray operators = shape.compress ? inflated(data) : data;
        EXPECT_TRUE(operators.startsWith("BT\r\n/F5 12 Tf\r\n45 788 Td\r\n(Page " + QByteArray::number(k) + ") Tj\r\nET\r\n"));
    }

    const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path()});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    const ToolRun info = runTool(QStringLiteral("pdfinfo"), {path()});
    EXPECT_TRUE(info.output.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(P)))) << info.output.toStdString();
    EXPECT_TRUE(info.output.contains(QStringLiteral("596 x 842 pts"))) << info.output.toStdString();
    const ToolRun list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path()});
    EXPECT_EQ(list.output.count(QStringLiteral(" rgb ")), I) << list.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shapes, PdfShapeTest,
                         ::testing::Values(Shape{1, 0, true}, Shape{1, 0, false}, Shape{3, 0, true}, Shape{1, 1, true},
                                           Shape{2, 3, true}, Shape{3, 2, false}, Shape{5, 5, true},
                                           // More images than are compressed at once.
                                           Shape{12, 12, true}, Shape{4, 15, false}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             const Shape& s = info.param;
                             return std::to_string(s.pages) + "Pages" + std::to_string(s.images) + "Images"
                                    + (s.compress ? "Compressed" : "Uncompressed");
                         });

TEST_F(PdfWriterTest, EmptyDocumentIsOnePageWithAnEmptyStreamAndNoImages)
{
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.BeginDoc();
    EXPECT_EQ(pdf.PageNumber(), 1);
    const QByteArray bytes = saved(pdf);
    // The zlib encoding of no bytes.
    EXPECT_EQ(streamOf(bytes, 2), QByteArray::fromHex("789c030000000001"));
    EXPECT_TRUE(bytes.contains("/XObject << \r\n>>\r\n/Font << \r\n/F1 5 0 R \r\n"));
    EXPECT_TRUE(bytes.startsWith("%PDF-1.4\r\n1 0 obj\r\n<<\r\n"));
    EXPECT_TRUE(bytes.contains("\n2 0 obj\r\n<< /Length 3 0 R\r\n/Filter [/FlateDecode]\r\n >>\r\nstream\r\n"));
    const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path()});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

TEST_F(PdfWriterTest, EveryLineEndsInCarriageReturnLineFeed)
{
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.Compress = false; // no binary stream data in the file
    pdf.BeginDoc();
    ASSERT_TRUE(pdf.TextOut(10, 10, QStringLiteral("one")).ok());
    pdf.NewPage();
    ASSERT_TRUE(pdf.TextOut(10, 10, QStringLiteral("two")).ok());
    const QByteArray bytes = saved(pdf);
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST_F(PdfWriterTest, InformationDictionaryHoldsThePropertiesInOrder)
{
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.TITLE = QStringLiteral("Report (draft)");
    pdf.Author = QStringLiteral("A. Writer");
    pdf.Creator = QStringLiteral("Scrivora");
    pdf.Producer = QStringLiteral("Scrivora export");
    pdf.Keywords = QStringLiteral("k1 k2");
    pdf.Subject = QStringLiteral("Caf\u00e9");
    pdf.BeginDoc();
    const QByteArray bytes = saved(pdf);
    static const QRegularExpression info(QStringLiteral(
        "^%PDF-1\\.4\\r\\n1 0 obj\\r\\n<<\\r\\n/Producer \\(Scrivora export\\)\\r\\n/Author \\(A\\. Writer\\)\\r\\n"
        "/CreationDate \\(D:\\d{14}\\)\\r\\n/Creator \\(Scrivora\\)\\r\\n/Keywords \\(k1 k2\\)\\r\\n"
        "/Subject \\(Caf\\x{e9}\\)\\r\\n/Title \\(Report \\\\\\(draft\\\\\\)\\)\\r\\n/ModDate \\(\\)\\r\\n>>\\r\\nendobj\\r\\n"));
    EXPECT_TRUE(info.match(QString::fromLatin1(bytes)).hasMatch()) << bytes.left(300).constData();
    const ToolRun run = runTool(QStringLiteral("pdfinfo"), {path()});
    EXPECT_TRUE(run.output.contains(QStringLiteral("Report (draft)"))) << run.output.toStdString();
}

TEST_F(PdfWriterTest, DefaultsAreTheCreditTextAndLetterSize)
{
    TPrintPDF1 pdf;
    EXPECT_EQ(pdf.PageWidth, 612);
    EXPECT_EQ(pdf.PageHeight, 792);
    EXPECT_EQ(pdf.Font()->FontIndex, 4);
    EXPECT_EQ(pdf.Font()->FontSize, 12);
    EXPECT_TRUE(pdf.Compress);
    EXPECT_EQ(pdf.Author, TPrintPDF1::kCreditText);
    EXPECT_EQ(pdf.Producer, TPrintPDF1::kCreditText);
    EXPECT_EQ(pdf.Creator, TPrintPDF1::kCreditText);
    EXPECT_EQ(pdf.PageNumber(), 0);
}

TEST_F(PdfWriterTest, PageNumberCountsBegunPages)
{
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.BeginDoc();
    EXPECT_EQ(pdf.PageNumber(), 1);
    pdf.NewPage();
    pdf.NewPage();
    EXPECT_EQ(pdf.PageNumber(), 3);
    const QByteArray bytes = saved(pdf);
    EXPECT_EQ(pdf.PageNumber(), 3);
    EXPECT_TRUE(bytes.contains("/Count 3\r\n"));
}

TEST_F(PdfWriterTest, TextLinesSelectFontPositionAndEscapeTheText)
{
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.Compress = false;
    pdf.BeginDoc();
    pdf.Font()->FontIndex = 13;
    pdf.Font()->FontSize = 9;
    ASSERT_TRUE(pdf.TextOut(45, 54, QStringLiteral("x")).ok());
    pdf.Font()->FontIndex = 0;
    pdf.Font()->FontSize = 12;
    ASSERT_TRUE(pdf.TextOut(45, 100, QStringLiteral("a(b\\c) \u00e9")).ok());
    const QByteArray bytes = saved(pdf);
    EXPECT_TRUE(bytes.contains("BT\r\n/F14 9 Tf\r\n45 788 Td\r\n(x) Tj\r\nET\r\n"));
    EXPECT_TRUE(bytes.contains("BT\r\n/F1 12 Tf\r\n45 742 Td\r\n(a\\(b\\\\c\\) \xe9) Tj\r\nET\r\n"));
    EXPECT_TRUE(bytes.contains("/Name /F14\r\n/BaseFont /ZapfDingbats\r\n/Encoding /WinAnsiEncoding\r\n"));
    EXPECT_TRUE(bytes.contains("/Name /F1\r\n/BaseFont /Helvetica\r\n/Encoding /WinAnsiEncoding\r\n"));

    const ToolRun text = runTool(QStringLiteral("pdftotext"), {path(), QStringLiteral("-")});
    EXPECT_TRUE(text.output.contains(QStringLiteral("a(b\\c) \u00e9"))) << text.output.toStdString();
}

TEST_F(PdfWriterTest, AllFourteenStandardFontsAreWritten)
{
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.BeginDoc();
    const QByteArray bytes = saved(pdf);
    for (int i = 0; i < 14; ++i) {
        const QByteArray object = "<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F" + QByteArray::number(i + 1)
                                + "\r\n/BaseFont /" + TPrintPDF1::standardFontName(i).toLatin1()
                                + "\r\n/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n";
        EXPECT_TRUE(bytes.contains(QByteArray::number(2 + 3 + i) + " 0 obj\r\n" + object)) << i;
    }
    EXPECT_EQ(TPrintPDF1::standardFontName(8), QStringLiteral("Times-Roman"));
    EXPECT_EQ(TPrintPDF1::standardFontName(14), QString());
}

// Regression: a font index past the table named a font object that does not exist.
TEST_F(PdfWriterTest, FontIndexPastTheTableIsRefused)
{
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.Compress = false;
    pdf.BeginDoc();
    pdf.Font()->FontIndex = 14;
    const platform::Status refused = pdf.TextOut(10, 10, QStringLiteral("lost"));
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error().isEmpty());
    const QByteArray bytes = saved(pdf);
    EXPECT_FALSE(bytes.contains("lost"));
    EXPECT_FALSE(bytes.contains("/F15"));
}

struct Placement {
    double dpi;
    int width, height, x, y;
    const char* matrix;
};

void PrintTo(const Placement& p, std::ostream* out)
{
    *out << p.width << " x " << p.height << " at " << p.dpi << " dpi, placed at " << p.x << ", " << p.y;
}

class PdfPlacementTest : public PdfWriterTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PdfPlacementTest, ScalesByTheGivenScreenResolution)
{
    const Placement p = GetParam();
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.ScreenDpiX = p.dpi;
    pdf.ScreenDpiY = p.dpi;
    pdf.Compress = false;
    pdf.BeginDoc();
    QImage bitmap = pageBitmap(p.width, p.height, qRgb(255, 255, 255));
    ASSERT_TRUE(pdf.DrawBitmap(p.x, p.y, bitmap).ok());
    const QByteArray bytes = saved(pdf);
    EXPECT_TRUE(bytes.contains(QByteArray("q\r\n") + p.matrix + " cm\r\n/Im1 Do\r\nQ\r\n")) << bytes.left(2000).constData();
    EXPECT_EQ(bitmap.format(), QImage::Format_BGR888) << "converted to 24 bits in place";
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PdfPlacementTest,
                         ::testing::Values(Placement{96, 693, 950, 25, 20, "537 0 0 784 25 38"},
                                           Placement{120, 693, 950, 25, 20, "430 0 0 627 25 195"},
                                           Placement{96, 1, 1, 0, 0, "0 0 0 0 0 842"}),
                         [](const ::testing::TestParamInfo<Placement>& info) {
                             const Placement& p = info.param;
                             return std::to_string(p.width) + "x" + std::to_string(p.height) + "At"
                                    + std::to_string(int(p.dpi)) + "Dpi";
                         });

// Regression: a bitmap without pixels was placed as an image of width or height 0,
// which readers reject ("Bad image parameters"); it is refused like the other
// writers refuse it, and the document around it stays whole.
TEST_F(PdfWriterTest, EmptyBitmapIsRefusedAndTheDocumentStaysValid)
{
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.BeginDoc();
    QImage before = pageBitmap(20, 10, qRgb(0, 0, 255));
    ASSERT_TRUE(pdf.DrawBitmap(10, 10, before).ok());
    const struct {
        const char* name;
        QImage bitmap;
    } empties[] = {
        {"null", QImage()},
        {"no columns", QImage(0, 10, QImage::Format_RGB32)},
        {"no rows", QImage(10, 0, QImage::Format_RGB32)},
    };
    for (const auto& e : empties) {
        QImage bitmap = e.bitmap;
        const platform::Status refused = pdf.DrawBitmap(30, 30, bitmap);
        EXPECT_FALSE(refused.ok()) << e.name;
        EXPECT_FALSE(refused.error().isEmpty()) << e.name;
    }
    QImage after = pageBitmap(20, 10, qRgb(255, 0, 0));
    ASSERT_TRUE(pdf.DrawBitmap(10, 100, after).ok());
    const QByteArray bytes = saved(pdf);
    EXPECT_FALSE(bytes.contains("/Width 0")) << "no image of no pixels";
    EXPECT_FALSE(bytes.contains("/Im3")) << "the refused bitmaps took no image number";

    const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path()});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    const ToolRun list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path()});
    EXPECT_EQ(list.exitCode, 0) << list.output.toStdString();
    EXPECT_EQ(list.output.count(QStringLiteral(" rgb ")), 2) << list.output.toStdString();
    EXPECT_FALSE(list.output.contains(QStringLiteral("Error"))) << list.output.toStdString();
}

TEST_F(PdfWriterTest, ImageObjectHoldsTheScanLinesAsTheyStand)
{
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.Compress = false;
    pdf.BeginDoc();
    QImage bitmap(3, 2, QImage::Format_RGB32);
    const QRgb pixels[2][3] = {{qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)},
                               {qRgb(10, 11, 12), qRgb(13, 14, 15), qRgb(16, 17, 18)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bitmap.setPixel(x, y, pixels[y][x]);
    ASSERT_TRUE(pdf.DrawBitmap(0, 0, bitmap).ok());
    const QByteArray bytes = saved(pdf);
    // Top row first, blue-green-red per pixel, no row padding.
    const QByteArray raw = QByteArray::fromHex("030201060504090807" "0c0b0a0f0e0d121110");
    const QByteArray object = "<< /Type /XObject\r\n/Subtype /Image\r\n/Width 3\r\n/Height 2\r\n/ColorSpace /DeviceRGB\r\n"
                              "/BitsPerComponent 8\r\n/Length 18\r\n/Name /Im1\r\n>>\r\nstream\r\n"
                            + raw + "\r\nendstream\r\nendobj\r\n";
    EXPECT_TRUE(bytes.contains("\n21 0 obj\r\n" + object));
    EXPECT_TRUE(bytes.contains("/XObject << \r\n/Im1 21 0 R\r\n>>\r\n"));
}

TEST_F(PdfWriterTest, CompressedImageIsOneZlibStreamOfTheScanLines)
{
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.BeginDoc();
    QImage bitmap(3, 2, QImage::Format_RGB32);
    bitmap.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(pdf.DrawBitmap(0, 0, bitmap).ok());
    const QByteArray bytes = saved(pdf);
    const QByteArray data = streamOf(bytes, 21);
    const QByteArray compressed = data.chopped(2); // the CR LF before "endstream"
    EXPECT_TRUE(data.endsWith("\r\n"));
    EXPECT_TRUE(compressed.startsWith("\x78\x9c")) << "zlib header, default level";
    EXPECT_EQ(inflated(compressed), QByteArray::fromHex("030201030201030201030201030201030201"));
    EXPECT_TRUE(bytes.contains("/BitsPerComponent 8\r\n/Length " + QByteArray::number(compressed.size())
                               + "\r\n/Name /Im1\r\n/Filter [/FlateDecode]\r\n>>\r\nstream\r\n"));
}

// The export swaps red and blue before placing the page, so its colours come out true.
TEST_F(PdfWriterTest, RedPixelStaysRedThroughTheExportSwap)
{
    for (bool compress : {true, false}) {
        TPrintPDF1 pdf;
        exportSetup(pdf);
        pdf.Compress = compress;
        pdf.BeginDoc();
        QImage page = pageBitmap(8, 6, qRgb(255, 255, 255));
        page.setPixel(2, 1, qRgb(255, 0, 0));
        QImage swapped = page.rgbSwapped();
        ASSERT_TRUE(pdf.DrawBitmap(0, 0, swapped).ok());
        ASSERT_TRUE(pdf.EndDoc().ok());
        const QString prefix = dir.filePath(QStringLiteral("img%1").arg(compress));
        const ToolRun run = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), path(), prefix});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        const QImage extracted(prefix + QStringLiteral("-000.png"));
        ASSERT_EQ(extracted.size(), QSize(8, 6));
        EXPECT_EQ(extracted.pixel(2, 1), qRgb(255, 0, 0));
        EXPECT_EQ(extracted.pixel(3, 1), qRgb(255, 255, 255));
    }
}

TEST_F(PdfWriterTest, LeavesOnlyTheOutputFileBehind)
{
    const QStringList tempBefore = filesIn(QDir::tempPath());
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.BeginDoc();
    for (int k = 0; k < 3; ++k) {
        if (k)
            pdf.NewPage();
        QImage bitmap = pageBitmap(50, 50, qRgb(0, 0, 255));
        ASSERT_TRUE(pdf.DrawBitmap(0, 0, bitmap).ok());
    }
    ASSERT_TRUE(pdf.EndDoc().ok());
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("out.pdf")});
    EXPECT_EQ(filesIn(QDir::tempPath()).filter(QStringLiteral("tmpim")),
              tempBefore.filter(QStringLiteral("tmpim")));
}

TEST_F(PdfWriterTest, FailedSaveIsReportedAndKeepsTheOldFile)
{
    {
        TPrintPDF1 pdf;
        pdf.FileName = dir.filePath(QStringLiteral("missing/out.pdf"));
        pdf.BeginDoc();
        QImage bitmap = pageBitmap(5, 5, qRgb(0, 0, 0));
        ASSERT_TRUE(pdf.DrawBitmap(0, 0, bitmap).ok());
        const platform::Status status = pdf.EndDoc();
        EXPECT_FALSE(status.ok());
        EXPECT_FALSE(status.error().isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
    {
        // A folder in the output's place cannot be replaced; nothing else appears.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.pdf")));
        TPrintPDF1 pdf;
        pdf.FileName = dir.filePath(QStringLiteral("taken.pdf"));
        pdf.BeginDoc();
        EXPECT_FALSE(pdf.EndDoc().ok());
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("taken.pdf")});
    }
}

// The images are compressed on other threads and written ahead of the objects before
// them, then moved into place: each must land under its own number, in order.
TEST_F(PdfWriterTest, ManyImagesKeepTheirOrderAndTheirPixels)
{
    for (const bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "compressed" : "uncompressed");
        TPrintPDF1 pdf;
        exportSetup(pdf);
        pdf.Compress = compress;
        pdf.BeginDoc();
        constexpr int kPages = 20;
        for (int k = 0; k < kPages; ++k) {
            if (k)
                pdf.NewPage();
            // Sizes differ too, so that a misplaced image shows in its length.
            QImage bitmap = pageBitmap(30 + 7 * k, 20 + k, qRgb(k, 100 + k, 200 - k));
            ASSERT_TRUE(pdf.DrawBitmap(25, 20, bitmap).ok());
        }
        const QByteArray bytes = saved(pdf);
        for (int k = 0; k < kPages; ++k) {
            const int number = 2 * kPages + 19 + k;
            const qsizetype at = bytes.indexOf("\n" + QByteArray::number(number) + " 0 obj\r\n<< /Type /XObject\r\n");
            ASSERT_GT(at, 0) << "image " << k + 1;
            EXPECT_NE(bytes.indexOf("/Width " + QByteArray::number(30 + 7 * k) + "\r\n", at), -1);
            EXPECT_NE(bytes.indexOf("/Name /Im" + QByteArray::number(k + 1) + "\r\n", at), -1);
            const QByteArray data = streamOf(bytes, number);
            const QByteArray rows = compress ? inflated(data.chopped(2)) : data.chopped(2);
            ASSERT_EQ(rows.size(), qsizetype(30 + 7 * k) * (20 + k) * 3) << "image " << k + 1;
            // Blue, green, red as the scan line holds them.
            EXPECT_EQ(uchar(rows[0]), 200 - k);
            EXPECT_EQ(uchar(rows[1]), 100 + k);
            EXPECT_EQ(uchar(rows.back()), k);
        }
        const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path()});
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    }
}

// The file written at EndDoc and the bytes built in memory are one document.
TEST_F(PdfWriterTest, SavedFileIsTheDocumentBuiltInMemory)
{
    auto build = [this](bool toFile) {
        TPrintPDF1 pdf;
        if (toFile)
            exportSetup(pdf);
        pdf.PageWidth = 596;
        pdf.PageHeight = 842;
        pdf.BeginDoc();
        for (int k = 0; k < 9; ++k) {
            if (k)
                pdf.NewPage();
            EXPECT_TRUE(pdf.TextOut(45, 54, QStringLiteral("Page %1").arg(k + 1)).ok());
            QImage bitmap = pageBitmap(40, 30 + k, qRgb(10 * k, 0, 0));
            EXPECT_TRUE(pdf.DrawBitmap(25, 20, bitmap).ok());
        }
        QByteArray bytes = toFile ? saved(pdf) : pdf.finishDocument();
        // Only the creation time may differ.
        static const QRegularExpression created(QStringLiteral("/CreationDate \\(D:\\d{14}\\)"));
        return QString::fromLatin1(bytes).replace(created, QStringLiteral("/CreationDate (D:)")).toLatin1();
    };
    const QByteArray inMemory = build(false);
    ASSERT_FALSE(inMemory.isEmpty());
    EXPECT_EQ(build(true), inMemory);
}

// Regression guard: the images go to the file while the document is open, so a disk
// that fills up then must still fail the save and keep the old file whole.
TEST_F(PdfWriterTest, ShortWriteOfTheImagesKeepsTheOldFile)
{
    QFile old(path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.Compress = false;
    platform::Status status = platform::Status::success();
    {
        testing_support::FileSizeLimit limit(20000);
        pdf.BeginDoc();
        for (int k = 0; k < 4; ++k) {
            if (k)
                pdf.NewPage();
            QImage bitmap = pageBitmap(60, 60, qRgb(1, 2, 3)); // 10800 bytes each
            ASSERT_TRUE(pdf.DrawBitmap(0, 0, bitmap).ok());
        }
        status = pdf.EndDoc();
    }
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.error().contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << qPrintable(status.error());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old contents"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("out.pdf")});
}

TEST_F(PdfWriterTest, ReusedWriterStartsAFreshDocument)
{
    TPrintPDF1 pdf;
    exportSetup(pdf);
    pdf.BeginDoc();
    pdf.NewPage();
    QImage bitmap = pageBitmap(5, 5, qRgb(0, 0, 0));
    ASSERT_TRUE(pdf.DrawBitmap(0, 0, bitmap).ok());
    const QByteArray first = saved(pdf);
    pdf.BeginDoc();
    EXPECT_EQ(pdf.PageNumber(), 1);
    const QByteArray second = saved(pdf);
    EXPECT_EQ(int(objectsOf(second).size()), 3 * 1 + 0 + 19);
    EXPECT_FALSE(second.contains("/Im1"));
    const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path()});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

} // namespace
