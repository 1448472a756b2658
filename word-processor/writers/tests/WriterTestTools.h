#pragma once
// Runs the independent checkers (qpdf, poppler, pngcheck, libtiff tools) on files
// the writers produced.

#include "CheckerRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode = -1;
    QString output; // stdout and stderr together
};

inline ToolRun runTool(const QString& program, const QStringList& arguments)
{
    const CheckerRun run = runChecker(program, arguments);
    return {run.exitCode, run.output};
}

inline quint32 le32(const QByteArray& bytes, qsizetype at)
{
    return quint32(uchar(bytes[at])) | quint32(uchar(bytes[at + 1])) << 8 | quint32(uchar(bytes[at + 2])) << 16
         | quint32(uchar(bytes[at + 3])) << 24;
}

inline quint16 le16(const QByteArray& bytes, qsizetype at)
{
    return quint16(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}
