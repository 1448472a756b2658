#include "DocumentLists.h"

DocumentLists& DocumentLists::instance()
{
    static DocumentLists lists;
    return lists;
}

void DocumentLists::addToHistory(const QString& path, bool alsoMaster)
{
    historyShown.prepend(path);
    if (alsoMaster)
        historyMaster.prepend(path);
}

void DocumentLists::recordOpened(const QString& path)
{
    const int remembered = historyCurrent;
    const qsizetype i = historyShown.indexOf(path);
    const qsizetype j = historyMaster.indexOf(path);
    if (i >= 0) {
        historyShown.move(i, 0);
        // Not in the master list: its entry 0 "moves" to the top, which changes nothing.
        if (j > 0)
            historyMaster.move(j, 0);
        return;
    }
    historyShown.prepend(path);
    historyMaster.prepend(path);
    if (historyCurrent != historyShown.size() - 1)
        historyCurrent = remembered + 1;
}

void DocumentLists::addTemplate(const QString& path)
{
    if (!templates.isEmpty() && templates.first() == path)
        templates.removeFirst();
    templates.prepend(path);
}

bool DocumentLists::isInHistory(const QString& path) const
{
    return historyMaster.contains(path, Qt::CaseSensitive);
}
