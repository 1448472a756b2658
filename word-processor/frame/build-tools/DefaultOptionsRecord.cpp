// Writes the portable folder's default options record: Arial 12, an empty document
// folder (the user's documents folder wherever the folder is copied to), zoom step 3, margins of 20 mm, and a panel offset
// that leaves a text column of about 800 pixels between the side panels at 100 %. An existing
// record is left alone, so a user's own choices survive a rebuild.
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
    OptionsRecord record;
    record.DefaultFontName = QStringLiteral("Arial");
    record.DefaultFontSize = 12;
    record.InitialZoomStep = 3;
    record.PanelOffset = 800;
    record.TopMargin = record.RightMargin = record.BottomMargin = record.LeftMargin = 20;
    const platform::Status saved = platform::saveFileAtomically(path, encodeOptionsRecord(record));
    if (!saved) {
        std::fprintf(stderr, "%s\n", qPrintable(saved.error()));
        return 1;
    }
    return 0;
}
