#pragma once
// The contact CSV file: Windows-1252 text, CR LF after every line, no quoting. The
// exporter writes the twelve text fields; the importer reads any file of that plain
// shape through a column mapping, all lines or none.

#include "ContactStore.h"
#include "Result.h"

#include <QIODevice>
#include <QStringList>
#include <array>
#include <optional>

namespace address_book {

// Header "Name,...,WebPage", then one line per record in store order.
platform::Status writeContactsCsv(const ContactStore& store, QIODevice& out);

// Every comma separates; an empty line is one empty value.
QStringList splitCsvLine(const QString& line);

// The header's column names of a file's first line.
platform::Result<QStringList> readCsvHeader(const QString& path);

// One entry per mapping box, in box order (Name .. WebPage): the box's text when
// the box has a chosen entry, nothing otherwise.
using FieldMapping = std::array<std::optional<QString>, kTextFieldCount>;

// The position of each chosen box's text among the column names (letter case
// ignored, first match wins), -1 for a text not among them.
QList<int> buildColumnIndexList(const QStringList& columnNames, const FieldMapping& mapping);

// The contacts of the data lines (the first line is the header), or the failure of
// the first line that does not fit.
platform::Result<std::vector<ContactRecord>> parseCsvImport(QByteArrayView fileBytes, const QList<int>& indexes,
                                                             const FieldMapping& mapping);

QString importErrorText();

} // namespace address_book
