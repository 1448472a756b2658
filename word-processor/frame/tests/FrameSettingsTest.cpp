#include "FrameSettings.h"

#include "TestSupport.h"

#include "platform/core/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

platform::IniFile iniWith(testing_support::TempProgramFolder& folder, const QByteArray& text)
{
    folder.write(QStringLiteral("Halvorn.ini"), text);
    return platform::IniFile(folder.file(QStringLiteral("Halvorn.ini")));
}

TEST(FrameSettings, FreshInstallationReadsDefaults)
{
    testing_support::TempProgramFolder folder;
    const FrameSettings s = readFrameSettings(platform::IniFile(folder.file(QStringLiteral("Halvorn.ini"))));
    EXPECT_EQ(s.Transparency, 0);
    EXPECT_FALSE(s.View.FullWidth);
    EXPECT_FALSE(s.View.FullHeight);
    EXPECT_FALSE(s.View.PrintThumbnails || s.View.PdfThumbnails || s.View.ImageThumbnails);
    EXPECT_FALSE(s.View.NoMouseRepositioning);
    EXPECT_FALSE(s.View.TabbedDocuments);
    EXPECT_TRUE(s.View.ShowRulers);
    EXPECT_FALSE(s.View.PhysicalPage);
    EXPECT_EQ(s.View.CustomCloudAddress, QStringLiteral("https://www."));
    EXPECT_EQ(s.View.CustomCloudAddress.size(), 12);
}

TEST(FrameSettings, EveryKeyReachesItsField)
{
    testing_support::TempProgramFolder folder;
    const FrameSettings s = readFrameSettings(iniWith(folder,
        "[Transparency]\r\nValue=30\r\n"
        "[View Layout]\r\nView=1\r\nScreen=1\r\nPhysical Page=1\r\n"
        "[ThumbNails]\r\nPrint View=0\r\nPDF View=1\r\nImage View=0\r\nMouse Position=5\r\n"
        "[InterFace]\r\nTabbed Document=1\r\nView Rulers=0\r\n"
        "[Custom Cloud Storage]\r\nWebsite=https://www.example.org\r\n"));
    EXPECT_EQ(s.Transparency, 30);
    EXPECT_TRUE(s.View.FullWidth);
    EXPECT_TRUE(s.View.FullHeight);
    EXPECT_TRUE(s.View.PhysicalPage);
    EXPECT_FALSE(s.View.PrintThumbnails);
    EXPECT_TRUE(s.View.PdfThumbnails);
    EXPECT_TRUE(s.View.NoMouseRepositioning); // any non-zero integer
    EXPECT_TRUE(s.View.TabbedDocuments);
    // "View Rulers" is read from "Interface": the same section as "InterFace".
    EXPECT_FALSE(s.View.ShowRulers);
    EXPECT_EQ(s.View.CustomCloudAddress, QStringLiteral("https://www.example.org"));
}

TEST(FrameSettings, ValueThatIsNotAnIntegerReadsAsDefault)
{
    testing_support::TempProgramFolder folder;
    const FrameSettings s = readFrameSettings(iniWith(folder,
        "[interface]\r\nview rulers=no\r\ntabbed document=yes\r\n[TRANSPARENCY]\r\nvalue=abc\r\n"));
    EXPECT_TRUE(s.View.ShowRulers);
    EXPECT_FALSE(s.View.TabbedDocuments);
    EXPECT_EQ(s.Transparency, 0);
}

// A transparency of 100 % or more must leave the frame visible and usable.
TEST(FrameSettings, TransparencyGivesAVisibleAlpha)
{
    struct Case { int value; std::optional<int> alpha; };
    const Case cases[] = {
        {0, std::nullopt}, {256, std::nullopt}, // low 8 bits are 0: opaque
        {20, 204}, {50, 128}, {300, 143},       // 300 -> 44 %
        {79, 54}, {80, kMinimumFrameAlpha}, {100, kMinimumFrameAlpha},
        {101, kMinimumFrameAlpha}, {255, kMinimumFrameAlpha}, {-1, kMinimumFrameAlpha},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameAlpha(c.value), c.alpha) << c.value;
}

class RecordingStore : public BrowserEmulationStore {
public:
    bool writeValue(const QString& programName, int value) override
    {
        writes.push_back({programName, value});
        return allow;
    }
    std::vector<std::pair<QString, int>> writes;
    bool allow = true;
};

TEST(BrowserEmulation, MarkerDecidesWhetherTheValueIsWritten)
{
    struct Case { QByteArray ini; bool allow; bool writes; QString markerAfter; };
    const Case cases[] = {
        {"", true, true, QStringLiteral("IE9Word")},                                         // fresh
        {"[Internet Explorer Emulation]\r\nLorvaneWord=IE9Word\r\n", true, false, QStringLiteral("IE9Word")},
        {"[Internet Explorer Emulation]\r\nLorvaneWord=ie9word\r\n", true, true, QStringLiteral("IE9Word")},
        {"", false, true, QStringLiteral("None")},                                           // refused
    };
    for (const Case& c : cases) {
        testing_support::TempProgramFolder folder;
        platform::IniFile ini = iniWith(folder, c.ini);
        RecordingStore store;
        store.allow = c.allow;
        EnableBrowserEmulation(ini, store);
        EXPECT_EQ(!store.writes.empty(), c.writes) << c.ini.constData();
        if (!store.writes.empty()) {
            EXPECT_EQ(store.writes[0].first, QStringLiteral("Scrivora.exe"));
            EXPECT_EQ(store.writes[0].second, 9000);
        }
        const platform::IniFile reread(folder.file(QStringLiteral("Halvorn.ini")));
        EXPECT_EQ(reread.readString(u"Internet Explorer Emulation", u"LorvaneWord", QStringLiteral("None")),
                  c.markerAfter);
    }
}

TEST(BrowserEmulation, DefaultStoreRecordsTheValueInTheProgramFolder)
{
    testing_support::TempProgramFolder folder;
    platform::IniFile ini(folder.file(QStringLiteral("Halvorn.ini")));
    EnableBrowserEmulation(ini, BrowserEmulationStore::instance());
    const platform::IniFile stored(folder.file(QStringLiteral("BrowserEmulation.ini")));
    EXPECT_EQ(stored.readInteger(u"FEATURE_BROWSER_EMULATION", u"Scrivora.exe", 0), 9000);
}

TEST(FramePlacement, SavedPlacementReadsBack)
{
    testing_support::TempProgramFolder folder;
    EXPECT_FALSE(readFramePlacement().has_value());
    QWidget window;
    window.setGeometry(40, 50, 600, 400);
    saveFramePlacement(window);
    const auto placement = readFramePlacement();
    ASSERT_TRUE(placement.has_value());
    EXPECT_FALSE(placement->maximised);
    EXPECT_EQ(placement->normal, QRect(40, 50, 600, 400));

    // The placement component's keys, all in section "TFrameForm".
    const platform::IniFile stored(folder.file(QStringLiteral("Scrivora.INI")));
    struct Key { const char16_t* name; const char* value; };
    const Key keys[] = {
        {u"Flags", "0"}, {u"ShowCmd", "1"}, {u"MinMaxPos", "-1,-1,-1,-1"}, {u"NormPos", "40,50,640,450"}, {u"Visible", "1"},
    };
    for (const Key& key : keys)
        EXPECT_EQ(stored.readString(u"TFrameForm", key.name, QString()), QString::fromLatin1(key.value))
            << QString::fromUtf16(key.name).toStdString();
    EXPECT_GT(stored.readInteger(u"TFrameForm", u"PixelsPerInch", 0), 0);
}

} // namespace
