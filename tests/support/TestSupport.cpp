#include "TestSupport.h"

#include "ProgramFolder.h"

#include <QDialog>
#include <csignal>
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QFileInfo>

namespace testing_support {

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList out;
    for (const AskedMessage& m : messages)
        out.append(m.text);
    return out;
}

platform::Button ScriptedDialogs::message(platform::MessageKind kind, const QString& text, platform::Buttons b,
                                          const QString&)
{
    messages.push_back({kind, text, b});
    if (!buttons.empty()) {
        const platform::Button answer = buttons.front();
        buttons.pop_front();
        return answer;
    }
    if (b & unsigned(platform::Button::Cancel)) return platform::Button::Cancel;
    if (b & unsigned(platform::Button::No)) return platform::Button::No;
    return platform::Button::Ok;
}

std::optional<platform::FileDialogAnswer> ScriptedDialogs::openFile(const platform::FileDialogRequest& request)
{
    fileRequests.push_back(request);
    if (files.empty())
        return std::nullopt;
    auto answer = files.front();
    files.pop_front();
    return answer;
}

std::optional<platform::FileDialogAnswer> ScriptedDialogs::saveFile(const platform::FileDialogRequest& request)
{
    return openFile(request);
}

bool ScriptedDialogs::inputQuery(const QString&, const QString& prompt, QString& value, bool password)
{
    inputPrompts.push_back(prompt);
    inputWasPassword.push_back(password);
    if (inputs.empty())
        return false;
    auto answer = inputs.front();
    inputs.pop_front();
    if (!answer)
        return false;
    value = *answer;
    return true;
}

std::optional<platform::FontChoice> ScriptedDialogs::chooseFont(const platform::FontChoice&)
{
    if (fonts.empty())
        return std::nullopt;
    auto answer = fonts.front();
    fonts.pop_front();
    return answer;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor&)
{
    if (colors.empty())
        return std::nullopt;
    auto answer = colors.front();
    colors.pop_front();
    return answer;
}

int ScriptedDialogs::execDialog(QDialog& dialog)
{
    dialogsShown.push_back(dialog.objectName());
    return 0;
}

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
    *skipped = QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty();
    if (*skipped)
        return QStringLiteral("xvfb-run or xwininfo missing");
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral("xvfb-run"),
              QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                          QStringLiteral(SUITE_SUPPORT_DIR "/shows-window.sh"), title, program}
                  + arguments);
    if (!run.waitForFinished(60000)) {
        run.kill();
        return QStringLiteral("xvfb-run did not finish");
    }
    if (run.exitCode() != 0)
        return QStringLiteral("no window \"%1\": %2").arg(title, QString::fromLocal8Bit(run.readAllStandardError()));
    return QString();
}

QString dataFile(const char* dataDir, const QString& name)
{
    return QDir(QString::fromUtf8(dataDir)).filePath(name);
}

} // namespace testing_support
