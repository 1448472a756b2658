#pragma once
// Runs an independent checker (a program we did not write) on a file under test and
// returns what it printed. `missing` tells a test to skip rather than fail when the
// checker is not installed.

#include <QProcess>
#include <QString>
#include <QStringList>

struct CheckerRun {
    bool missing = false;
    int exitCode = -1;
    QString output; // standard output and error together
};

inline CheckerRun runChecker(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    CheckerRun run;
    if (!process.waitForStarted(60000)) {
        run.missing = process.error() == QProcess::FailedToStart;
        run.output = program + QStringLiteral(" did not start");
        return run;
    }
    process.waitForFinished(300000); // a hang guard, not a timing goal
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}
