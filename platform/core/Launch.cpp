#include "Launch.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {
namespace {
Launcher* g_installed = nullptr;
} // namespace

bool Launcher::startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool Launcher::openUrl(const QUrl& url)
{
    if (!isOpenableAddress(url))
        return false;
    return QDesktopServices::openUrl(url);
}

Launcher& Launcher::instance()
{
    static Launcher real;
    return g_installed ? *g_installed : real;
}

void Launcher::setInstance(Launcher* launcher)
{
    g_installed = launcher;
}

bool isOpenableAddress(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QString resolveProgram(const QString& folder, const QString& name)
{
    QStringList candidates{name};
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        candidates.append(name.left(name.size() - 4));
    for (const QString& c : candidates) {
        const QFileInfo inFolder(QDir(folder).filePath(c));
        if (inFolder.isFile() && inFolder.isExecutable())
            return inFolder.absoluteFilePath();
    }
    for (const QString& c : candidates) {
        const QString found = QStandardPaths::findExecutable(c);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace platform
