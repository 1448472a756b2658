#include "LineList.h"

#include "AtomicSave.h"
#include "Cp1252.h"

namespace platform::LineList {

QStringList split(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

QByteArray join(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines) {
        out += Cp1252::fromUnicode(line);
        out += "\r\n";
    }
    return out;
}

Result<QStringList> load(const QString& path)
{
    auto bytes = readWholeFile(path, qint64(256) << 20);
    if (!bytes)
        return Result<QStringList>::failure(bytes.error());
    return split(Cp1252::toUnicode(bytes.value()));
}

Status save(const QString& path, const QStringList& lines)
{
    return saveFileAtomically(path, join(lines));
}

} // namespace platform::LineList
