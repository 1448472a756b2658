#pragma once
// What the document window hands to programs and libraries outside it: which program
// each command starts, where it is looked for and with which arguments; the e-mail
// hand-off files; the options and about libraries with their one export; the help
// pages. No widgets: the window asks, shows the messages and calls these.
//
// Programs and libraries are found only in the program folder, its Tools folder or on
// the absolute entries of PATH, never in the working folder. The hand-off files name
// the user's document, so they are written atomically and readable by the user only.
#include "platform/core/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace OutsidePrograms {

enum class Program { EnvelopePrinter, ListSorter, Spreadsheet, SpellChecker, Mail };

enum class Place { ToolsFolder, ProgramFolder, Path };

struct ProgramEntry {
    const char* fileName; // as the suite names it; "Posterra.exe" finds "Posterra" too
    Place place;
    QStringList arguments;
    const char* missingMessage; // an information message
};

const ProgramEntry& entry(Program program);
// The absolute path of the program, or empty when it is not there.
QString locate(Program program);
// Starts the program without waiting. A failure carries the message to show.
platform::Status start(Program program);

// "Forward.dat": the document's full path as this system spells file names, CR LF.
QByteArray forwardFileBytes(const QString& documentPath);
// "BodyText.txt": the message placeholder, CR LF.
QByteArray bodyTextBytes();
// Replaces both files in the program folder.
platform::Status writeHandOffFiles(const QString& documentPath);

enum class Library { Options, About };

struct LibraryEntry {
    const char* fileName;       // in the program folder
    const char* loadMessage;    // shown when the library cannot be loaded
    const char* locateMessage;  // shown when it has no "ShowForm"
};

const LibraryEntry& entry(Library library);
// Loads the library from the program folder, calls its "ShowForm" (which shows its
// window modally and returns when it is closed) and unloads it again, also after a
// failure. A failure carries the message to show.
platform::Status showLibraryForm(Library library);

// The application's help: a help file name ("Tessaly.hlp") and the page of a topic
// in it. The help is shipped as HTML pages in "Help/<name>/<topic>.html".
inline const char* const kEnglishHelp = "Tessaly.hlp";
inline const char* const kAfrikaansHelp = "Mirabond.hlp";
constexpr int kHelpIndexTopic = 100;
QString helpFile();
void setHelpFile(const QString& name);
QString helpPage(const QString& helpFileName, int topic);

// The online pages the web window shows: the title of its panel and the address.
enum class OnlinePage { Translations, Dictionary, Tutorials, Downloads, FileConversions, Updates, Dropbox, OneDrive };
struct OnlinePageEntry {
    const char* title;
    const char* address;
};
const OnlinePageEntry& entry(OnlinePage page);
inline const char* const kCustomCloudTitle = "Online Cloud Storage";

} // namespace OutsidePrograms
