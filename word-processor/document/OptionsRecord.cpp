#include "OptionsRecord.h"

#include "platform/core/Cp1252.h"
#include "platform/core/ProgramFolder.h"

#include <QFile>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <limits>

namespace {

constexpr int kFontNameOffset = 0;
constexpr int kFolderOffset = 51;
constexpr int kFontSizeOffset = 116;
constexpr int kZoomStepOffset = 120;
constexpr int kPanelOffsetOffset = 124;
constexpr int kAfrikaansOffset = 128;
constexpr int kRightToLeftOffset = 130;
constexpr int kTopMarginOffset = 132;
constexpr int kRightMarginOffset = 136;
constexpr int kBottomMarginOffset = 140;
constexpr int kLeftMarginOffset = 144;

QString readShortString(QByteArrayView bytes, int offset, int capacity)
{
    const int length = std::min<int>(static_cast<unsigned char>(bytes[offset]), capacity);
    return platform::Cp1252::toUnicode(bytes.sliced(offset + 1, length));
}

std::int32_t readInt32(QByteArrayView bytes, int offset)
{
    return qFromLittleEndian<std::int32_t>(bytes.data() + offset);
}

void writeShortString(QByteArray& bytes, int offset, int capacity, const QString& text)
{
    const QByteArray encoded = platform::Cp1252::fromUnicode(text).left(capacity);
    bytes[offset] = char(encoded.size());
    std::copy(encoded.begin(), encoded.end(), bytes.begin() + offset + 1);
}

void writeInt32(QByteArray& bytes, int offset, std::int32_t value)
{
    qToLittleEndian<std::int32_t>(value, bytes.data() + offset);
}

} // namespace

platform::Result<OptionsRecord> parseOptionsRecord(QByteArrayView bytes)
{
    if (bytes.size() < OptionsRecord::kSize)
        return platform::Result<OptionsRecord>::failure(QStringLiteral("Read beyond end of file"));
    OptionsRecord r;
    r.DefaultFontName = readShortString(bytes, kFontNameOffset, OptionsRecord::kFontNameCapacity);
    r.DocumentFolder = readShortString(bytes, kFolderOffset, OptionsRecord::kFolderCapacity);
    r.DefaultFontSize = readInt32(bytes, kFontSizeOffset);
    r.InitialZoomStep = static_cast<std::uint8_t>(bytes[kZoomStepOffset]);
    r.PanelOffset = readInt32(bytes, kPanelOffsetOffset);
    r.AfrikaansHelp = bytes[kAfrikaansOffset] != 0;
    r.RightToLeft = bytes[kRightToLeftOffset] != 0;
    r.TopMargin = readInt32(bytes, kTopMarginOffset);
    r.RightMargin = readInt32(bytes, kRightMarginOffset);
    r.BottomMargin = readInt32(bytes, kBottomMarginOffset);
    r.LeftMargin = readInt32(bytes, kLeftMarginOffset);
    return r;
}

QByteArray encodeOptionsRecord(const OptionsRecord& r)
{
    QByteArray bytes(OptionsRecord::kSize, '\0');
    writeShortString(bytes, kFontNameOffset, OptionsRecord::kFontNameCapacity, r.DefaultFontName);
    writeShortString(bytes, kFolderOffset, OptionsRecord::kFolderCapacity, r.DocumentFolder);
    writeInt32(bytes, kFontSizeOffset, r.DefaultFontSize);
    bytes[kZoomStepOffset] = char(r.InitialZoomStep);
    writeInt32(bytes, kPanelOffsetOffset, r.PanelOffset);
    bytes[kAfrikaansOffset] = r.AfrikaansHelp ? 1 : 0;
    bytes[kRightToLeftOffset] = r.RightToLeft ? 1 : 0;
    writeInt32(bytes, kTopMarginOffset, r.TopMargin);
    writeInt32(bytes, kRightMarginOffset, r.RightMargin);
    writeInt32(bytes, kBottomMarginOffset, r.BottomMargin);
    writeInt32(bytes, kLeftMarginOffset, r.LeftMargin);
    return bytes;
}

platform::Result<OptionsRecord> readOptionsRecordFile()
{
    return readOptionsRecordFile(platform::ProgramFolder::file(QStringLiteral("Quillsett.bin")));
}

platform::Result<OptionsRecord> readOptionsRecordFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return platform::Result<OptionsRecord>::failure(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    // One record only: a longer file is read normally and its tail ignored.
    const QByteArray bytes = file.read(OptionsRecord::kSize);
    if (file.error() != QFileDevice::NoError)
        return platform::Result<OptionsRecord>::failure(
            QStringLiteral("Read error on \"%1\". %2").arg(path, file.errorString()));
    return parseOptionsRecord(bytes);
}

QString OptionsRecord::documentFolderOrDefault() const
{
    if (!DocumentFolder.isEmpty())
        return DocumentFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

namespace {

std::int32_t clampToInt32(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::int32_t OptionsRecord::plusTen(std::int32_t millimetres)
{
    return clampToInt32(std::int64_t(millimetres) + 10);
}

int OptionsRecord::sidePanelWidth(int screenWidth, std::int32_t panelOffset)
{
    return clampToInt32(std::int64_t(screenWidth) - panelOffset);
}

OptionsRecord defaultOptionsRecord()
{
    OptionsRecord record;
    record.DefaultFontName = QStringLiteral("Arial");
    record.DefaultFontSize = 12;
    record.InitialZoomStep = 3;
    record.PanelOffset = 800;
    record.TopMargin = record.RightMargin = record.BottomMargin = record.LeftMargin = 20;
    return record;
}
