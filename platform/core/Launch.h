#pragma once
// Starting other programs and opening addresses. Programs start with an explicit
// path and an argument list, never through a shell; addresses open only for the
// schemes a caller allows (by default http, https and mailto).

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace platform {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts without waiting; false when the program could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingFolder = QString());
    // Opens an address with the desktop's handler; false when refused or failed.
    virtual bool openUrl(const QUrl& url);
    // Opens one of the suite's own HTML pages (an existing local ".html" file) in the
    // desktop's browser; false when refused or failed.
    virtual bool openLocalPage(const QString& htmlFile);

    // The launcher every program uses; tests install a recording one.
    static Launcher& instance();
    static void setInstance(Launcher* launcher); // nullptr restores the real one
};

bool isOpenableAddress(const QUrl& url); // http, https or mailto
bool isWebAddress(const QUrl& url);      // http or https with a host

// Programs are found by name as the suite's programs were named: "Posterra.exe"
// also finds "Posterra". A name is looked up only where the caller says and never
// in the working folder: PATH entries that are not absolute (".", empty) are skipped.
// Each returns the absolute path of an executable file, or empty.
QString programInFolder(const QString& folder, const QString& name);
QString programOnPath(const QString& name);
// In the folder, else on PATH.
QString resolveProgram(const QString& folder, const QString& name);

} // namespace platform
