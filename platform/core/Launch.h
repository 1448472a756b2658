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

    // The launcher every program uses; tests install a recording one.
    static Launcher& instance();
    static void setInstance(Launcher* launcher); // nullptr restores the real one
};

bool isOpenableAddress(const QUrl& url); // http, https or mailto
// Program path for a bare name: a file of that name (or name with ".exe" dropped)
// in the folder, else the name found on PATH; empty when neither exists.
QString resolveProgram(const QString& folder, const QString& name);

} // namespace platform
