#include "ContactCsv.h"

#include "Cp1252.h"

#include <QFile>
#include <QVarLengthArray>

namespace address_book {

using platform::Status;

namespace {

// Files beyond this are refused before anything is read.
constexpr qint64 kMaxImportBytes = qint64(256) << 20;
constexpr qint64 kReadChunk = qint64(1) << 20;

// The contact of one data line: the values at the chosen columns, in box order.
Status mapCsvLine(QStringView line, const QList<int>& indexes, const FieldMapping& mapping, ContactRecord& record)
{
    QVarLengthArray<QStringView, 32> values;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == u',') {
            values.append(line.sliced(start, i - start));
            start = i + 1;
        }
    }
    record = ContactRecord{};
    std::array<QStringView, kTextFieldCount> texts;
    int k = 0;
    for (int box = 0; box < kTextFieldCount; ++box) {
        if (!mapping[size_t(box)])
            continue;
        const int column = indexes.value(k++, -1);
        if (column < 0 || column >= values.size())
            return Status::failure(importErrorText());
        texts[size_t(box)] = values[column];
    }
    record.text.assign(texts);
    return Status::success();
}

platform::Result<QFile*> openForImport(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        return platform::Result<QFile*>::failure(file.errorString());
    if (file.size() > kMaxImportBytes)
        return platform::Result<QFile*>::failure(QStringLiteral("%1 is too large to import").arg(file.fileName()));
    return &file;
}

} // namespace

Status writeContactsCsv(const ContactStore& store, QIODevice& out)
{
    if (!store.isOpen())
        return Status::failure(store.unavailableError());
    const auto& fields = store.fields();
    QStringList header;
    for (int f = 1; f <= int(fields.size()) - 3; ++f)
        header.append(fields[f].name);
    QByteArray bytes = platform::Cp1252::fromUnicode(header.join(QLatin1Char(','))) + "\r\n";
    QString line;
    for (const ContactRecord& r : store.records()) {
        line.resize(0);
        for (int f = kFirstTextField; f <= kLastTextField; ++f) {
            if (f > kFirstTextField)
                line += QLatin1Char(',');
            line += r.textOf(f);
        }
        bytes += platform::Cp1252::fromUnicode(line);
        bytes += "\r\n";
    }
    if (out.write(bytes) != bytes.size())
        return Status::failure(out.errorString());
    return Status::success();
}

qsizetype csvUnwritableCharacters(const ContactStore& store)
{
    // Counted by the encoder itself: each character it cannot write is one more "?".
    qsizetype count = 0;
    for (const ContactRecord& r : store.records()) {
        for (int f = kFirstTextField; f <= kLastTextField; ++f) {
            const QStringView text = r.textOf(f);
            bool lossless = true;
            const QByteArray bytes = platform::Cp1252::fromUnicode(text, &lossless);
            if (!lossless)
                count += bytes.count('?') - text.count(u'?');
        }
    }
    return count;
}

QStringList splitCsvLine(const QString& line)
{
    return line.split(QLatin1Char(','));
}

bool CsvLineReader::fill()
{
    buffer_.resize(kReadChunk);
    const qint64 n = in_.read(buffer_.data(), kReadChunk);
    if (n < 0)
        status_ = Status::failure(in_.errorString());
    buffer_.resize(n < 0 ? 0 : n);
    at_ = 0;
    return n > 0;
}

bool CsvLineReader::next(QByteArray& line)
{
    line.clear();
    bool any = false; // bytes of a line without its break yet
    for (;;) {
        if (at_ == buffer_.size() && !fill())
            return any && status_.ok();
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (buffer_[at_] == '\n') {
                ++at_;
                ++consumed_;
                continue;
            }
        }
        const char* data = buffer_.constData();
        qsizetype end = at_;
        while (end < buffer_.size() && data[end] != '\r' && data[end] != '\n')
            ++end;
        line.append(data + at_, end - at_);
        consumed_ += end - at_;
        at_ = end;
        if (end == buffer_.size()) {
            any = true;
            continue;
        }
        const char brk = data[end];
        ++at_;
        ++consumed_;
        if (brk == '\r') {
            if (at_ < buffer_.size()) {
                if (data[at_] == '\n') {
                    ++at_;
                    ++consumed_;
                }
            } else {
                skipLineFeed_ = true; // the LF of this CR LF may open the next piece
            }
        }
        return true;
    }
}

platform::Result<QStringList> readCsvHeader(const QString& path)
{
    QFile file(path);
    if (auto opened = openForImport(file); !opened)
        return opened.status();
    CsvLineReader reader(file);
    QByteArray line;
    reader.next(line);
    if (!reader.status())
        return reader.status();
    return splitCsvLine(platform::Cp1252::toUnicode(line));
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

Status importCsv(ContactStore& store, QIODevice& in, const QList<int>& indexes, const FieldMapping& mapping,
                 const ImportProgress& progress)
{
    // A first pass counts the data lines, so the store can place them all at once.
    const qint64 begin = in.pos();
    qsizetype lines = 0;
    {
        CsvLineReader counter(in);
        QByteArray line;
        while (counter.next(line))
            ++lines;
        if (!counter.status())
            return counter.status();
    }
    if (lines <= 1)
        return Status::success(); // an empty file or a header alone
    if (!in.seek(begin))
        return Status::failure(in.errorString());

    const qint64 total = in.size() - begin;
    CsvLineReader reader(in);
    QByteArray line;
    reader.next(line); // the header
    const qsizetype contacts = lines - 1;
    qsizetype given = 0;
    qint64 reported = -1;
    const Status s = store.insertBatch(contacts, [&](ContactRecord& record) {
        // The file has changed since it was counted: fewer lines fail, and so do more.
        if (!reader.next(line))
            return reader.status() ? Status::failure(importErrorText()) : reader.status();
        if (Status mapped = mapCsvLine(platform::Cp1252::toUnicode(line), indexes, mapping, record); !mapped)
            return mapped;
        if (++given == contacts && reader.next(line))
            return Status::failure(importErrorText());
        if (progress && reader.position() - reported >= (qint64(64) << 10)) {
            reported = reader.position();
            progress(reported, total);
        }
        return Status::success();
    });
    if (s && progress)
        progress(total, total);
    return s;
}

Status importCsvFile(ContactStore& store, const QString& path, const QList<int>& indexes, const FieldMapping& mapping,
                     const ImportProgress& progress)
{
    QFile file(path);
    if (auto opened = openForImport(file); !opened)
        return opened.status();
    return importCsv(store, file, indexes, mapping, progress);
}

} // namespace address_book
