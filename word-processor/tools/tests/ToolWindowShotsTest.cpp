#include "CheckerRun.h"

#include <QDir>
#include <QImage>
#include <QProcessEnvironment>
#include <QSet>
#include <gtest/gtest.h>

// Every tool window shows on a real X server; the screenshots stay in the build
// folder (artefacts/tool-windows) for a person to look at.
TEST(ToolWindowShots, EveryToolWindowShowsUnderXvfb)
{
    const QString probe = QStringLiteral(SUITE_BIN_DIR "/toolshots");
    const QString folder = QStringLiteral(SUITE_BIN_DIR "/../artefacts/tool-windows");
    QDir(folder).removeRecursively();
    qunsetenv("QT_QPA_PLATFORM");
    const CheckerRun run = runChecker(QStringLiteral("xvfb-run"),
                                      {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"), probe, folder});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (run.missing)
        GTEST_SKIP() << "xvfb-run is not installed";
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    QImage first;
    for (const char* name : {"history", "template-library", "add-template", "phrases", "open-documents",
                             "equation-builder", "character-map", "emoticons", "dividers"}) {
        const QImage shot(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
        ASSERT_FALSE(shot.isNull()) << name;
        EXPECT_EQ(shot.size(), QSize(1280, 1024)) << name;
        // Each shot shows a window of its own: drawn content, and not the previous one.
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                colours.insert(shot.pixel(x, y));
        EXPECT_GT(colours.size(), 20) << name;
        if (first.isNull())
            first = shot;
        else
            EXPECT_NE(shot, first) << name;
    }
}
