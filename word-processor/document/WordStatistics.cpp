#include "WordStatistics.h"

#include "FormatSettings.h"

#include <QAbstractTextDocumentLayout>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace WordStatistics {

bool IsWordSeparator(char32_t code)
{
    if (code <= 32)
        return true;
    switch (code) {
    case '!': case '#': case '$': case '%': case '(': case ')': case '*': case ',':
    case '.': case '/': case ':': case ';': case '?': case '@': case '\\': case '^':
        return true;
    default:
        return false;
    }
}

Counts count(QStringView text)
{
    Counts c;
    bool inWord = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t code = text[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (code == QChar::LineSeparator)
            code = '\n'; // the control's text has line breaks as LF
        if (IsWordSeparator(code)) {
            ++c.separators;
            inWord = false;
        } else {
            ++c.wordChars;
            c.words += inWord ? 0 : 1;
            inWord = true;
        }
    }
    return c;
}

namespace {

Counts& operator+=(Counts& a, const Counts& b)
{
    a.words += b.words;
    a.wordChars += b.wordChars;
    a.separators += b.separators;
    return a;
}

Counts& operator-=(Counts& a, const Counts& b)
{
    a.words -= b.words;
    a.wordChars -= b.wordChars;
    a.separators -= b.separators;
    return a;
}

} // namespace

DocumentCounts::DocumentCounts(QTextDocument& document)
    : QObject(&document)
    , document_(document)
{
    // The document reports changes only once it has a layout.
    document.documentLayout();
    recountAll();
    connect(&document, &QTextDocument::contentsChange, this, &DocumentCounts::changed);
}

Counts DocumentCounts::totals() const
{
    Counts c = sum_;
    // Paragraphs are joined by CR LF: two separators, never inside a word.
    c.separators += 2 * qint64(std::max<qsizetype>(qsizetype(paragraphs_.size()) - 1, 0));
    return c;
}

void DocumentCounts::recountAll()
{
    paragraphs_.clear();
    paragraphs_.reserve(size_t(document_.blockCount()));
    sum_ = Counts();
    for (QTextBlock b = document_.begin(); b.isValid(); b = b.next()) {
        paragraphs_.push_back(count(b.text()));
        sum_ += paragraphs_.back();
    }
}

void DocumentCounts::changed(int from, int removed, int added)
{
    Q_UNUSED(removed);
    const QTextBlock first = document_.findBlock(from);
    QTextBlock last = document_.findBlock(from + added);
    if (!last.isValid())
        last = document_.lastBlock();
    const qsizetype oldCount = qsizetype(paragraphs_.size());
    const qsizetype newCount = document_.blockCount();
    if (!first.isValid() || oldCount == 0) {
        recountAll();
        return;
    }
    const qsizetype begin = first.blockNumber();
    const qsizetype newSpan = last.blockNumber() - begin + 1;
    const qsizetype oldSpan = newSpan - (newCount - oldCount);
    if (oldSpan < 1 || begin + oldSpan > oldCount) {
        recountAll();
        return;
    }
    for (qsizetype i = begin; i < begin + oldSpan; ++i)
        sum_ -= paragraphs_[size_t(i)];
    if (oldSpan != newSpan) {
        const auto at = paragraphs_.begin() + begin;
        if (newSpan > oldSpan)
            paragraphs_.insert(at, size_t(newSpan - oldSpan), Counts());
        else
            paragraphs_.erase(at, at + (oldSpan - newSpan));
    }
    QTextBlock b = first;
    for (qsizetype i = begin; i < begin + newSpan && b.isValid(); ++i, b = b.next()) {
        paragraphs_[size_t(i)] = count(b.text());
        sum_ += paragraphs_[size_t(i)];
    }
}

CaretPlace caretPlace(const QTextCursor& cursor)
{
    const QTextBlock block = cursor.block();
    CaretPlace place;
    place.line = block.firstLineNumber();
    const int inBlock = cursor.positionInBlock();
    const QTextLayout* layout = block.layout();
    if (layout && layout->lineCount() > 0) {
        QTextLine line = layout->lineForTextPosition(inBlock);
        if (!line.isValid())
            line = layout->lineAt(layout->lineCount() - 1);
        place.line += line.lineNumber();
        place.column = inBlock - line.textStart();
    } else {
        place.column = inBlock;
    }
    return place;
}

int lineCount(const QTextDocument& document)
{
    int lines = document.lineCount();
    if (lines > 0 && document.lastBlock().length() <= 1)
        --lines;
    return lines;
}

QString wordsPerLine(qint64 words, int lines)
{
    const double value = double(words) / double(std::max(lines, 1));
    return QStringLiteral("%1").arg(value, 8, 'f', 2);
}

} // namespace WordStatistics

namespace DocumentStatistics {

QString elapsedText(qint64 seconds)
{
    seconds = qAbs(seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString message(const QDateTime& now, const QDateTime& start)
{
    using namespace platform::FormatSettings;
    const QString nowText = formatTime(longTimeFormat(), now.time());
    const QString startText = formatTime(longTimeFormat(), start.time());
    setLongTimeFormat(QStringLiteral("hh:mm:ss"));
    const QString date = formatDate(shortDateFormat(), now.date());
    const QString open = elapsedText(start.secsTo(now));
    setLongTimeFormat(QStringLiteral("hh:mm:ss AM/PM"));
    return QStringList{QStringLiteral("Curent Date: ") + date, QString(), QStringLiteral("Current Time: ") + nowText,
                       QString(), QStringLiteral("Document Start Time: ") + startText, QString(),
                       QStringLiteral("Document Open Time: ") + open}
        .join(QStringLiteral("\r\n"));
}

} // namespace DocumentStatistics
