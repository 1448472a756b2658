#include "EnvelopeSettings.h"

#include "ProgramFolder.h"

#include <algorithm>

namespace envelope {
namespace {
const QString ReturnSection = QStringLiteral("Return Address");
const QString PrinterSection = QStringLiteral("Envelope Printer Settings");

struct ReturnKey {
    const char* key;
    const char* fallback;
};
const std::array<ReturnKey, 5> ReturnKeys = {{
    {"Name", "Your Return Address"},
    {"Street", "Your Street or Postal Address"},
    {"City Name", "Your City Name"},
    {"City Code", "Your City Code"},
    {"Country Name", "Your Country Name"},
}};

const QString FeedKey = QStringLiteral("Feed Type");
const QString SizeKey = QStringLiteral("Envelope Size");
const QString FontNameKey = QStringLiteral("Envelope Font Name");
const QString FontSizeKey = QStringLiteral("Envelope Font Size");
const QString FontStyleKey = QStringLiteral("Envelope Font Style");
} // namespace

QString settingsFilePath()
{
    return platform::ProgramFolder::file(QStringLiteral("Halvorn.ini"));
}

AddressLines readReturnAddress(const platform::IniFile& ini)
{
    AddressLines lines;
    for (size_t i = 0; i < ReturnKeys.size(); ++i)
        lines[i] = ini.readString(ReturnSection, QString::fromLatin1(ReturnKeys[i].key), QString::fromLatin1(ReturnKeys[i].fallback));
    return lines;
}

platform::Status writeReturnAddress(platform::IniFile& ini, const AddressLines& lines)
{
    for (size_t i = 0; i < ReturnKeys.size(); ++i) {
        platform::Status s = ini.writeString(ReturnSection, QString::fromLatin1(ReturnKeys[i].key), lines[i]);
        if (!s)
            return s;
    }
    return platform::Status::success();
}

int clampFeedIndex(int index)
{
    return std::clamp(index, -1, 3);
}

PrinterSettings readPrinterSettings(const platform::IniFile& ini)
{
    const PrinterSettings defaults;
    PrinterSettings s;
    s.feedIndex = clampFeedIndex(ini.readInteger(PrinterSection, FeedKey, defaults.feedIndex));
    s.sizeCode = std::uint8_t(ini.readInteger(PrinterSection, SizeKey, defaults.sizeCode));
    s.fontName = ini.readString(PrinterSection, FontNameKey, defaults.fontName);
    s.fontSize = ini.readInteger(PrinterSection, FontSizeKey, defaults.fontSize);
    s.fontStyleCode = std::uint8_t(ini.readInteger(PrinterSection, FontStyleKey, defaults.fontStyleCode));
    return s;
}

platform::Status writePrinterSettings(platform::IniFile& ini, const PrinterSettings& s)
{
    platform::Status st = ini.writeInteger(PrinterSection, FeedKey, s.feedIndex);
    if (st)
        st = ini.writeInteger(PrinterSection, SizeKey, s.sizeCode);
    if (st)
        st = ini.writeString(PrinterSection, FontNameKey, s.fontName);
    if (st)
        st = ini.writeInteger(PrinterSection, FontSizeKey, s.fontSize);
    if (st)
        st = ini.writeInteger(PrinterSection, FontStyleKey, s.fontStyleCode);
    return st;
}

bool applyFontStyleCode(QFont& font, int code)
{
    if (code < 1 || code > 4)
        return false;
    font.setBold(code == 2 || code == 4);
    font.setItalic(code == 3 || code == 4);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return true;
}

std::optional<std::uint8_t> fontStyleCodeOf(const QFont& font)
{
    if (font.underline() || font.strikeOut())
        return std::nullopt;
    const bool bold = font.bold();
    const bool italic = font.italic();
    return std::uint8_t(bold && italic ? 4 : italic ? 3 : bold ? 2 : 1);
}

} // namespace envelope
