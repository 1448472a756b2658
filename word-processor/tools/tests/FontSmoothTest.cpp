#include "CaseNames.h"
#include "FontSmooth.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The desktop as a test sets it up; records what the window asks of it.
class FakeSmoothing : public FontSmoothingSystem {
public:
    FakeSmoothing() { FontSmoothingSystem::setInstance(this); }
    ~FakeSmoothing() override { FontSmoothingSystem::setInstance(nullptr); }

    std::optional<bool> on = true;
    bool kinds = true;
    unsigned type = Standard;
    std::optional<unsigned> contrastValue;
    std::vector<bool> sets;
    int settingsOpened = 0;

    std::optional<bool> smoothing() override { return on; }
    bool reportsKinds() override { return kinds; }
    unsigned smoothingType() override { return type; }
    std::optional<unsigned> contrast() override { return contrastValue; }
    bool setSmoothing(bool value) override
    {
        sets.push_back(value);
        on = value;
        return true;
    }
    bool openDisplaySettings() override
    {
        ++settingsOpened;
        return true;
    }
};

struct StateCase {
    const char* name;
    std::optional<bool> on;
    bool kinds;
    unsigned type;
    std::optional<unsigned> contrast;
    bool checked;
    bool standardMarked;
    bool clearTypeMarked;
    const char* contrastText;
    bool changeEnabled;
    bool unsupportedMessage;
};

std::ostream& operator<<(std::ostream& out, const StateCase& c)
{
    return out << c.name;
}

const StateCase kStates[] = {
    {"SubpixelWithContrast", true, true, FontSmoothingSystem::Subpixel, 1200u, true, false, true, "1200", true, false},
    {"StandardKeepsTheContrastText", true, true, FontSmoothingSystem::Standard, 1200u, true, true, false, "1400", true, false},
    {"SubpixelWithoutContrast", true, true, FontSmoothingSystem::Subpixel, std::nullopt, true, false, true, "1400", true, false},
    {"SwitchedOff", false, true, 0, std::nullopt, false, false, false, "1400", true, false},
    {"UnknownTypeMarksNothing", true, true, 7, 900u, true, false, false, "1400", true, false},
    // A desktop that tells only on or off: the read-outs stay as they are.
    {"NoKinds", true, false, FontSmoothingSystem::Subpixel, 1200u, true, false, false, "1400", false, false},
    {"QueryFails", std::nullopt, false, 0, std::nullopt, false, false, false, "1400", false, true},
};

class FontSmoothingStates : public testing::TestWithParam<StateCase> {};

TEST_P(FontSmoothingStates, ShowingReadsTheDesktopsState)
{
    const StateCase& c = GetParam();
    testing_support::ScriptedDialogs dialogs;
    FakeSmoothing desktop;
    desktop.on = c.on;
    desktop.kinds = c.kinds;
    desktop.type = c.type;
    desktop.contrastValue = c.contrast;
    TfrmFontSmoothing window;
    window.LoadFontSmoothingState();
    EXPECT_EQ(window.chkAnti->isChecked(), c.checked);
    EXPECT_EQ(window.rdbStandard->isChecked(), c.standardMarked);
    EXPECT_EQ(window.rdbClearType->isChecked(), c.clearTypeMarked);
    EXPECT_EQ(window.lblContrast->text(), QString::fromLatin1(c.contrastText));
    EXPECT_EQ(window.btnChange->isEnabled(), c.changeEnabled);
    EXPECT_FALSE(window.rdbStandard->isEnabled());
    EXPECT_FALSE(window.rdbClearType->isEnabled());
    if (c.unsupportedMessage)
        EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Font Smoothing is not supported in this version of Windows.")});
    else
        EXPECT_TRUE(dialogs.messages.empty());
    // Reading never writes the state back.
    EXPECT_TRUE(desktop.sets.empty());
}

INSTANTIATE_TEST_SUITE_P(FontSmoothing, FontSmoothingStates, testing::ValuesIn(kStates), CaseName());

TEST(FontSmoothing, ReadOutsKeepWhatAnEarlierShowingPutThere)
{
    testing_support::ScriptedDialogs dialogs;
    FakeSmoothing desktop;
    desktop.type = FontSmoothingSystem::Subpixel;
    desktop.contrastValue = 1200;
    TfrmFontSmoothing window;
    window.LoadFontSmoothingState();
    desktop.type = FontSmoothingSystem::Standard;
    window.LoadFontSmoothingState();
    EXPECT_TRUE(window.rdbStandard->isChecked());
    EXPECT_FALSE(window.rdbClearType->isChecked());
    EXPECT_EQ(window.lblContrast->text(), QStringLiteral("1200"));
    // A type the desktop does not name leaves the last marking.
    desktop.type = 0;
    window.LoadFontSmoothingState();
    EXPECT_TRUE(window.rdbStandard->isChecked());
}

TEST(FontSmoothing, TheCheckBoxSwitchesTheDesktopAtOnce)
{
    testing_support::ScriptedDialogs dialogs;
    FakeSmoothing desktop;
    TfrmFontSmoothing window;
    window.LoadFontSmoothingState();
    window.chkAnti->click();
    window.chkAnti->click();
    EXPECT_EQ(desktop.sets, (std::vector<bool>{false, true}));
    window.btnChange->setEnabled(true);
    window.btnChange->click();
    EXPECT_EQ(desktop.settingsOpened, 1);
    window.SpeedButton1->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Information);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("This is a short help tutorial.\n\nTo turn on/off")));
    EXPECT_EQ(dialogs.messages[0].text.count(QLatin1Char('\n')), 8);
}

TEST(FontSmoothing, WindowLayout)
{
    testing_support::ScriptedDialogs dialogs;
    FakeSmoothing desktop;
    TfrmFontSmoothing window;
    EXPECT_EQ(window.size(), QSize(518, 374));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Enhance Font Smoothing Options"));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.RbPanel1->height(), 45);
    EXPECT_EQ(window.GroupBox1->title(), QStringLiteral("   Windows XP and Above   "));
    EXPECT_FALSE(window.btnChange->isEnabled());
    EXPECT_EQ(window.lblContrast->text(), QStringLiteral("1400"));
}

struct ParseCase {
    const char* name;
    const char* output;
    DesktopFontSmoothing::Antialiasing value;
};

std::ostream& operator<<(std::ostream& out, const ParseCase& c)
{
    return out << c.name;
}

class DesktopSetting : public testing::TestWithParam<ParseCase> {};

TEST_P(DesktopSetting, ParsesTheInterfaceSetting)
{
    EXPECT_EQ(DesktopFontSmoothing::parse(GetParam().output), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(FontSmoothing, DesktopSetting,
                         testing::Values(ParseCase{"None", "'none'\n", DesktopFontSmoothing::Antialiasing::None},
                                         ParseCase{"Grayscale", "'grayscale'\n", DesktopFontSmoothing::Antialiasing::Grayscale},
                                         ParseCase{"Rgba", "'rgba'", DesktopFontSmoothing::Antialiasing::Rgba},
                                         ParseCase{"Unquoted", "rgba\n", DesktopFontSmoothing::Antialiasing::Unknown},
                                         ParseCase{"Empty", "", DesktopFontSmoothing::Antialiasing::Unknown},
                                         ParseCase{"OtherWord", "'subpixel'", DesktopFontSmoothing::Antialiasing::Unknown}),
                         CaseName());

// The real back end against the settings program with a memory store of its own, so
// the user's desktop is never touched.
TEST(FontSmoothing, DesktopBackEndReadsAndSetsThroughTheSettingsProgram)
{
    const QByteArray old = qgetenv("GSETTINGS_BACKEND");
    qputenv("GSETTINGS_BACKEND", "memory");
    DesktopFontSmoothing desktop;
    const std::optional<bool> on = desktop.smoothing();
    if (!on) {
        old.isNull() ? qunsetenv("GSETTINGS_BACKEND") : qputenv("GSETTINGS_BACKEND", old);
        GTEST_SKIP() << "no gsettings with the GNOME interface schema here";
    }
    EXPECT_TRUE(desktop.reportsKinds());
    const unsigned type = desktop.smoothingType();
    EXPECT_TRUE(type == FontSmoothingSystem::Standard || type == FontSmoothingSystem::Subpixel || !*on);
    EXPECT_TRUE(desktop.setSmoothing(false));
    EXPECT_TRUE(desktop.setSmoothing(true));
    EXPECT_FALSE(desktop.contrast());
    old.isNull() ? qunsetenv("GSETTINGS_BACKEND") : qputenv("GSETTINGS_BACKEND", old);
}

} // namespace
