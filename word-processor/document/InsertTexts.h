#pragma once
// The texts the Insert commands type at the caret: the date and time in thirteen
// forms (each sets the program-wide formatting settings of its row first and leaves
// them so, as platform::FormatSettings keeps them for the run), letter openings and
// endings, and the special characters.

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace InsertTexts {

enum class DateTime {
    CurrentDate,  // tool button "Insert Current Date": the long date format
    CurrentTime,  // tool button "Insert Current Time": the long time format
    LongDate,     // dd-mmmm-yyyy with blanks
    Date,         // dd/mm/yyyy
    ShortDate,    // dd/mm/yy
    IsoDate,      // yyyy-mm-dd
    ShortIsoDate, // yy-mm-dd
    LongTime,     // the long time format
    ShortTime,    // hh:mm:ss
    AccurateTime, // hh:mm:ss:zzz
    DayOfWeek,
    Month,
    Year,
};

// Sets the row's settings and formats `now` with them.
QString dateTimeText(DateTime kind, const QDateTime& now);

// The present time; tests set a fixed clock (an empty function: the system's).
QDateTime now();
void setClock(std::function<QDateTime()> clock);

struct MenuItem {
    const char* caption;    // also the inserted text, unless `text` is set
    bool separatorAfter = false;
    const char16_t* text = nullptr;
};

// Insert > "Date and Time", in menu order, with their kinds.
struct DateTimeItem {
    const char* caption;
    DateTime kind;
};
const QList<DateTimeItem>& dateTimeMenu();

// The four letter menus: "Brief Inleiding", "Brief Afsluiting", "Salutations",
// "Letter Ending"; each item inserts exactly its caption.
struct PhraseMenu {
    const char* parent; // "Afrikaanse Skrif" or "English Text"
    const char* title;
    QList<MenuItem> items;
};
const QList<PhraseMenu>& phraseMenus();

// Special characters: the Insert menu's list and the tool button's drop-down list,
// each in its own order; a null caption is a separator.
const QList<MenuItem>& specialCharactersMenu();
const QList<MenuItem>& specialCharactersDropDown();

// The text an item inserts.
QString insertedText(const MenuItem& item);

} // namespace InsertTexts
