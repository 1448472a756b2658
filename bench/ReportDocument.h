#pragma once
// The long documents the page benchmarks lay out: paragraphs of a bold numbered lead
// ("%1" is the number) and a body of ordinary words. With the default text, 12,000
// make about 300 A4 pages at the default margins.
#include <QTextCursor>
#include <QTextDocument>

inline void fillReportDocument(QTextDocument& doc, int paragraphs, const QString& lead = QStringLiteral("Paragraph %1 "),
                               const QString& body = QStringLiteral(
                                   "with some ordinary words that wrap across the width of the page, "
                                   "repeated to make a few lines of text in every paragraph of the report."))
{
    QTextCursor c(&doc);
    QTextCharFormat plain, bold;
    bold.setFontWeight(QFont::Bold);
    for (int i = 0; i < paragraphs; ++i) {
        if (i)
            c.insertBlock();
        c.insertText(lead.arg(i), bold);
        c.insertText(body, plain);
    }
}
