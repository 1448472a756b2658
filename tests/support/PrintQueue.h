#pragma once
// A private print queue for a test program (tests/support/print-queue.sh --serve):
// started before the first test, so the program's printing system sees only that
// queue's PDF printer as its default; the program holds the script's input, and the
// queue goes when the program does, however it ends. When the queue cannot start,
// `missing` says why. A job is done when the queue holds none and a new PDF is there.

#include "CheckerRun.h"
#include "TestFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>

class PrintQueue {
public:
    QString printer; // empty: no queue
    QString output;
    QString missing;

    bool available() const { return !printer.isEmpty() && !output.isEmpty(); }

    // Starts the queue once for this process (before anything asks the printing
    // system, which keeps the server it finds first).
    static PrintQueue& start()
    {
        static PrintQueue queue = launch();
        return queue;
    }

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

private:
    static PrintQueue launch()
    {
        // Lives as long as the program; closing its input stops the queue.
        static struct Server {
            QProcess process;
            ~Server()
            {
                process.closeWriteChannel();
                process.waitForFinished(60000);
            }
        } holder;
        QProcess& server = holder.process;
        PrintQueue queue;
        server.start(testing_support::printQueueScript(), {QStringLiteral("--serve")});
        const QDeadlineTimer guard(120000); // a hang guard only
        QByteArray said;
        while (!said.contains("READY\n") && !guard.hasExpired())
            if (server.waitForReadyRead(1000) || server.bytesAvailable())
                said += server.readAll();
            else if (server.state() == QProcess::NotRunning)
                break;
        for (const QByteArray& line : said.split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals <= 0)
                continue;
            const QByteArray name = line.left(equals), value = line.mid(equals + 1);
            qputenv(name.constData(), value);
            if (name == "SUITE_PRINT_QUEUE")
                queue.printer = QString::fromLocal8Bit(value);
            else if (name == "SUITE_PRINT_OUTPUT")
                queue.output = QString::fromLocal8Bit(value);
            else if (name == "SUITE_PRINT_QUEUE_MISSING")
                queue.missing = QString::fromLocal8Bit(value);
        }
        if (!queue.available() && queue.missing.isEmpty())
            queue.missing = QStringLiteral("the print queue script gave no answer: ") + QString::fromLocal8Bit(said);
        return queue;
    }
};
