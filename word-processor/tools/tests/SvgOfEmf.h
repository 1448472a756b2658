#pragma once
// Turns metafile bytes into SVG with emf2svg, a reader we did not write.

#include "CheckerRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

// Empty when the conversion failed; `missing` is set when emf2svg is not installed.
inline QString svgOfEmf(const QByteArray& emf, bool* missing)
{
    QTemporaryDir dir;
    const QString emfPath = dir.filePath(QStringLiteral("picture.emf"));
    const QString svgPath = dir.filePath(QStringLiteral("picture.svg"));
    QFile file(emfPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(emf) != emf.size())
        return {};
    file.close();
    const CheckerRun run = runChecker(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), emfPath, QStringLiteral("-o"), svgPath});
    *missing = run.missing;
    QFile svg(svgPath);
    if (run.exitCode != 0 || !svg.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(svg.readAll());
}

// The texts in the SVG, one entry per text record.
inline QStringList svgTexts(const QString& svg)
{
    QStringList texts;
    static const QRegularExpression text(QStringLiteral("<text[^>]*>(?:<!\\[CDATA\\[)?(.*?)(?:\\]\\]>)?</text>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto it = text.globalMatch(svg); it.hasNext();)
        texts << it.next().captured(1);
    return texts;
}
