#pragma once
// The XML data packet of a dataset: one line, a field list and one ROW element per
// record. The last field (the photo) is never written, and every value is cut to 255
// characters (a blob's bytes count one each) before it is escaped. The file is ASCII:
// every other character, and each line break, is a numeric character reference, so
// any XML reader gets the values back whole without an encoding being named.

#include "ContactStore.h"
#include "Result.h"

#include <QByteArray>
#include <QIODevice>
#include <QVariant>

namespace address_book {

platform::Status DataSetToXml(const ContactStore& dataSet, const QString& fileName);
platform::Status DataSetToXml(const ContactStore& dataSet, QIODevice& out);

// The fragments, each written as its bytes with no terminator.
void WriteMetadata(QIODevice& out, const QList<FieldDef>& fields);
void WriteRowStart(QIODevice& out);
void WriteFieldAttribute(QIODevice& out, QByteArrayView name, QStringView value); // skipped when empty
void WriteRowEnd(QIODevice& out);
void WriteFooter(QIODevice& out);

QByteArray FieldTypeText(const FieldDef& field);
QString FieldValueText(const FieldDef& field, const QVariant& value);
QByteArray ZeroPad(qint64 number, int width);

} // namespace address_book
