#pragma once
// What poppler's pdfinfo and pdftotext (programs we did not write) say of a PDF file:
// page count, the first page's size in points and its rotation, and the text of one
// page. `missing` tells a test to skip rather than fail when they are not installed.

#include "CheckerRun.h"

#include <QRegularExpression>
#include <QSizeF>

struct PdfReport {
    bool missing = false;
    bool ok = false;
    QString output; // what pdfinfo said, for failure messages
    int pages = 0;
    QSizeF pageSize; // points, as the page stands before its rotation
    int rotation = 0;
    // The page as the reader sees it: turned by its rotation.
    bool landscape() const
    {
        const bool wide = pageSize.width() > pageSize.height();
        return rotation % 180 == 0 ? wide : !wide;
    }
};

inline PdfReport pdfReport(const QString& path)
{
    const CheckerRun run = runChecker(QStringLiteral("pdfinfo"), {path});
    PdfReport report;
    report.missing = run.missing;
    report.output = run.output;
    if (run.exitCode != 0)
        return report;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run.output);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(run.output);
    const QRegularExpressionMatch rot = QRegularExpression(QStringLiteral("Page rot:\\s+(\\d+)")).match(run.output);
    if (!pages.hasMatch() || !size.hasMatch())
        return report;
    report.pages = pages.captured(1).toInt();
    report.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    report.rotation = rot.hasMatch() ? rot.captured(1).toInt() : 0;
    report.ok = true;
    return report;
}

// The text of page `page` (1-based) in reading order, lines joined by "\n"; runs of
// blanks are one blank.
inline QString pdfPageText(const QString& path, int page)
{
    const CheckerRun run = runChecker(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page),
                                                                    QStringLiteral("-l"), QString::number(page),
                                                                    QStringLiteral("-layout"), path, QStringLiteral("-")});
    QString text = run.output;
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    text.remove(QLatin1Char('\f'));
    return text.trimmed();
}
