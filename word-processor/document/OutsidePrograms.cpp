#include "OutsidePrograms.h"

#include "platform/core/AtomicSave.h"
#include "platform/core/Launch.h"
#include "platform/core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace OutsidePrograms {

const ProgramEntry& entry(Program program)
{
    static const ProgramEntry entries[] = {
        {"Posterra.exe", Place::ToolsFolder, {}, "Application Posterra Envelope Printer not found."},
        {"Rankelo.exe", Place::ToolsFolder, {}, "Application Rankelo List Sorter not found."},
        {"Tabulon.exe", Place::Path, {}, "Application Tabulon Spreadsheet not found."},
        {"Tirelle.exe", Place::ProgramFolder, {}, "Application Tirelle Spell Checker not found."},
        {"Skelder.exe", Place::Path, {QStringLiteral("forward")}, "Application Skelder E-mail not found."},
    };
    return entries[int(program)];
}

QString locate(Program program)
{
    const ProgramEntry& e = entry(program);
    const QString name = QString::fromLatin1(e.fileName);
    switch (e.place) {
    case Place::ToolsFolder:
        return platform::programInFolder(platform::ProgramFolder::file(QStringLiteral("Tools")), name);
    case Place::ProgramFolder:
        return platform::programInFolder(platform::ProgramFolder::path(), name);
    case Place::Path:
        break;
    }
    return platform::programOnPath(name);
}

platform::Status start(Program program)
{
    const QString path = locate(program);
    if (path.isEmpty() || !platform::Launcher::instance().startDetached(path, entry(program).arguments))
        return platform::Status::failure(QString::fromLatin1(entry(program).missingMessage));
    return platform::Status::success();
}

QByteArray forwardFileBytes(const QString& documentPath)
{
    // The e-mail program opens the file by these bytes, so they are the file system's
    // own spelling of the name: an 8-bit code page would turn some names into others.
    return QFile::encodeName(documentPath) + "\r\n";
}

QByteArray bodyTextBytes()
{
    return QByteArrayLiteral("Enter your message here...\r\n");
}

platform::Status writeHandOffFiles(const QString& documentPath)
{
    const platform::Status forward = platform::saveFileAtomically(
        platform::ProgramFolder::file(QStringLiteral("Forward.dat")), forwardFileBytes(documentPath),
        platform::FileAccess::OwnerOnly);
    if (!forward)
        return forward;
    return platform::saveFileAtomically(platform::ProgramFolder::file(QStringLiteral("BodyText.txt")),
                                        bodyTextBytes(), platform::FileAccess::OwnerOnly);
}

const LibraryEntry& entry(Library library)
{
    static const LibraryEntry entries[] = {
        {"Options.so", "Unable to load Options.DLL.", "Unable to locate Options.DLL."},
        {"Brevant.so", "Unable to load Ostrine Software Brevant.DLL.", "Unable to locate Brevant.DLL."},
    };
    return entries[int(library)];
}

platform::Status showLibraryForm(Library library)
{
    const LibraryEntry& e = entry(library);
    const QString path = platform::ProgramFolder::file(QString::fromLatin1(e.fileName));
    // Only the file itself: QLibrary would otherwise try other names and the loader's
    // search path for a name it cannot open.
    if (!QDir::isAbsolutePath(path) || !QFileInfo(path).isFile())
        return platform::Status::failure(QString::fromLatin1(e.loadMessage));
    QLibrary dll(path);
    if (!dll.load())
        return platform::Status::failure(QString::fromLatin1(e.loadMessage));
    platform::Status shown = platform::Status::success();
    if (auto showForm = reinterpret_cast<void (*)()>(dll.resolve("ShowForm")))
        showForm();
    else
        shown = platform::Status::failure(QString::fromLatin1(e.locateMessage));
    dll.unload();
    return shown;
}

const OnlinePageEntry& entry(OnlinePage page)
{
    // The schemes and paths are the pages'; the hosts are this system's choice.
    static const OnlinePageEntry entries[] = {
        {"Online Translations", "https://translate.google.com/"},
        {"Online Dictionary", "http://www.tavrel.net/dictionary.htm"},
        {"Online Tutorials", "http://www.tavreloffice.com/tutorials.htm"},
        {"Online Application Downloads", "http://www.tavreloffice.com/freedownloads.htm"},
        {"Online File Conversions", "http://www.online-convert.com/"},
        {"Online Service Packs", "http://www.tavreloffice.com/servicepacks.htm"},
        {"Online Document Storage - Dropbox", "https://www.dropbox.com/login/"},
        {"Online Document Storage - OneDrive / SkyDrive", "https://onedrive.live.com/"},
    };
    return entries[int(page)];
}

namespace {

QString& currentHelpFile()
{
    static QString name = QString::fromLatin1(kEnglishHelp);
    return name;
}

} // namespace

QString helpFile()
{
    return currentHelpFile();
}

void setHelpFile(const QString& name)
{
    currentHelpFile() = name;
}

QString helpPage(const QString& helpFileName, int topic)
{
    const QString book = QFileInfo(helpFileName).completeBaseName();
    return platform::ProgramFolder::file(QStringLiteral("Help/%1/%2.html").arg(book).arg(topic));
}

} // namespace OutsidePrograms
