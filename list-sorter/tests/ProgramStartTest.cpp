#include "TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

// The built program starts on a real X server and shows its main window after the
// splash. Needs Xvfb, xauth and xwininfo; skipped where they are missing.
TEST(ProgramStart, ShowsTheMainWindowUnderXvfb)
{
    const QString program = QStringLiteral(SUITE_BIN_DIR "/Tools/Rankelo");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << qPrintable(program);
    bool skipped = false;
    const QString failure = testing_support::showsWindowUnderXvfb(program, {}, QStringLiteral("The Rankelo"), &skipped);
    if (skipped)
        GTEST_SKIP() << qPrintable(failure);
    EXPECT_TRUE(failure.isEmpty()) << qPrintable(failure);
}
