#pragma once
// The contact CSV file: Windows-1252 text, CR LF after every line, no quoting. The
// exporter writes the twelve text fields; the importer reads any file of that plain
// shape through a column mapping, a line at a time, all lines or none.

#include "ContactStore.h"
#include "Result.h"

#include <QIODevice>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace address_book {

// Header "Name,...,WebPage", then one line per record in store order. A store that
// is not open is refused with its own error.
platform::Status writeContactsCsv(const ContactStore& store, QIODevice& out);
// How many characters of the store's texts Windows-1252 lacks: the CSV file gets a
// "?" for each (a pair of surrogates is one character).
qsizetype csvUnwritableCharacters(const ContactStore& store);

// Every comma separates; an empty line is one empty value.
QStringList splitCsvLine(const QString& line);

// The lines of a file, read a piece at a time as the line lists are read: CR, LF or
// CR LF ends a line, and a last line break makes no empty line.
class CsvLineReader {
public:
    explicit CsvLineReader(QIODevice& in) : in_(in) {}
    // The next line's bytes; false at the end of the file or on a read error.
    bool next(QByteArray& line);
    // The read error that ended the lines, if any.
    platform::Status status() const { return status_; }
    qint64 position() const { return consumed_; }

private:
    bool fill();

    QIODevice& in_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    qint64 consumed_ = 0;
    bool skipLineFeed_ = false;
    platform::Status status_;
};

// The header's column names of a file's first line.
platform::Result<QStringList> readCsvHeader(const QString& path);

// One entry per mapping box, in box order (Name .. WebPage): the box's text when
// the box has a chosen entry, nothing otherwise.
using FieldMapping = std::array<std::optional<QString>, kTextFieldCount>;

// The position of each chosen box's text among the column names (letter case
// ignored, first match wins), -1 for a text not among them.
QList<int> buildColumnIndexList(const QStringList& columnNames, const FieldMapping& mapping);

// How far the import has read, in bytes of the file.
using ImportProgress = std::function<void(qint64 done, qint64 total)>;

// Adds one contact per data line (the first line is the header) at the store's
// cursor, in one transaction: every line, or none when a line does not fit the
// mapping, the file cannot be read or the store fails.
platform::Status importCsv(ContactStore& store, QIODevice& in, const QList<int>& indexes, const FieldMapping& mapping,
                           const ImportProgress& progress = {});
platform::Status importCsvFile(ContactStore& store, const QString& path, const QList<int>& indexes,
                               const FieldMapping& mapping, const ImportProgress& progress = {});

QString importErrorText();

} // namespace address_book
