#include "TestFiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

using testing_support::missingXTools;
using testing_support::onXvfbScript;

namespace {

// Gone, or a zombie no one has reaped yet: either way no longer running.
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) != "Z";
}

// Waits for a condition; the deadline is only a hang guard.
bool eventually(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(60000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

class XServer : public testing::Test {
protected:
    void SetUp() override
    {
        if (const QString missing = missingXTools(); !missing.isEmpty())
            GTEST_SKIP() << qPrintable(missing);
    }

    // Starts COMMAND (a shell line) on a server of its own, with the environment a
    // test run may well have around it.
    void start(const QString& command)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(onXvfbScript(), {QStringLiteral("sh"), QStringLiteral("-c"), command});
        ASSERT_TRUE(run.waitForStarted(60000));
    }

    QTemporaryDir dir;
    QProcess run;
};

TEST_F(XServer, TheCommandGetsItsOwnServerAndTheXPlatformWhateverTheEnvironmentSays)
{
    // Regression: with QT_QPA_PLATFORM=offscreen around it, Posterra's check started
    // the program on the offscreen platform and failed every time.
    start(QStringLiteral("echo \"platform=$QT_QPA_PLATFORM display=$DISPLAY\"; xwininfo -root >/dev/null && echo reachable; exit 7"));
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 7) << "the command's status comes back";
    EXPECT_TRUE(output.contains(QStringLiteral("platform=xcb "))) << qPrintable(output);
    EXPECT_FALSE(output.contains(QStringLiteral(":4711"))) << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("reachable"))) << qPrintable(output);
}

TEST_F(XServer, OnlyClientsWithTheCookieMayConnect)
{
    start(QStringLiteral("XAUTHORITY=/dev/null xwininfo -root >/dev/null 2>&1 && echo open || echo closed"));
    ASSERT_TRUE(run.waitForFinished(120000));
    EXPECT_TRUE(QString::fromLocal8Bit(run.readAll()).contains(QStringLiteral("closed")));
}

// Regression: a check killed on its deadline left its Xvfb running. However the run
// ends, the server and the command are gone afterwards.
struct EndCase {
    const char* name;
    const char* command; // after it has written its pids
    std::function<void(QProcess&)> end;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

class XServerEnd : public XServer, public testing::WithParamInterface<EndCase> {};

TEST_P(XServerEnd, StopsTheServerAndTheCommand)
{
    const QString pids = dir.filePath(QStringLiteral("pids"));
    start(QStringLiteral("echo \"$XVFB_PID $$\" > '%1.part' && mv '%1.part' '%1'; %2").arg(pids, QLatin1String(GetParam().command)));
    ASSERT_TRUE(eventually([&] { return QFile::exists(pids); })) << qPrintable(QString::fromLocal8Bit(run.readAll()));
    QFile file(pids);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> numbers = file.readAll().trimmed().split(' ');
    ASSERT_EQ(numbers.size(), 2);
    const qint64 server = numbers[0].toLongLong();
    const qint64 command = numbers[1].toLongLong();
    ASSERT_GT(server, 0);

    GetParam().end(run);
    ASSERT_TRUE(run.waitForFinished(120000));
    EXPECT_TRUE(eventually([&] { return !running(server); })) << "Xvfb " << server << " still runs";
    EXPECT_TRUE(eventually([&] { return !running(command); })) << "the command " << command << " still runs";
}

INSTANTIATE_TEST_SUITE_P(
    WhenTheRun, XServerEnd,
    testing::Values(EndCase{"Succeeds", "exit 0", [](QProcess&) {}},
                    EndCase{"Fails", "exit 3", [](QProcess&) {}},
                    EndCase{"IsTerminated", "exec sleep 600", [](QProcess& p) { p.terminate(); }},
                    EndCase{"IsInterrupted", "exec sleep 600", [](QProcess& p) { ::kill(pid_t(p.processId()), SIGINT); }},
                    EndCase{"IsKilled", "exec sleep 600", [](QProcess& p) { p.kill(); }}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

} // namespace
