#include "TableFiles.h"

#include "AtomicSave.h"
#include "Cp1252.h"
#include "LineList.h"

#include <algorithm>

namespace table_files {

using platform::Result;
using platform::Status;

namespace {

const QString InvalidNumber = QStringLiteral("Invalid numeric input");
// Far above any table of 100 by 100 texts a person types.
constexpr qint64 MaxFileBytes = qint64(64) << 20;

bool isDelimiter(QChar c) { return c.unicode() <= 0x20; }

} // namespace

QByteArray tableTextBytes(const platform::GridTable& table)
{
    QStringList lines{QString::number(table.colCount()), QString::number(table.rowCount())};
    for (int c = 0; c < table.colCount(); ++c)
        for (int r = 0; r < table.rowCount(); ++r)
            lines.append(table.cell(c, r));
    return platform::LineList::join(lines);
}

Result<qint64> readCount(const QStringList& lines, qsizetype& line)
{
    for (; line < lines.size(); ++line) {
        const QString& text = lines[line];
        const auto start = std::find_if_not(text.begin(), text.end(), isDelimiter);
        if (start == text.end())
            continue;
        const auto end = std::find_if(start, std::min(start + 32, text.end()), isDelimiter);
        const QString token(start, end - start);
        ++line;
        bool ok = false;
        const qint64 value = token.toInt(&ok, 10);
        // toInt takes a leading "+" or "-" and nothing else but digits.
        if (!ok)
            return Result<qint64>::failure(InvalidNumber);
        return value;
    }
    return qint64(0);
}

Result<TableText> readTableText(QByteArrayView bytes)
{
    const QStringList lines = platform::LineList::split(platform::Cp1252::toUnicode(bytes));
    qsizetype line = 0;
    const Result<qint64> cols = readCount(lines, line);
    if (!cols)
        return cols.status();
    const Result<qint64> rows = readCount(lines, line);
    if (!rows)
        return rows.status();
    // The declared counts place the cells; the table keeps at most MaxCount of each.
    const qint64 declaredRows = std::max<qint64>(*rows, 1);
    TableText table;
    table.cols = int(std::clamp<qint64>(*cols, 1, MaxCount));
    table.rows = int(std::clamp<qint64>(*rows, 1, MaxCount));
    table.cells.resize(size_t(table.cols) * size_t(table.rows));
    for (qint64 i = 0; line + i < lines.size(); ++i) {
        const qint64 col = i / declaredRows;
        const qint64 row = i % declaredRows;
        if (col >= table.cols)
            break;
        if (row < table.rows)
            table.cells[size_t(col) * size_t(table.rows) + size_t(row)] = lines[line + i];
    }
    return table;
}

QString csvField(const QString& text)
{
    const bool quote = std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 1 && c.unicode() <= 0x20) || c == QLatin1Char('"') || c == QLatin1Char(',');
    });
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray tableCsvBytes(const platform::GridTable& table)
{
    QStringList lines;
    for (int r = 0; r < table.rowCount(); ++r) {
        if (table.colCount() == 1 && table.cell(0, r).isEmpty()) {
            lines.append(QStringLiteral("\"\""));
            continue;
        }
        QStringList fields;
        for (int c = 0; c < table.colCount(); ++c)
            fields.append(csvField(table.cell(c, r)));
        lines.append(fields.join(QLatin1Char(',')));
    }
    return platform::LineList::join(lines);
}

Status ExportTableText(const platform::GridTable& table, const QString& path)
{
    return platform::saveFileAtomically(path, tableTextBytes(table));
}

Result<TableText> ImportTableText(const QString& path)
{
    const Result<QByteArray> bytes = platform::readWholeFile(path, MaxFileBytes);
    if (!bytes)
        return bytes.status();
    return readTableText(*bytes);
}

Status ExportTableCsv(const platform::GridTable& table, const QString& path)
{
    return platform::saveFileAtomically(path, tableCsvBytes(table));
}

} // namespace table_files
