#include "TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

// The built program starts on a real X server and shows its main window after the
// splash. Needs xvfb-run and xwininfo; skipped where they are missing.
TEST(ProgramStart, ShowsTheMainWindowUnderXvfb)
{
    const QString program = QStringLiteral(SUITE_BIN_DIR "/Tools/Rankelo");
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        GTEST_SKIP() << "xvfb-run or xwininfo missing";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << qPrintable(program);

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral("xvfb-run"),
              {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
               testing_support::dataFile(SUITE_TEST_DATA_DIR, QStringLiteral("shows-window.sh")), program});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
}
