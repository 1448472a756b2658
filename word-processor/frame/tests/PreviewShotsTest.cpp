#include "TestFiles.h"

#include "CheckerRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

namespace {

// What the probe wrote beside a screenshot: counts and where things are on the screen.
struct ShotLayout {
    int pages = 0;
    QString label;
    QRect viewport, sheet;
    QList<QRect> pageRects;
};

QRect rectFrom(const QStringList& words)
{
    return QRect(words.value(1).toInt(), words.value(2).toInt(), words.value(3).toInt(), words.value(4).toInt());
}

ShotLayout readLayout(const QString& path)
{
    ShotLayout layout;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return layout;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const QStringList words = line.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("pages"))
            layout.pages = words.value(1).toInt();
        else if (words[0] == QLatin1String("label"))
            layout.label = line.mid(6);
        else if (words[0] == QLatin1String("viewport"))
            layout.viewport = rectFrom(words);
        else if (words[0] == QLatin1String("sheet"))
            layout.sheet = rectFrom(words);
        else if (words[0] == QLatin1String("page"))
            layout.pageRects.append(rectFrom(words));
    }
    return layout;
}

bool isGround(QRgb c)
{
    return qAbs(qRed(c) - 163) < 6 && qAbs(qGreen(c) - 163) < 6 && qAbs(qBlue(c) - 163) < 6;
}
bool isPaper(QRgb c)
{
    return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
}
bool isFrame(QRgb c)
{
    return qGray(c) < 150; // an antialiased line may be spread over two half-grey pixels
}

// The x positions along row y between x0 and x1 where a dark frame line starts.
QList<int> frameEdges(const QImage& shot, int y, int x0, int x1)
{
    QList<int> edges;
    bool dark = false;
    for (int x = x0; x < x1; ++x) {
        const bool now = isFrame(shot.pixel(x, y));
        if (now && !dark)
            edges.append(x);
        dark = now;
    }
    return edges;
}

class PreviewShots : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        missing_ = testing_support::missingXTools();
        if (!missing_.isEmpty())
            return;
        // Each test program run shoots into a folder of its own (tests run side by side),
        // and leaves a copy in the build folder for a person to look at.
        shots_ = std::make_unique<QTemporaryDir>();
        const CheckerRun run = runChecker(testing_support::onXvfbScript(),
                                          {QStringLiteral(SUITE_BIN_DIR "/previewshots"), folder()});
        output_ = run.output;
        exit_ = run.exitCode;
        const QDir artefacts(QStringLiteral(SUITE_BIN_DIR "/../artefacts/print-preview"));
        artefacts.mkpath(QStringLiteral("."));
        for (const QString& name : QDir(folder()).entryList(QDir::Files)) {
            QFile::remove(artefacts.filePath(name));
            QFile::copy(QDir(folder()).filePath(name), artefacts.filePath(name));
        }
    }
    static void TearDownTestSuite() { shots_.reset(); }

    void SetUp() override
    {
        if (!missing_.isEmpty())
            GTEST_SKIP() << missing_.toStdString();
        ASSERT_EQ(exit_, 0) << output_.toStdString();
    }

    static QString folder() { return shots_->path(); }
    static QImage shot(const char* name) { return QImage(QDir(folder()).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))); }
    static ShotLayout layout(const char* name) { return readLayout(QDir(folder()).filePath(QString::fromLatin1(name) + QStringLiteral(".txt"))); }

    // The sheet on the screen where the preview says it is: grey ground outside its
    // left edge, paper inside its corners.
    static void expectSheetWhereLaidOut(const QImage& image, const ShotLayout& at)
    {
        const QRect s = at.sheet;
        const int midY = std::clamp(s.center().y(), at.viewport.top() + 2, at.viewport.bottom() - 2);
        EXPECT_TRUE(isGround(image.pixel(s.left() - 4, midY))) << std::hex << image.pixel(s.left() - 4, midY);
        EXPECT_TRUE(isPaper(image.pixel(s.left() + 2, s.top() + 2))) << std::hex << image.pixel(s.left() + 2, s.top() + 2);
        EXPECT_TRUE(isGround(image.pixel(s.center().x(), s.top() - 4)));
    }

    static inline std::unique_ptr<QTemporaryDir> shots_;
    static inline QString missing_, output_;
    static inline int exit_ = -1;
};

TEST_F(PreviewShots, FitPageShowsTheWholeFirstPageOfThirty)
{
    const QImage image = shot("fit-page");
    const ShotLayout at = layout("fit-page");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1280, 1024));
    EXPECT_EQ(at.pages, 30);
    EXPECT_EQ(at.label, QStringLiteral("Page: 1 of  30"));
    ASSERT_EQ(at.pageRects.size(), 1);
    EXPECT_TRUE(at.viewport.contains(at.sheet)) << "the whole page is in view";
    expectSheetWhereLaidOut(image, at);
    // The page's right and bottom edges end on its shadow, and the ground below.
    const QRect s = at.sheet;
    EXPECT_TRUE(isPaper(image.pixel(s.right() - 1, s.bottom() - 1)));
    EXPECT_FALSE(isPaper(image.pixel(s.right() + 2, s.center().y())));
    EXPECT_TRUE(isGround(image.pixel(s.center().x(), s.bottom() + 10)));
}

TEST_F(PreviewShots, FitWidthFillsTheViewsWidth)
{
    const QImage image = shot("fit-width");
    const ShotLayout at = layout("fit-width");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(at.pages, 30);
    expectSheetWhereLaidOut(image, at);
    // As wide as the view less its gaps, and taller than the view.
    EXPECT_LE(at.sheet.width() + 40, at.viewport.width());
    EXPECT_GE(at.sheet.width() + 40 + 16, at.viewport.width() - 20);
    EXPECT_GT(at.sheet.height(), at.viewport.height());
    EXPECT_GT(at.sheet.width(), layout("fit-page").sheet.width());
}

TEST_F(PreviewShots, FourPagesASheetStandFramedWhereTheLayoutPutsThem)
{
    const QImage image = shot("four-per-sheet");
    const ShotLayout at = layout("four-per-sheet");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(at.pages, 30);
    ASSERT_EQ(at.pageRects.size(), 4);
    expectSheetWhereLaidOut(image, at);
    for (const QRect& page : at.pageRects) {
        EXPECT_TRUE(at.sheet.contains(page));
        // A frame line on each edge, paper just inside it.
        const QPoint c = page.center();
        EXPECT_TRUE(isFrame(image.pixel(page.left(), c.y())) || isFrame(image.pixel(page.left() - 1, c.y())));
        EXPECT_TRUE(isFrame(image.pixel(page.right(), c.y())) || isFrame(image.pixel(page.right() + 1, c.y())));
        EXPECT_TRUE(isFrame(image.pixel(c.x(), page.top())) || isFrame(image.pixel(c.x(), page.top() - 1)));
        EXPECT_TRUE(isFrame(image.pixel(c.x(), page.bottom())) || isFrame(image.pixel(c.x(), page.bottom() + 1)));
        EXPECT_TRUE(isPaper(image.pixel(page.left() + 3, page.top() + 3)));
    }
    // Across each row of pages: two pages, two frames each, nothing else framed.
    for (const int row : {at.pageRects[0].center().y(), at.pageRects[2].center().y()}) {
        const QList<int> edges = frameEdges(image, row, at.sheet.left() + 1, at.sheet.right() - 1);
        ASSERT_EQ(edges.size(), 4) << row;
        EXPECT_NEAR(edges[0], at.pageRects[0].left(), 1);
        EXPECT_NEAR(edges[2], at.pageRects[1].left(), 1);
    }
    // The gutter between the pages is the sheet's paper.
    const int gutterX = (at.pageRects[0].right() + at.pageRects[1].left()) / 2;
    EXPECT_TRUE(isPaper(image.pixel(gutterX, at.pageRects[0].center().y())));
}

} // namespace
