#pragma once
// The one way the suite replaces a file: write a temporary file in the same folder,
// flush it, then rename it over the target (QSaveFile). The old file stays whole when
// anything fails, and an existing file's permissions are kept.

#include "Result.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

class QSaveFile;

namespace platform {

Status saveFileAtomically(const QString& path, QByteArrayView bytes);

// OwnerOnly: the new file is readable and writable by its owner only (0600) from its
// first byte on, whatever the old file allowed; for files that name the user's
// documents.
enum class FileAccess { Keep, OwnerOnly };
Status saveFileAtomically(const QString& path, QByteArrayView bytes, FileAccess access);

// The writer fills the device; returning a failure abandons the save.
Status saveFileAtomically(const QString& path, const std::function<Status(QIODevice&)>& writer);

// A file built at any offset in a temporary file beside `path`, which replaces `path`
// only when committed; destroyed uncommitted, it leaves nothing behind. The first
// failure sticks: later writes and reads do nothing, and commit reports it.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool writeAt(qint64 offset, QByteArrayView bytes);
    bool readAt(qint64 offset, char* to, qint64 size);
    // The first failure, or success.
    Status status() const;
    Status commit();

private:
    bool fail(const QString& why);

    QString path_;
    std::unique_ptr<QSaveFile> file_;
    QString failure_;
};

// Reads a whole file with a size bound; a larger file is refused before any read.
Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes = qint64(1) << 31);

} // namespace platform
