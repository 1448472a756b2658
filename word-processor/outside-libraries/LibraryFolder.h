#pragma once
// The folder of the library file a function lives in: the shipped libraries keep
// their files beside themselves, as the programs do, never in the working folder.
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

inline QString libraryFolderOf(void* function)
{
    Dl_info info{};
    if (!::dladdr(function, &info) || !info.dli_fname)
        return QString();
    const QFileInfo file(QFile::decodeName(info.dli_fname));
    return file.isAbsolute() ? file.absolutePath() : QString();
}

#define SCRIVORA_LIBRARY_EXPORT extern "C" __attribute__((visibility("default")))
