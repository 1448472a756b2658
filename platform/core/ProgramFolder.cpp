#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform::ProgramFolder {
namespace {
QString& overridden()
{
    static QString folder;
    return folder;
}
} // namespace

QString path()
{
    if (!overridden().isEmpty())
        return overridden();
    return QCoreApplication::applicationDirPath();
}

QString file(const QString& relative)
{
    return QDir(path()).filePath(relative);
}

void setOverride(const QString& folder)
{
    overridden() = folder;
}

} // namespace platform::ProgramFolder
