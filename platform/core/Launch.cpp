#include "Launch.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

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

bool Launcher::openLocalPage(const QString& htmlFile)
{
    const QFileInfo page(htmlFile);
    if (!page.isAbsolute() || !page.isFile() || page.suffix().compare(QLatin1String("html"), Qt::CaseInsensitive) != 0)
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(page.absoluteFilePath()));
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
    return isWebAddress(url);
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

namespace {

QStringList programNames(const QString& name)
{
    QStringList names{name};
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        names.append(name.left(name.size() - 4));
    return names;
}

QString executableIn(const QString& folder, const QString& name)
{
    // A name with a folder in it would leave the folder it is looked up in.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QDir::isAbsolutePath(folder))
        return QString();
    const QFileInfo file(QDir(folder).filePath(name));
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

} // namespace

QString programInFolder(const QString& folder, const QString& name)
{
    for (const QString& candidate : programNames(name))
        if (QString found = executableIn(folder, candidate); !found.isEmpty())
            return found;
    return QString();
}

QString programOnPath(const QString& name)
{
    const QStringList folders = qEnvironmentVariable("PATH").split(QLatin1Char(':'));
    for (const QString& candidate : programNames(name))
        for (const QString& folder : folders)
            if (QString found = executableIn(folder, candidate); !found.isEmpty())
                return found;
    return QString();
}

QString resolveProgram(const QString& folder, const QString& name)
{
    const QString inFolder = programInFolder(folder, name);
    return inFolder.isEmpty() ? programOnPath(name) : inFolder;
}

} // namespace platform
