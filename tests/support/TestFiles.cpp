#include "TestFiles.h"

#include "ProgramFolder.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace testing_support {

TempProgramFolder::TempProgramFolder()
{
    platform::ProgramFolder::setOverride(dir_.path());
}

TempProgramFolder::~TempProgramFolder()
{
    platform::ProgramFolder::setOverride(QString());
}

QString TempProgramFolder::file(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

void TempProgramFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString p = file(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TempProgramFolder::read(const QString& name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool RecordingLauncher::startDetached(const QString& program, const QStringList& arguments, const QString&)
{
    starts.push_back({program, arguments});
    return startSucceeds;
}

bool RecordingLauncher::openUrl(const QUrl& url)
{
    urls.push_back(url);
    return urlSucceeds;
}

bool RecordingLauncher::openLocalPage(const QString& htmlFile)
{
    localPages.push_back(htmlFile);
    return urlSucceeds;
}

FileSizeLimit::FileSizeLimit(long bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    previousSoft_ = limit.rlim_cur;
    // Without this the process would be killed at the limit instead of failing the write.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(previousSoft_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler_);
}

QString showsWindowUnderXvfb(const QString& program, const QStringList& arguments, const QString& title,
                             bool* skipped)
{
    const QString missing = missingXTools();
    *skipped = !missing.isEmpty();
    if (*skipped)
        return missing;
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The script and its server go when this test program goes, however it ends.
    run.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    run.start(onXvfbScript(),
              QStringList{QStringLiteral(SUITE_SUPPORT_DIR "/shows-window.sh"), title, program} + arguments);
    // Only a hang guard: the scripts' own waits end long before it.
    if (!run.waitForFinished(240000)) {
        run.terminate();
        if (!run.waitForFinished(60000))
            run.kill();
        run.waitForFinished(60000);
        return QStringLiteral("the X check did not finish: %1").arg(QString::fromLocal8Bit(run.readAll()));
    }
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return QStringLiteral("no window \"%1\": %2").arg(title, QString::fromLocal8Bit(run.readAll()));
    return QString();
}

QString missingXTools()
{
    QStringList missing;
    for (const char* tool : {"Xvfb", "xauth", "xwininfo", "setpriv"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing.append(QLatin1String(tool));
    return missing.isEmpty() ? QString() : QStringLiteral("missing: %1").arg(missing.join(QStringLiteral(", ")));
}

QString onXvfbScript()
{
    return QStringLiteral(SUITE_SUPPORT_DIR "/on-xvfb.sh");
}

QString printQueueScript()
{
    return QStringLiteral(SUITE_SUPPORT_DIR "/print-queue.sh");
}

QString dataFile(const char* dataDir, const QString& name)
{
    return QDir(QString::fromUtf8(dataDir)).filePath(name);
}

} // namespace testing_support
