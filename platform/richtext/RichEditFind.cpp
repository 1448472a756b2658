#include "RichEditFind.h"

#include <QTextCursor>
#include <QTextDocument>

namespace platform {

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

QString controlText(const QTextDocument& document)
{
    QTextCursor c(const_cast<QTextDocument*>(&document));
    c.select(QTextCursor::Document);
    QString t = c.selectedText();
    t.replace(QChar(QChar::ParagraphSeparator), QChar(u'\r'));
    return t;
}

bool matchesAt(const QString& text, int at, const QString& what, FindOptions options)
{
    const Qt::CaseSensitivity cs = options.testFlag(FindOption::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (QStringView(text).mid(at, what.size()).compare(what, cs) != 0)
        return false;
    if (options.testFlag(FindOption::WholeWord)) {
        if (at > 0 && isWordChar(text.at(at - 1)))
            return false;
        const int end = at + what.size();
        if (end < text.size() && isWordChar(text.at(end)))
            return false;
    }
    return true;
}

} // namespace

int findText(const QTextDocument& document, const QString& what, int from, FindOptions options, int to)
{
    if (what.isEmpty())
        return -1;
    const QString text = controlText(document);
    const int n = text.size();
    from = std::clamp(from, 0, n);
    if (!options.testFlag(FindOption::Backward)) {
        const int end = to < 0 ? n : std::clamp(to, from, n);
        for (int at = from; at + what.size() <= end; ++at)
            if (matchesAt(text, at, what, options))
                return at;
        return -1;
    }
    const int start = to < 0 ? 0 : std::clamp(to, 0, from);
    for (int at = from - int(what.size()); at >= start; --at)
        if (matchesAt(text, at, what, options))
            return at;
    return -1;
}

QVector<int> findAll(const QTextDocument& document, const QString& what, int from, FindOptions options)
{
    QVector<int> matches;
    if (what.isEmpty())
        return matches;
    const QString text = controlText(document);
    const Qt::CaseSensitivity cs = options.testFlag(FindOption::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype at = std::clamp<qsizetype>(from, 0, text.size());
    while ((at = text.indexOf(what, at, cs)) >= 0) {
        if (matchesAt(text, int(at), what, options)) {
            matches.push_back(int(at));
            at += what.size();
        } else {
            ++at;
        }
    }
    return matches;
}

} // namespace platform
