#include "InsertTexts.h"

#include "platform/core/FormatSettings.h"

namespace InsertTexts {
namespace {

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

} // namespace

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

QString dateTimeText(DateTime kind, const QDateTime& value)
{
    using namespace platform::FormatSettings;
    const auto date = [&](QChar separator, const char* format) {
        if (!separator.isNull())
            setDateSeparator(separator);
        setShortDateFormat(QString::fromLatin1(format));
        return formatDate(shortDateFormat(), value.date());
    };
    const auto time = [&] { return formatTime(longTimeFormat(), value.time()); };
    switch (kind) {
    case DateTime::CurrentDate:
        return date(u' ', "dddddd");
    case DateTime::CurrentTime:
    case DateTime::LongTime:
        setShortTimeFormat(QStringLiteral("tt"));
        return time();
    case DateTime::LongDate:
        return date(u' ', "dd/mmmm/yyyy");
    case DateTime::Date:
        return date(u'/', "dd/mm/yyyy");
    case DateTime::ShortDate:
        return date(u'/', "dd/mm/yy");
    case DateTime::IsoDate:
        return date(u'-', "yyyy/mm/dd");
    case DateTime::ShortIsoDate:
        return date(u'-', "yy/mm/dd");
    case DateTime::ShortTime:
        setLongTimeFormat(QStringLiteral("hh:mm:ss"));
        return time();
    case DateTime::AccurateTime:
        setLongTimeFormat(QStringLiteral("hh:mm:ss:zzz"));
        return time();
    case DateTime::DayOfWeek:
        return date(QChar(), "dddd");
    case DateTime::Month:
        return date(QChar(), "mmmm");
    case DateTime::Year:
        return date(QChar(), "yyyy");
    }
    return {};
}

const QList<DateTimeItem>& dateTimeMenu()
{
    static const QList<DateTimeItem> items{
        {"Long Date - dd-mmmm-yyyy", DateTime::LongDate},
        {"Date - dd/mm/yyyy", DateTime::Date},
        {"Short Date - dd/mm/yy", DateTime::ShortDate},
        {"Date - yyyy-mm-dd", DateTime::IsoDate},
        {"Short Date - yy-mm-dd", DateTime::ShortIsoDate},
        {"Long Time - hh:mm:ss AM/PM", DateTime::LongTime},
        {"Short Time - hh:mm:ss", DateTime::ShortTime},
        {"Accurate Time - hh:mm:ss:zzz", DateTime::AccurateTime},
        {"Day of the Week", DateTime::DayOfWeek},
        {"Month of the Year", DateTime::Month},
        {"Year of this Century", DateTime::Year},
    };
    return items;
}

const QList<PhraseMenu>& phraseMenus()
{
    static const QList<PhraseMenu> menus{
        {"Afrikaanse Skrif", "Brief Inleiding",
         {{"Heil die leser"}, {"HEIL DIE LESER"}, {"Geagte Heer/Dame", true}, {"Beste"}, {"Geagte", true},
          {"Liewe"}, {"My beste vriend"}}},
        {"Afrikaanse Skrif", "Brief Afsluiting",
         {{"Die uwe"}, {"Opreg die uwe"}, {"Vriendskaplik die uwe"}, {"Hoogagtend die uwe", true}, {"Groete"},
          {"Hartlike groete"}, {"Opregte groete"}, {"Groete aan almal"}, {"Vriendelike groete"},
          {"Vriendskaplik en hoogagtend", true}, {"Jou opregte vriend"}, {"Sterkte en voorspoed"}}},
        {"English Text", "Salutations",
         {{"Dear"}, {"Dear Sir"}, {"Dear Madam"}, {"Dear Sir/Madam"}, {"To Whom it May Concern"}}},
        {"English Text", "Letter Ending",
         {{"Yours truly"}, {"Yours faithfully"}, {"Cordially yours"}, {"Respectfully yours", true}, {"Regards"},
          {"Kind regards"}, {"Yours sincerely"}, {"Sincerely yours"}, {"Kind personal regards", true},
          {"Take care"}, {"Always your sincere friend"}, {"Sincere personal greetings"}}},
    };
    return menus;
}

namespace {

// The letters' captions are indented by blanks.
const MenuItem kApostropheN{"   'n", false, u"'n"};
const MenuItem kECircumflex{"   \u00EA", false, u"\u00EA"};
const MenuItem kEDiaeresis{"   \u00EB", false, u"\u00EB"};
const MenuItem kIDiaeresis{"   \u00EF", false, u"\u00EF"};
const MenuItem kEAcute{"   \u00E9", false, u"\u00E9"};
const MenuItem kEGrave{"   \u00E8", false, u"\u00E8"};
const MenuItem kAGrave{"   \u00E0", false, u"\u00E0"};
const MenuItem kAAcute{"   \u00E1", false, u"\u00E1"};
const MenuItem kADiaeresis{"   \u00E4", false, u"\u00E4"};
const MenuItem kODiaeresis{"   \u00F6", false, u"\u00F6"};
const MenuItem kUDiaeresis{"   \u00FC", false, u"\u00FC"};
const MenuItem kOpeningQuote{"Opening Smart Quote", false, u"\u201C"};
const MenuItem kClosingQuote{"Closing Smart Quote", false, u"\u201D"};
const MenuItem kRegistered{"Registered \u00AE", false, u"\u00AE"};
const MenuItem kTrademark{"Trademark TM", false, u"\u2122"};
const MenuItem kCopyright{"Copyright \u00A9", false, u"\u00A9"};
const MenuItem kSeparator{nullptr};

} // namespace

const QList<MenuItem>& specialCharactersMenu()
{
    static const QList<MenuItem> items{kApostropheN, kECircumflex, kEDiaeresis, kIDiaeresis, kEAcute,
                                       kEGrave,      kSeparator,   kOpeningQuote, kClosingQuote, kSeparator,
                                       kRegistered,  kTrademark,   kCopyright};
    return items;
}

const QList<MenuItem>& specialCharactersDropDown()
{
    static const QList<MenuItem> items{kApostropheN, kECircumflex,  kSeparator,    kAGrave,      kAAcute,
                                       kEGrave,      kEAcute,       kSeparator,    kADiaeresis,  kEDiaeresis,
                                       kIDiaeresis,  kODiaeresis,   kUDiaeresis,   kSeparator,   kOpeningQuote,
                                       kClosingQuote, kSeparator,   kRegistered,   kTrademark,   kCopyright};
    return items;
}

QString insertedText(const MenuItem& item)
{
    if (item.text)
        return QString::fromUtf16(item.text);
    return QString::fromUtf8(item.caption);
}

} // namespace InsertTexts
