#include "OptionsRecord.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The built program, from a portable folder of its own, opens the file named on its
// command line: the window list shows the document's application title.
TEST(ProgramStart, OpensTheCommandLineFileUnderXvfb)
{
    const QString built = QStringLiteral(SUITE_BIN_DIR "/Scrivora");
    ASSERT_TRUE(QFileInfo(built).isExecutable()) << qPrintable(built);
    testing_support::TempProgramFolder folder;
    const QString program = folder.file(QStringLiteral("Scrivora"));
    ASSERT_TRUE(QFile::copy(built, program));
    OptionsRecord record;
    record.DefaultFontName = QStringLiteral("Arial");
    record.DefaultFontSize = 12;
    record.InitialZoomStep = 3;
    folder.write(QStringLiteral("Quillsett.bin"), encodeOptionsRecord(record));
    folder.write(QStringLiteral("FILE.txt"), "Hello from a text file.\r\n");
    // The list files a portable folder ships (a missing one is reported at start).
    for (const char* list : {"QuillFileList.dat", "QuillTextPhrasesList.dat"})
        folder.write(QString::fromLatin1(list), QByteArray());

    bool skipped = false;
    const QString failure = testing_support::showsWindowUnderXvfb(
        program, {folder.file(QStringLiteral("FILE.txt"))}, QStringLiteral("FILE.txt - Tavrel Scrivora Portable"),
        &skipped);
    if (skipped)
        GTEST_SKIP() << qPrintable(failure);
    EXPECT_TRUE(failure.isEmpty()) << qPrintable(failure);
}
