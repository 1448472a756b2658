#pragma once
// The table editor's two text layouts, Windows-1252 with CR LF after every line.
//
// Table text file: the column count, the row count, then one cell text per line,
// column by column (all rows of column 0, then column 1, ...), texts unchanged.
// CSV file: one line per row, cells joined by commas; a cell holding a space, a
// control character, a double quote or a comma is quoted with inner quotes doubled,
// and a row that is one empty cell is written as "". Cells are never prefixed, so a
// text beginning with "=", "+", "-" or "@" reaches a spreadsheet as it stands.
//
// Reading takes bytes and returns a separate table, so a file that fails to read
// leaves the caller's table alone; the counts it returns are held to 1 to MaxCount
// whatever the file declares, and the cells keep the places the declared counts give
// them.

#include "GridTable.h"
#include "Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace table_files {

constexpr int MaxCount = 100;

// What a table text file holds: counts and texts, nothing else.
struct TableText {
    int cols = 1;
    int rows = 1;
    std::vector<QString> cells; // column by column: cells[col * rows + row]

    QString cell(int col, int row) const { return cells.at(size_t(col) * size_t(rows) + size_t(row)); }
};

QByteArray tableTextBytes(const platform::GridTable& table);
platform::Result<TableText> readTableText(QByteArrayView bytes);

// One count as the table text file holds it: blanks and line ends skipped, up to 32
// characters up to the next blank or control character, a decimal integer with an
// optional sign; 0 at the end. `line` moves past the line that held it.
platform::Result<qint64> readCount(const QStringList& lines, qsizetype& line);

QString csvField(const QString& text);
QByteArray tableCsvBytes(const platform::GridTable& table);

// The path-taking commands; every file is replaced atomically.
platform::Status ExportTableText(const platform::GridTable& table, const QString& path);
platform::Result<TableText> ImportTableText(const QString& path);
platform::Status ExportTableCsv(const platform::GridTable& table, const QString& path);

} // namespace table_files
