#include "ListPrint.h"
#include "PdfText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace list_sorter;
using namespace list_sorter_tests;

namespace {

class ListPrintTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("list.pdf"));
        platform::ApplicationPrinter::instance().setPdfOutput(pdf);
    }
    void TearDown() override { platform::ApplicationPrinter::instance().setPdfOutput(QString()); }

    QTemporaryDir dir;
    QString pdf;
};

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int k = 1; k <= count; ++k)
        lines.append(QStringLiteral("Element %1 of the list").arg(k, 3, 10, QChar(u'0')));
    return lines;
}

// Regression: lines below the printable area were lost; the list now continues on
// further pages, every line once and in order.
TEST_F(ListPrintTest, ALongListContinuesOnFurtherPages)
{
    const QStringList lines = numberedLines(200);
    const platform::Status printed = printLines(lines, platform::ApplicationPrinter::instance());
    ASSERT_TRUE(printed.ok()) << qPrintable(printed.error());

    const int pages = pdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    QStringList read;
    for (int page = 1; page <= pages; ++page) {
        const QStringList pageLines = pdfPageLines(pdf, page);
        EXPECT_FALSE(pageLines.isEmpty()) << "page " << page;
        read += pageLines;
    }
    EXPECT_EQ(read, lines);
}

TEST_F(ListPrintTest, AShortListFitsOnePage)
{
    const QStringList lines = {"b", "", "a"};
    ASSERT_TRUE(printLines(lines, platform::ApplicationPrinter::instance()).ok());
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(pdfPageLines(pdf, 1), QStringList({"b", "a"}));
}

TEST_F(ListPrintTest, ASecondJobWhileOneIsOpenIsRefused)
{
    platform::ApplicationPrinter& printer = platform::ApplicationPrinter::instance();
    ASSERT_TRUE(printer.beginDoc().ok());
    EXPECT_FALSE(printLines({"x"}, printer).ok());
    EXPECT_TRUE(printer.printing());
    EXPECT_TRUE(printer.endDoc().ok());
}

} // namespace
