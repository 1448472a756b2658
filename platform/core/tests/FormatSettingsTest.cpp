#include "FormatSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatSettings, FormatTable)
{
    using platform::FormatSettings::formatDateTime;
    const QDateTime t(QDate(2026, 3, 7), QTime(14, 5, 9, 42));
    const QDateTime morning(QDate(2026, 3, 7), QTime(0, 7, 3));
    struct Case { const char* format; QDateTime value; const char* text; };
    const Case cases[] = {
        {"hh:mm:ss", t, "14:05:09"},
        {"hh:mm:ss AM/PM", t, "02:05:09 PM"},
        {"hh:mm:ss am/pm", morning, "12:07:03 am"},
        {"h:nn:ss AMPM", t, "2:05:09 PM"},
        {"h:n a/p", morning, "12:7 a"},
        {"m/d/yyyy", t, "3/7/2026"},
        {"dd/mm/yy", t, "07/03/26"},
        {"dddd, mmmm d", t, "Saturday, March 7"},
        {"ddd mmm", t, "Sat Mar"},
        {"'at' hh \"h\" nn", t, "at 14 h 05"},
        {"ss.zzz", t, "09.042"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDateTime(QString::fromLatin1(c.format), c.value), QString::fromLatin1(c.text)) << c.format;
}

TEST(FormatSettings, ProgramWideFormatsChangeAndReset)
{
    using namespace platform::FormatSettings;
    resetToDefaults();
    const QString before = longTimeFormat();
    setLongTimeFormat(QStringLiteral("hh:mm:ss"));
    EXPECT_EQ(longTimeFormat(), QStringLiteral("hh:mm:ss"));
    resetToDefaults();
    EXPECT_EQ(longTimeFormat(), before);
}

} // namespace
