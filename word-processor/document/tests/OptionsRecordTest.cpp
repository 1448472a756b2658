#include "OptionsRecord.h"

#include "TestSupport.h"

#include <QStandardPaths>
#include <QtEndian>
#include <limits>
#include <gtest/gtest.h>

namespace {

QByteArray recordBytes(int size = OptionsRecord::kSize)
{
    return QByteArray(size, '\0');
}

void putInt32(QByteArray& bytes, int offset, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes.data() + offset);
}

TEST(OptionsRecord, ZeroRecordGivesEmptyDefaults)
{
    const auto record = parseOptionsRecord(recordBytes());
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record.value(), OptionsRecord{});
    EXPECT_TRUE(record->DefaultFontName.isEmpty());
    EXPECT_EQ(record->InitialZoomStep, 0);
}

TEST(OptionsRecord, SizeDecidesWhetherItReads)
{
    struct Case { int size; bool ok; };
    const Case cases[] = {{0, false}, {1, false}, {147, false}, {148, true}, {149, true}, {4096, true}};
    for (const Case& c : cases) {
        QByteArray bytes = recordBytes(c.size);
        if (c.size > 148)
            bytes.replace(148, c.size - 148, QByteArray(c.size - 148, '\xFF')); // the tail is ignored
        const auto record = parseOptionsRecord(bytes);
        EXPECT_EQ(record.ok(), c.ok) << c.size;
        if (record.ok()) {
            EXPECT_EQ(record.value(), OptionsRecord{}) << c.size;
        }
    }
}

// A length byte beyond its buffer must not read the next field's bytes.
TEST(OptionsRecord, LengthBytesAreClampedToTheirBuffers)
{
    QByteArray bytes = recordBytes();
    bytes.replace(1, 50, QByteArray(50, 'F'));
    bytes.replace(52, 64, QByteArray(64, 'D'));
    putInt32(bytes, 116, 0x41414141);
    struct Case { unsigned char nameLength; unsigned char folderLength; int name; int folder; };
    const Case cases[] = {{0, 0, 0, 0}, {5, 7, 5, 7}, {50, 64, 50, 64}, {51, 65, 50, 64}, {255, 255, 50, 64}};
    for (const Case& c : cases) {
        bytes[0] = char(c.nameLength);
        bytes[51] = char(c.folderLength);
        const auto record = parseOptionsRecord(bytes);
        ASSERT_TRUE(record.ok());
        EXPECT_EQ(record->DefaultFontName, QString(c.name, u'F')) << int(c.nameLength);
        EXPECT_EQ(record->DocumentFolder, QString(c.folder, u'D')) << int(c.folderLength);
    }
}

TEST(OptionsRecord, FieldsSitAtTheirOffsets)
{
    QByteArray bytes = recordBytes();
    putInt32(bytes, 116, 70000);
    bytes[120] = char(200);
    putInt32(bytes, 124, -300);
    bytes[128] = 7;
    bytes[130] = 1;
    bytes[121] = bytes[129] = bytes[131] = char(0xFF); // unread bytes
    putInt32(bytes, 132, 11); // top
    putInt32(bytes, 136, 22); // right
    putInt32(bytes, 140, 33); // bottom
    putInt32(bytes, 144, 44); // left
    const auto record = parseOptionsRecord(bytes);
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->DefaultFontSize, 70000);
    EXPECT_EQ(record->InitialZoomStep, 200);
    EXPECT_EQ(record->PanelOffset, -300);
    EXPECT_TRUE(record->AfrikaansHelp);
    EXPECT_TRUE(record->RightToLeft);
    EXPECT_EQ(record->TopMargin, 11);
    EXPECT_EQ(record->RightMargin, 22);
    EXPECT_EQ(record->BottomMargin, 33);
    EXPECT_EQ(record->LeftMargin, 44);
}

TEST(OptionsRecord, EncodeReadsBackAndStringsAreAnsi)
{
    OptionsRecord record;
    record.DefaultFontName = QStringLiteral("Arial");
    record.DocumentFolder = QStringLiteral("/home/zoë");
    record.DefaultFontSize = 12;
    record.InitialZoomStep = 3;
    record.TopMargin = record.RightMargin = record.BottomMargin = record.LeftMargin = 20;
    const QByteArray bytes = encodeOptionsRecord(record);
    ASSERT_EQ(bytes.size(), 148);
    EXPECT_EQ(bytes[52 + 8], '\xEB'); // "ë" in Windows-1252
    EXPECT_EQ(parseOptionsRecord(bytes).value(), record);
}

TEST(OptionsRecord, FileReaderReadsTheProgramFolderOnly)
{
    testing_support::TempProgramFolder folder;
    EXPECT_FALSE(readOptionsRecordFile().ok()); // missing
    folder.write(QStringLiteral("Quillsett.bin"), QByteArray(100, '\0'));
    EXPECT_FALSE(readOptionsRecordFile().ok()); // short
    OptionsRecord courier;
    courier.DefaultFontName = QStringLiteral("Courier New");
    QByteArray longFile = encodeOptionsRecord(courier);
    longFile.append(QByteArray(1000, '\x7F'));
    folder.write(QStringLiteral("Quillsett.bin"), longFile);
    const auto record = readOptionsRecordFile();
    ASSERT_TRUE(record.ok()) << qPrintable(record.error());
    EXPECT_EQ(record->DefaultFontName, QStringLiteral("Courier New"));
}

} // namespace

namespace {

// Regression: the margins and the panel offset come from the file, and the sums made
// of them overflowed (undefined behaviour) for extreme values.
TEST(OptionsRecord, SumsOfFileValuesAreClamped)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(OptionsRecord::plusTen(20), 30);
    EXPECT_EQ(OptionsRecord::plusTen(kMax), kMax);
    EXPECT_EQ(OptionsRecord::plusTen(kMin), kMin + 10);
    EXPECT_EQ(OptionsRecord::sidePanelWidth(1920, 920), 1000);
    EXPECT_EQ(OptionsRecord::sidePanelWidth(1920, kMin), kMax);
    EXPECT_EQ(OptionsRecord::sidePanelWidth(0, kMax), -kMax);
}

// Regression: the shipped record named the build machine's home folder, which a copied
// portable folder may not have; an empty folder means the user's documents folder.
TEST(OptionsRecord, EmptyFolderIsTheDocumentsFolderAndTheShippedRecordHasOne)
{
    OptionsRecord record;
    EXPECT_EQ(record.documentFolderOrDefault(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    record.DocumentFolder = QStringLiteral("/data/letters");
    EXPECT_EQ(record.documentFolderOrDefault(), QStringLiteral("/data/letters"));
    const auto shipped = parseOptionsRecord(encodeOptionsRecord(defaultOptionsRecord()));
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(shipped->DocumentFolder.isEmpty()) << qPrintable(shipped->DocumentFolder);
    EXPECT_EQ(shipped->DefaultFontName, QStringLiteral("Arial"));
}

} // namespace
