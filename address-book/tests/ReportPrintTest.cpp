#include "ApplicationPrinter.h"
#include "ContactHandoff.h"
#include "ContactReport.h"
#include "PrintReport.h"
#include "TestSupport.h"
#include "address-book/store/tests/ContactFixtures.h"

#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QRegularExpression>

using namespace address_book;
using namespace address_book::fixtures;

namespace {

int pdfPages(const QString& path, QString* size)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.waitForFinished(60000));
    const QString out = QString::fromLatin1(info.readAllStandardOutput());
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    const auto page = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]+)")).match(out);
    *size = page.captured(1);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

TEST(Report, ThreeContactsPrintOnTwoA4Pages)
{
    testing_support::TempProgramFolder folder;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray photo = *photoFromImage(picture);
    std::vector<ContactRecord> records;
    for (const char* name : {"Ann", "Bo", "Cy"}) {
        ContactRecord r = contact(QString::fromLatin1(name), QStringLiteral("Smith"), QStringLiteral("x@y"));
        r.notes = "{\\rtf1\\ansi Some notes\\par}";
        r.image = photo;
        records.push_back(r);
    }
    platform::ApplicationPrinter& printer = platform::ApplicationPrinter::instance();
    const struct {
        size_t count;
        int pages;
    } cases[] = {{3, 2}, {2, 1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const QString pdf = folder.file(QStringLiteral("report%1.pdf").arg(c.count));
        printer.setPdfOutput(pdf);
        const std::vector<ContactRecord> some(records.begin(), records.begin() + long(c.count));
        ASSERT_TRUE(printContactReport(some).ok());
        QString size;
        EXPECT_EQ(pdfPages(pdf, &size), c.pages);
        EXPECT_TRUE(size.contains(QStringLiteral("(A4)"))) << size.toStdString();
    }
    printer.setPdfOutput(QString());
    EXPECT_EQ(reportPageCount(5), 3);
}

// Regression: the preview opened 900 pixels high whatever the screen, so on a screen of
// 768 lines its bottom with the end of the page and the scroll bar's arrow stood off
// the screen.
TEST(Report, PreviewFitsOnItsScreen)
{
    testing_support::TempProgramFolder folder;
    QWidget owner;
    owner.show();
    TfrmPrintReport preview(&owner);
    QRect frame;
    QRect screen;
    QTimer::singleShot(0, &preview, [&] {
        frame = preview.frameGeometry();
        screen = preview.screen()->availableGeometry();
        preview.accept();
    });
    preview.Preview({contact(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("a@b"))});
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                                        << " on " << screen.width() << "x" << screen.height();
}

} // namespace
