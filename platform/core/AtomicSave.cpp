#include "AtomicSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace platform {
namespace {

Status saveWith(const QString& path, const std::function<Status(QIODevice&)>& writer, FileAccess access)
{
    QSaveFile file(path);
    // Writing straight through a link would replace the link with a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    // Before the first byte, so that no other user can read the temporary file either.
    if (access == FileAccess::OwnerOnly && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        file.cancelWriting();
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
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

} // namespace

Status saveFileAtomically(const QString& path, const std::function<Status(QIODevice&)>& writer)
{
    return saveWith(path, writer, FileAccess::Keep);
}

Status saveFileAtomically(const QString& path, QByteArrayView bytes, FileAccess access)
{
    return saveWith(path, [&](QIODevice& dev) {
        if (dev.write(bytes.data(), bytes.size()) != bytes.size())
            return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, dev.errorString()));
        return Status::success();
    }, access);
}

Status saveFileAtomically(const QString& path, QByteArrayView bytes)
{
    return saveFileAtomically(path, bytes, FileAccess::Keep);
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
