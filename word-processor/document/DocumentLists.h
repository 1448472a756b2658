#pragma once
// The document history's shown and master lists and the template library's shown
// list: the lists the file commands update. They stand in one place, reachable from
// every window, until the history and template dialogs hold them.

#include <QStringList>

struct DocumentLists {
    QStringList historyShown;
    QStringList historyMaster;
    int historyCurrent = -1; // the shown list's current item
    QStringList templates;

    static DocumentLists& instance();

    // Inserts at the top of the shown list (and of the master list when asked).
    void addToHistory(const QString& path, bool alsoMaster);
    // Moves or inserts a path at the top of both lists, keeping the current item.
    void recordOpened(const QString& path);
    // A template name goes to the top of the template list, once.
    void addTemplate(const QString& path);
    bool isInHistory(const QString& path) const;
};
