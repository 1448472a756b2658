// libFuzzer target: the Windows metafile player on arbitrary bytes, at a shown size and
// at the picture's own.

#include "MetafilePlayer.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (platform::metafileKindOf(bytes) != platform::MetafileKind::Wmf)
        return 0;
    platform::PictureLimits limits;
    limits.maxPixels = 1 << 20; // keeps each run short; the sizes' checks are the same
    (void)platform::renderMetafile(bytes, QSize(300, 200), limits);
    (void)platform::decodePicture(bytes, limits);
    return 0;
}
