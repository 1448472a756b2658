#include "AtomicSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Writes straight to the temporary file's descriptor and keeps the system's reason for
// a failed write: the file classes report a short write (a full disk, a size limit)
// as "Unknown error".
class DescriptorWriter : public QIODevice {
public:
    explicit DescriptorWriter(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    // Writes what is still buffered; false (and failure()) when the system refused.
    bool finish() { return writeOut(); }
    const QString& failure() const { return failure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (!failure_.isEmpty())
            return -1;
        if (buffer_.size() + size > kBufferBytes && !writeOut())
            return -1;
        if (size >= kBufferBytes)
            return writeAll(data, size) ? size : -1;
        buffer_.append(data, size);
        return size;
    }

private:
    static constexpr qsizetype kBufferBytes = qsizetype(1) << 20;

    bool writeOut()
    {
        const bool ok = writeAll(buffer_.constData(), buffer_.size());
        buffer_.clear();
        return ok;
    }

    bool writeAll(const char* data, qint64 size)
    {
        qint64 done = 0;
        while (failure_.isEmpty() && done < size) {
            const ssize_t n = ::write(fd_, data + done, size_t(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failure_ = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
                setErrorString(failure_);
            } else {
                done += n;
            }
        }
        return failure_.isEmpty();
    }

    int fd_;
    QByteArray buffer_;
    QString failure_;
};

Status saveWith(const QString& path, const std::function<Status(QIODevice&)>& writer, FileAccess access)
{
    QSaveFile file(path);
    // Writing straight through a link would replace the link with a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    // Before the first byte, so that no other user can read the temporary file either.
    if (access == FileAccess::OwnerOnly && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        file.cancelWriting();
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    DescriptorWriter device(file.handle());
    Status written = writer(device);
    if (written && !device.finish()) {
        file.cancelWriting();
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, device.failure()));
    }
    if (!written) {
        file.cancelWriting();
        return device.failure().isEmpty() ? written
                                          : Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, device.failure()));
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

AtomicFile::AtomicFile(const QString& path) : path_(path), file_(std::make_unique<QSaveFile>(path))
{
    file_->setDirectWriteFallback(false);
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file_->errorString());
}

AtomicFile::~AtomicFile() = default;

bool AtomicFile::fail(const QString& why)
{
    if (failure_.isEmpty())
        failure_ = QStringLiteral("Cannot write %1: %2").arg(path_, why);
    return false;
}

bool AtomicFile::writeAt(qint64 offset, QByteArrayView bytes)
{
    qint64 done = 0;
    while (failure_.isEmpty() && done < bytes.size()) {
        const ssize_t n = ::pwrite(file_->handle(), bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC)));
        done += n;
    }
    return failure_.isEmpty();
}

bool AtomicFile::readAt(qint64 offset, char* to, qint64 size)
{
    qint64 done = 0;
    while (failure_.isEmpty() && done < size) {
        const ssize_t n = ::pread(file_->handle(), to + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) // a read past what was written is the caller's fault, but never silent
            return fail(n < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("read past the end"));
        done += n;
    }
    return failure_.isEmpty();
}

Status AtomicFile::status() const
{
    return failure_.isEmpty() ? Status::success() : Status::failure(failure_);
}

Status AtomicFile::commit()
{
    if (!failure_.isEmpty()) {
        file_->cancelWriting();
        return status();
    }
    if (!file_->commit()) {
        fail(file_->errorString());
        return status();
    }
    return Status::success();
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
