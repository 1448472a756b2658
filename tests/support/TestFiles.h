#pragma once
// Shared test helpers that need no widgets: a temporary program folder, a
// recording launcher, short-write injection, fixture paths and the X start check.
// Linked by the widget-free libraries' tests; TestSupport.h adds scripted dialogs.

#include "Launch.h"

#include <QTemporaryDir>
#include <QUrl>
#include <vector>

namespace testing_support {

// Points the program folder at a fresh temporary folder for the test's lifetime.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// Records programs started and addresses opened instead of running them.
class RecordingLauncher : public platform::Launcher {
public:
    RecordingLauncher() { platform::Launcher::setInstance(this); }
    ~RecordingLauncher() override { platform::Launcher::setInstance(nullptr); }

    struct Start { QString program; QStringList arguments; };
    std::vector<Start> starts;
    std::vector<QUrl> urls;
    std::vector<QString> localPages;
    bool startSucceeds = true;
    bool urlSucceeds = true;

    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
    bool openUrl(const QUrl& url) override;
    bool openLocalPage(const QString& htmlFile) override;
};

// Makes every file write beyond `bytes` fail (a short write) for the object's
// lifetime, also for root, whom folder permissions do not stop.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();

private:
    unsigned long long previousSoft_ = 0;
    void (*previousHandler_)(int) = nullptr;
};

// Runs PROGRAM with ARGUMENTS on a fresh X server of its own (on-xvfb.sh: the xcb
// platform, whatever QT_QPA_PLATFORM says around it) and waits for a window titled
// TITLE; returns as soon as it shows, and the server is gone when it returns. Empty
// when it showed; otherwise why not. `skipped` is set when a tool it needs is missing.
QString showsWindowUnderXvfb(const QString& program, const QStringList& arguments, const QString& title,
                             bool* skipped);
// What the X checks need and the machine lacks, or empty.
QString missingXTools();
// The script that runs a command on an X server of its own (see on-xvfb.sh).
QString onXvfbScript();
// The script that gives a print queue of its own (see print-queue.sh).
QString printQueueScript();

// Path of a committed fixture in the calling test folder's data/.
QString dataFile(const char* dataDir, const QString& name);

} // namespace testing_support
