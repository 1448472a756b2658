#include "EnvelopeAddress.h"
#include "EnvelopeSettings.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace envelope;

namespace {

struct SettingsCase {
    const char* name;
    const char* file; // nullptr: no settings file
    int feed;
    int sizeCode;
    const char* fontName;
    int fontSize;
    int styleCode;
};

const SettingsCase settingsCases[] = {
    {"missing file", nullptr, 1, 2, "Arial", 10, 1},
    {"empty section", "[Envelope Printer Settings]\r\n", 1, 2, "Arial", 10, 1},
    {"feed above the range", "[Envelope Printer Settings]\r\nFeed Type=7\r\n", 3, 2, "Arial", 10, 1},
    {"feed below the range", "[Envelope Printer Settings]\r\nFeed Type=-5\r\n", -1, 2, "Arial", 10, 1},
    {"no feed", "[Envelope Printer Settings]\r\nFeed Type=-1\r\n", -1, 2, "Arial", 10, 1},
    {"unknown size kept as stored", "[Envelope Printer Settings]\r\nEnvelope Size=9\r\n", 1, 9, "Arial", 10, 1},
    {"size keeps its low 8 bits", "[Envelope Printer Settings]\r\nEnvelope Size=258\r\n", 1, 2, "Arial", 10, 1},
    {"not a number", "[Envelope Printer Settings]\r\nFeed Type=abc\r\nEnvelope Size=abc\r\nEnvelope Font Size=abc\r\n",
     1, 2, "Arial", 10, 1},
    {"all keys", "[Envelope Printer Settings]\r\nFeed Type=2\r\nEnvelope Size=4\r\nEnvelope Font Name=Courier New\r\n"
                 "Envelope Font Size=14\r\nEnvelope Font Style=4\r\n", 2, 4, "Courier New", 14, 4},
    {"keys ignore letter case", "[envelope printer settings]\r\nfeed type=0\r\n", 0, 2, "Arial", 10, 1},
};

TEST(EnvelopeSettings, ReadsEveryKeyWithItsDefaultAndRange)
{
    for (const SettingsCase& c : settingsCases) {
        SCOPED_TRACE(c.name);
        testing_support::TempProgramFolder folder;
        if (c.file)
            folder.write(QStringLiteral("Halvorn.ini"), c.file);
        const PrinterSettings s = readPrinterSettings(platform::IniFile(settingsFilePath()));
        EXPECT_EQ(s.feedIndex, c.feed);
        EXPECT_EQ(s.sizeCode, c.sizeCode);
        EXPECT_EQ(s.fontName, QLatin1String(c.fontName));
        EXPECT_EQ(s.fontSize, c.fontSize);
        EXPECT_EQ(s.fontStyleCode, c.styleCode);
    }
}

TEST(EnvelopeSettings, ReturnAddressDefaults)
{
    testing_support::TempProgramFolder folder;
    const AddressLines lines = readReturnAddress(platform::IniFile(settingsFilePath()));
    const AddressLines expected = {QStringLiteral("Your Return Address"), QStringLiteral("Your Street or Postal Address"),
                                   QStringLiteral("Your City Name"), QStringLiteral("Your City Code"),
                                   QStringLiteral("Your Country Name")};
    EXPECT_EQ(lines, expected);
}

TEST(EnvelopeSettings, KeysWithSpacesAreWrittenLiterally)
{
    testing_support::TempProgramFolder folder;
    platform::IniFile ini(settingsFilePath());
    PrinterSettings s;
    s.feedIndex = 3;
    s.sizeCode = 9;
    s.fontName = QStringLiteral("Times New Roman");
    s.fontSize = 12;
    s.fontStyleCode = 2;
    ASSERT_TRUE(writePrinterSettings(ini, s).ok());
    ASSERT_TRUE(writeReturnAddress(ini, {QStringLiteral("Ann Lee"), QStringLiteral("1 Long Road"), QStringLiteral("Leeds"),
                                         QStringLiteral("LS1"), QStringLiteral("England")}).ok());
    const QByteArray text = folder.read(QStringLiteral("Halvorn.ini"));
    EXPECT_EQ(text, QByteArray("[Envelope Printer Settings]\r\n"
                               "Feed Type=3\r\n"
                               "Envelope Size=9\r\n"
                               "Envelope Font Name=Times New Roman\r\n"
                               "Envelope Font Size=12\r\n"
                               "Envelope Font Style=2\r\n"
                               "[Return Address]\r\n"
                               "Name=Ann Lee\r\n"
                               "Street=1 Long Road\r\n"
                               "City Name=Leeds\r\n"
                               "City Code=LS1\r\n"
                               "Country Name=England\r\n"));
    const AddressLines back = readReturnAddress(platform::IniFile(settingsFilePath()));
    EXPECT_EQ(back[1], QStringLiteral("1 Long Road"));
}

TEST(EnvelopeSettings, StyleCodes)
{
    struct Row { bool bold, italic, underline, strike; std::optional<std::uint8_t> code; };
    const Row rows[] = {
        {false, false, false, false, 1}, {true, false, false, false, 2}, {false, true, false, false, 3},
        {true, true, false, false, 4},   {true, true, true, false, std::nullopt}, {false, false, false, true, std::nullopt},
    };
    for (const Row& r : rows) {
        QFont f(QStringLiteral("Arial"));
        f.setBold(r.bold);
        f.setItalic(r.italic);
        f.setUnderline(r.underline);
        f.setStrikeOut(r.strike);
        EXPECT_EQ(fontStyleCodeOf(f), r.code) << r.bold << r.italic << r.underline << r.strike;
        if (r.code) {
            QFont g(QStringLiteral("Arial"));
            g.setUnderline(true);
            ASSERT_TRUE(applyFontStyleCode(g, *r.code));
            EXPECT_EQ(g.bold(), r.bold);
            EXPECT_EQ(g.italic(), r.italic);
            EXPECT_FALSE(g.underline());
        }
    }
    QFont kept(QStringLiteral("Arial"));
    kept.setBold(true);
    kept.setUnderline(true);
    for (int code : {0, 5, 255}) {
        EXPECT_FALSE(applyFontStyleCode(kept, code));
        EXPECT_TRUE(kept.bold() && kept.underline());
    }
}

TEST(EnvelopeAddress, PasteTakesFiveLinesWhateverTheLineBreak)
{
    struct Row { const char* text; std::array<const char*, 5> lines; };
    const Row rows[] = {
        {"Ann Lee\r\n1 Long Road\r\nLeeds\r\nLS1\r\nEngland", {"Ann Lee", "1 Long Road", "Leeds", "LS1", "England"}},
        {"a\nb\nc\nd\ne", {"a", "b", "c", "d", "e"}},
        {"a\rb\rc\rd\re", {"a", "b", "c", "d", "e"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d", ""}},
        {"Ann\r\nStreet\r\nCity", {"Ann", "Street", "City", "", ""}},
        {"", {"", "", "", "", ""}},
        {"1\n2\n3\n4\n5\n6\n7", {"1", "2", "3", "4", "5"}},
        {"a\r\n\r\nc\r\n", {"a", "", "c", "", ""}},
        // The address book's copy with every box empty: one blank, then four breaks.
        {" \r\n\r\n\r\n\r\n", {" ", "", "", "", ""}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(std::string(r.text)));
        const auto lines = addressLinesFromText(QString::fromLatin1(r.text));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(lines[i], QLatin1String(r.lines[i])) << "line " << i;
    }
}

} // namespace
