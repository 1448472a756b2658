#pragma once
// The private print queue a test runs under (tests/support/print-queue.sh): its
// printer, the folder its PDF files land in, or why there is none. A job is done when
// the queue holds no job and a new PDF file is there.

#include "CheckerRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

struct PrintQueue {
    QString printer; // empty: no queue
    QString output;
    QString missing;

    static PrintQueue fromEnvironment()
    {
        PrintQueue queue;
        queue.printer = qEnvironmentVariable("SUITE_PRINT_QUEUE");
        queue.output = qEnvironmentVariable("SUITE_PRINT_OUTPUT");
        queue.missing = qEnvironmentVariable("SUITE_PRINT_QUEUE_MISSING");
        if (queue.printer.isEmpty() && queue.missing.isEmpty())
            queue.missing = QStringLiteral("the test does not run under tests/support/print-queue.sh");
        return queue;
    }
    bool available() const { return !printer.isEmpty() && !output.isEmpty(); }

    QStringList pdfs() const
    {
        QStringList paths;
        for (const QFileInfo& file : QDir(output).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            paths << file.absoluteFilePath();
        return paths;
    }

    // The PDF of the job sent after `before` was taken; empty when none came before the
    // hang guard.
    QString waitForJob(const QStringList& before) const
    {
        const QDeadlineTimer guard(120000);
        while (!guard.hasExpired()) {
            const CheckerRun jobs = runChecker(QStringLiteral("lpstat"), {QStringLiteral("-o"), printer});
            if (jobs.exitCode == 0 && jobs.output.trimmed().isEmpty())
                for (const QString& path : pdfs())
                    if (!before.contains(path))
                        return path;
            QThread::msleep(50);
        }
        return QString();
    }
};
