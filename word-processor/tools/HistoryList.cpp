#include "HistoryList.h"

#include <algorithm>

namespace {

bool isPathSeparator(QChar c)
{
    return c == u'\\' || c == u'/' || c == u':';
}

// Only A to Z fold, as the dialog's search compares.
QString foldAsciiLetters(QString text)
{
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return text;
}

} // namespace

QString fileNamePart(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isPathSeparator(path[i]))
            return path.mid(i + 1);
    return path;
}

QString fileExtension(const QString& path)
{
    const QString name = fileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

DocumentHistory& DocumentHistory::instance()
{
    static DocumentHistory history;
    return history;
}

bool DocumentHistory::isInHistory(const QString& path) const
{
    return master.contains(path, Qt::CaseSensitive);
}

HistoryFind DocumentHistory::find(const QString& path) const
{
    return {int(shown.indexOf(path)), int(master.indexOf(path))};
}

void DocumentHistory::frameOpened(const QString& path)
{
    const int remembered = current;
    const HistoryFind found = find(path);
    if (found.inShown()) {
        shown.move(found.shownIndex, 0);
        // A path the master list does not hold moves nothing there.
        if (found.masterIndex > 0)
            master.move(found.masterIndex, 0);
        return;
    }
    shown.prepend(path);
    master.prepend(path);
    if (current != shown.size() - 1)
        current = remembered + 1;
}

void DocumentHistory::openedFromDialog(int row)
{
    if (row < 0 || row >= shown.size())
        return;
    const QString path = shown[row];
    // Insert at the top, then delete the old row, which the insertion moved down.
    shown.prepend(path);
    shown.removeAt(row + 1);
    const qsizetype inMaster = master.indexOf(path);
    if (inMaster > 0)
        master.move(inMaster, 0);
    current = 0;
}

void DocumentHistory::saved(const QString& path)
{
    if (isInHistory(path))
        return;
    shown.prepend(path);
    master.prepend(path);
}

void DocumentHistory::addShownOnly(const QString& path)
{
    shown.prepend(path);
}

bool DocumentHistory::filterKeeps(HistoryFilter filter, const QString& path)
{
    const QString ext = fileExtension(path);
    switch (filter) {
    case HistoryFilter::All:
        return true;
    case HistoryFilter::RichText:
        return ext == QLatin1String(".rtf");
    case HistoryFilter::Compressed:
        return ext == QLatin1String(".rtc");
    case HistoryFilter::WordDoc:
        return ext == QLatin1String(".doc");
    case HistoryFilter::PlainText:
        return ext == QLatin1String(".txt");
    case HistoryFilter::Other:
        for (const char* other : {".xml", ".htm", ".sql", ".cpp", ".pas", ".h"})
            if (ext == QLatin1String(other))
                return true;
        return false;
    }
    return false;
}

void DocumentHistory::applyFilter(HistoryFilter chosen)
{
    filter = chosen;
    QStringList kept;
    for (const QString& entry : master)
        if (filterKeeps(chosen, entry))
            kept.append(entry);
    shown = kept;
    current = shown.isEmpty() ? -1 : 0;
}

void DocumentHistory::removeRows(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        if (row >= 0 && row < shown.size()) {
            const qsizetype inMaster = master.indexOf(shown[row]);
            if (inMaster >= 0)
                master.removeAt(inMaster);
        }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it >= 0 && *it < shown.size())
            shown.removeAt(*it);
    if (current >= shown.size())
        current = int(shown.size()) - 1;
}

void DocumentHistory::clear()
{
    master.clear();
    shown.clear();
    current = -1;
}

int DocumentHistory::search(const QString& text) const
{
    const QString needle = foldAsciiLetters(text);
    for (int i = 0; i < shown.size(); ++i)
        if (foldAsciiLetters(fileNamePart(shown[i])).contains(needle))
            return i;
    return -1;
}

int DocumentHistory::iconIndex(const QString& path)
{
    const QString ext = fileExtension(path);
    if (ext == QLatin1String(".rtf"))
        return 2;
    if (ext == QLatin1String(".doc"))
        return 3;
    if (ext == QLatin1String(".rtc"))
        return 6;
    if (ext == QLatin1String(".txt"))
        return 0;
    if (ext == QLatin1String(".htm") || ext == QLatin1String(".html") || ext == QLatin1String(".xml"))
        return 4;
    return 1;
}

bool DocumentHistory::load(const QString& path)
{
    file_.setPath(path);
    auto lines = file_.readLines();
    if (!lines) {
        clear();
        return false;
    }
    shown = lines.value();
    master = shown;
    current = shown.isEmpty() ? -1 : 0;
    return true;
}

platform::Status DocumentHistory::save()
{
    shown = master;
    return file_.writeLines(master);
}
