// A PageLayout is a snapshot of its document: what happens to the document later
// (edits, its end) must not reach the pages, and a worker thread may lay it out and
// paint it while the document is being edited.
#include "PageLayout.h"
#include "PageStarts.h"

#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <vector>

using namespace platform;

namespace {

const QRect kPage(0, 0, 9000, 2880);

std::unique_ptr<QTextDocument> paragraphs(int count)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(QStringLiteral("Paragraph %1 with enough words to wrap once or twice on a narrow page, "
                                    "so that pages hold a few of them.")
                         .arg(i));
    }
    return doc;
}

std::vector<int> pageStarts(PageLayout& layout) { return pageStartsOf(layout, kPage); }

QImage paint(PageLayout& layout, int first)
{
    QImage image(600, 192, QImage::Format_RGB32); // 96 dpi over the page
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    layout.formatRange(first, layout.length(), kPage, kPage, &painter);
    return image;
}

// Collects what Qt warns about while a test runs (wrong-thread timers and objects).
struct WarningTrap {
    static inline std::mutex mutex;
    static inline QStringList messages;
    QtMessageHandler previous;
    WarningTrap()
    {
        messages.clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg) {
                const std::lock_guard lock(mutex);
                messages.push_back(text);
            }
        });
    }
    ~WarningTrap() { qInstallMessageHandler(previous); }
};

} // namespace

// Fault: the layout followed the live document, so pages drawn after typing showed
// the edited text at the page starts of the old text.
TEST(PageLayoutSnapshot, EditsAfterTheSnapshotChangeNothing)
{
    auto doc = paragraphs(12);
    PageLayout layout(*doc);
    const std::vector<int> before = pageStarts(layout);
    const QImage firstPage = paint(layout, 0);

    QTextCursor c(doc.get());
    c.insertText(QStringLiteral("Typed after the rebuild, long enough to move every page start along. "));
    EXPECT_EQ(layout.length(), documentLength(*paragraphs(12)));
    EXPECT_EQ(pageStarts(layout), before);
    EXPECT_EQ(paint(layout, 0), firstPage);
}

// Fault: pages kept by the shared preview were drawn after their document window
// had closed, through a reference to the freed document (SIGSEGV).
TEST(PageLayoutSnapshot, OutlivesItsDocument)
{
    auto doc = paragraphs(12);
    auto layout = std::make_shared<PageLayout>(*doc);
    const std::vector<int> starts = pageStarts(*layout);
    const QImage page2 = paint(*layout, starts.at(1));
    doc.reset();
    EXPECT_EQ(pageStarts(*layout), starts);
    EXPECT_EQ(paint(*layout, starts.at(1)), page2);
}

// The rebuild of the pages moves off the GUI thread: the snapshot is taken here, then
// laid out and painted on a worker while this thread goes on editing the document.
TEST(PageLayoutSnapshot, LaysOutOnAWorkerThreadWhileTheDocumentIsEdited)
{
    auto doc = paragraphs(400);
    std::vector<int> expected;
    std::vector<QImage> expectedPages;
    {
        PageLayout reference(*doc);
        expected = pageStarts(reference);
        for (int i = 0; i < 3; ++i)
            expectedPages.push_back(paint(reference, expected.at(size_t(i))));
    }

    WarningTrap warnings;
    auto snapshot = std::make_shared<PageLayout>(*doc);
    std::vector<int> starts;
    std::vector<QImage> pages;
    std::atomic<bool> done = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        starts = pageStarts(*snapshot);
        for (int i = 0; i < 3 && i < int(starts.size()); ++i)
            pages.push_back(paint(*snapshot, starts[size_t(i)]));
        done = true;
    }));
    worker->start();
    // Edit until the worker is through, at least a few times (hang guard: 120 s).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    QTextCursor c(doc.get());
    for (int edits = 0; (!done || edits < 20) && std::chrono::steady_clock::now() < deadline; ++edits) {
        c.setPosition(0);
        c.insertText(QStringLiteral("typing "));
        c.movePosition(QTextCursor::End);
        c.insertBlock();
        QThread::yieldCurrentThread();
    }
    ASSERT_TRUE(worker->wait(QDeadlineTimer(std::chrono::seconds(120))));
    EXPECT_EQ(starts, expected);
    ASSERT_EQ(pages.size(), expectedPages.size());
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], expectedPages[i]) << "page " << i + 1;
    // Painting the snapshot back on this thread works as well.
    EXPECT_EQ(paint(*snapshot, expected.at(1)), expectedPages.at(1));
    snapshot.reset();
    EXPECT_TRUE(WarningTrap::messages.isEmpty()) << WarningTrap::messages.join(QLatin1Char('\n')).toStdString();
}
