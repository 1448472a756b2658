#pragma once
// The document history's two lists, apart from the dialog that shows them: the
// master list (every entry, newest first; the one the list file holds) and the
// shown list (the master list or one filter of it, plus the entries some roads put
// there only). Entries are compared exactly, with letter case; duplicates may stand.
// The roads of the word processor each have one operation here.
#include "ListFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// The file-name part of a path: after the last "\", "/" or ":".
QString fileNamePart(const QString& path);
// From the last "." of the file-name part, dot included; empty without one.
QString fileExtension(const QString& path);

enum class HistoryFilter { All, RichText, Compressed, WordDoc, PlainText, Other };

struct HistoryFind {
    int shownIndex = -1;  // first occurrence in the shown list, -1 when absent
    int masterIndex = -1; // first occurrence in the master list, -1 when absent
    bool inShown() const { return shownIndex >= 0; }
};

class DocumentHistory {
public:
    QStringList master;
    QStringList shown;
    int current = -1; // the shown list's current item
    HistoryFilter filter = HistoryFilter::All;

    // The one history of the program; the history dialog loads and saves it.
    static DocumentHistory& instance();

    bool isInHistory(const QString& path) const;
    HistoryFind find(const QString& path) const;

    // --- roads ---
    // The frame's Open: moves the path up in both lists, or inserts it at the top of
    // both keeping the current entry current.
    void frameOpened(const QString& path);
    // The dialog's Open of shown row `row`: the entry moves to the top of the shown
    // list and its first master copy to the top of the master list.
    void openedFromDialog(int row);
    // Save As under a name that is not a template, file type not Unicode text.
    void saved(const QString& path);
    // Save Selected As and a clicked file link: the shown list only.
    void addShownOnly(const QString& path);

    // --- dialog commands ---
    void applyFilter(HistoryFilter filter);
    // Deletes the shown rows and, for each, the first equal master entry.
    void removeRows(QList<int> rows);
    void clear();
    // First shown row whose file-name part contains `text`, letters A-Z folded; -1.
    int search(const QString& text) const;

    static bool filterKeeps(HistoryFilter filter, const QString& path);
    // Picture of the entry icon by extension.
    static int iconIndex(const QString& path);

    // List file "QuillFileList.dat": read into both lists (false and empty lists
    // when it cannot be read), and the master list written back.
    bool load(const QString& path);
    platform::Status save();

private:
    ListFile file_;
};
