#include "AtomicSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

Status saveFileAtomically(const QString& path, const std::function<Status(QIODevice&)>& writer)
{
    QSaveFile file(path);
    // Writing straight through a link would replace the link with a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    Status written = writer(file);
    if (!written) {
        file.cancelWriting();
        return written;
    }
    // QSaveFile::commit() does not notice a short write of its buffer (a full disk, a
    // file-size limit) and would rename a truncated file over the old one: flush and
    // check first.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, why));
    }
    if (!file.commit())
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return Status::success();
}

Status saveFileAtomically(const QString& path, QByteArrayView bytes)
{
    return saveFileAtomically(path, [&](QIODevice& dev) {
        if (dev.write(bytes.data(), bytes.size()) != bytes.size())
            return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, dev.errorString()));
        return Status::success();
    });
}

Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    if (file.size() > maxBytes)
        return Result<QByteArray>::failure(QStringLiteral("%1 is too large").arg(path));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return bytes;
}

} // namespace platform
