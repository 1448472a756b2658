#pragma once
// The portable folder a probe starts the word processor in, made in `program` and set
// as the program folder: the options record of a first start (Arial 12, zoom step 3,
// 20 mm margins) and, when asked, the empty list files and Templates folder the
// long-lived forms read (a missing one would ask a question). False when a file could
// not be written.
#include "OptionsRecord.h"

#include "platform/core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline bool prepareProbeProgramFolder(const QTemporaryDir& program, bool listFiles = false)
{
    platform::ProgramFolder::setOverride(program.path());
    OptionsRecord record;
    record.DefaultFontName = QStringLiteral("Arial");
    record.DefaultFontSize = 12;
    record.DocumentFolder = program.path();
    record.InitialZoomStep = 3;
    record.TopMargin = record.RightMargin = record.BottomMargin = record.LeftMargin = 20;
    QFile options(program.filePath(QStringLiteral("Quillsett.bin")));
    if (!options.open(QIODevice::WriteOnly) || options.write(encodeOptionsRecord(record)) <= 0)
        return false;
    if (!listFiles)
        return true;
    for (const char* name : {"QuillFileList.dat", "QuillTextPhrasesList.dat", "QuillCatelog.dat", "QuillTemplateList.dat"}) {
        QFile list(program.filePath(QString::fromLatin1(name)));
        if (!list.open(QIODevice::WriteOnly))
            return false;
    }
    return QDir(program.path()).mkpath(QStringLiteral("Templates"));
}
