#include "ContactCsv.h"

#include "AtomicSave.h"
#include "Cp1252.h"
#include "LineList.h"

namespace address_book {

using platform::Status;

Status writeContactsCsv(const ContactStore& store, QIODevice& out)
{
    const auto& fields = store.fields();
    QStringList header;
    for (int f = 1; f <= int(fields.size()) - 3; ++f)
        header.append(fields[f].name);
    QByteArray bytes = platform::Cp1252::fromUnicode(header.join(QLatin1Char(','))) + "\r\n";
    for (const ContactRecord& r : store.records()) {
        bytes += platform::Cp1252::fromUnicode(QStringList(r.text.begin(), r.text.end()).join(QLatin1Char(',')));
        bytes += "\r\n";
    }
    if (out.write(bytes) != bytes.size())
        return Status::failure(out.errorString());
    return Status::success();
}

QStringList splitCsvLine(const QString& line)
{
    return line.split(QLatin1Char(','));
}

platform::Result<QStringList> readCsvHeader(const QString& path)
{
    const auto bytes = platform::readWholeFile(path, qint64(256) << 20);
    if (!bytes)
        return bytes.status();
    const QStringList lines = platform::LineList::split(platform::Cp1252::toUnicode(*bytes));
    return splitCsvLine(lines.isEmpty() ? QString() : lines.first());
}

QList<int> buildColumnIndexList(const QStringList& columnNames, const FieldMapping& mapping)
{
    QList<int> indexes;
    for (const auto& chosen : mapping) {
        if (!chosen)
            continue;
        int found = -1;
        for (int i = 0; i < columnNames.size(); ++i) {
            if (columnNames[i].compare(*chosen, Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
        }
        indexes.append(found);
    }
    return indexes;
}

QString importErrorText()
{
    return QStringLiteral("Error in trying to import file. Make sure file and fields have the right format.");
}

platform::Result<std::vector<ContactRecord>> parseCsvImport(QByteArrayView fileBytes, const QList<int>& indexes,
                                                             const FieldMapping& mapping)
{
    const QStringList lines = platform::LineList::split(platform::Cp1252::toUnicode(fileBytes));
    std::vector<ContactRecord> contacts;
    for (qsizetype l = 1; l < lines.size(); ++l) {
        const QStringList values = splitCsvLine(lines[l]);
        ContactRecord record;
        int k = 0;
        for (int box = 0; box < kTextFieldCount; ++box) {
            if (!mapping[size_t(box)])
                continue;
            const int column = indexes.value(k++, -1);
            if (column < 0 || column >= values.size())
                return platform::Result<std::vector<ContactRecord>>::failure(importErrorText());
            record.setText(kFirstTextField + box, values[column]);
        }
        contacts.push_back(std::move(record));
    }
    return contacts;
}

} // namespace address_book
