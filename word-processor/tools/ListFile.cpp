#include "ListFile.h"

#include "platform/core/AtomicSave.h"
#include "platform/core/LineList.h"
#include "platform/core/Cp1252.h"

#include <QFileInfo>

platform::Result<QByteArray> ListFile::readBytes()
{
    if (!QFileInfo::exists(path_)) {
        state_ = State::Missing;
        return platform::Result<QByteArray>::failure(QStringLiteral("File not Found!"));
    }
    auto bytes = platform::readWholeFile(path_, qint64(256) << 20);
    state_ = bytes ? State::Loaded : State::Unreadable;
    return bytes;
}

platform::Result<QStringList> ListFile::readLines()
{
    auto bytes = readBytes();
    if (!bytes)
        return bytes.status();
    return platform::LineList::split(platform::Cp1252::toUnicode(bytes.value()));
}

platform::Status ListFile::writeBytes(QByteArrayView bytes)
{
    if (state_ == State::Unreadable)
        return platform::Status::failure(QStringLiteral("The list file %1 could not be read, so it is kept as it is.").arg(path_));
    const platform::Status saved = platform::saveFileAtomically(path_, bytes);
    if (saved)
        state_ = State::Loaded;
    return saved;
}

platform::Status ListFile::writeLines(const QStringList& lines)
{
    return writeBytes(platform::LineList::join(lines));
}
