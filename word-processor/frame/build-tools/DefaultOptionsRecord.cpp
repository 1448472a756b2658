// Writes the portable folder's default options record (defaultOptionsRecord). An
// existing record is left alone, so a user's own choices survive a rebuild.
#include "OptionsRecord.h"

#include "platform/core/AtomicSave.h"

#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo(path).size() >= OptionsRecord::kSize)
        return 0;
    const platform::Status saved = platform::saveFileAtomically(path, encodeOptionsRecord(defaultOptionsRecord()));
    if (!saved) {
        std::fprintf(stderr, "%s\n", qPrintable(saved.error()));
        return 1;
    }
    return 0;
}
