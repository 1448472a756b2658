#pragma once
// Hands a metafile to an independent reader (emf2svg) and returns its SVG.
#include "CheckerRun.h"

#include <QFile>
#include <QTemporaryDir>

struct EmfCheck {
    bool skipped = false;
    bool ok = false;
    QString svg;
    QString output;
};

inline EmfCheck checkEmf(const QByteArray& emf)
{
    EmfCheck check;
    QTemporaryDir dir;
    const QString emfPath = dir.filePath(QStringLiteral("picture.emf"));
    const QString svgPath = dir.filePath(QStringLiteral("picture.svg"));
    QFile out(emfPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(emf) != emf.size())
        return check;
    out.close();
    const CheckerRun run = runChecker(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), emfPath, QStringLiteral("-o"), svgPath});
    check.skipped = run.missing;
    check.output = run.output;
    QFile svg(svgPath);
    if (run.exitCode == 0 && svg.open(QIODevice::ReadOnly)) {
        check.svg = QString::fromUtf8(svg.readAll());
        check.ok = check.svg.contains(QStringLiteral("<svg"));
    }
    return check;
}
