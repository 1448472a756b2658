#pragma once
// Posterra's two sections of "Halvorn.ini": the return address and the printer
// settings (feed, size code, envelope font). Reading never fails: a missing file or
// key, or a number that does not parse, gives the key's default. The form decides
// when to read and write; this file only knows the keys and their rules.

#include "IniFile.h"
#include "Result.h"

#include <QFont>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace envelope {

QString settingsFilePath(); // "Halvorn.ini" in the program folder

// The return address, lines in the order name, street, city, code, country.
using AddressLines = std::array<QString, 5>;
AddressLines readReturnAddress(const platform::IniFile& ini);
platform::Status writeReturnAddress(platform::IniFile& ini, const AddressLines& lines);

struct PrinterSettings {
    int feedIndex = 1;          // -1 (no choice) to 3
    std::uint8_t sizeCode = 2;  // the stored code's low 8 bits; 1 to 8 name a size
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10;          // points
    std::uint8_t fontStyleCode = 1;
};

// The feed group keeps its index within -1 to 3.
int clampFeedIndex(int index);
PrinterSettings readPrinterSettings(const platform::IniFile& ini);
// Stops at the first write that fails; the caller decides whether to say so.
platform::Status writePrinterSettings(platform::IniFile& ini, const PrinterSettings& settings);

// Style codes: 1 regular, 2 bold, 3 italic, 4 bold italic. Applying a code sets
// exactly that style (underline and strike-out cleared); another code leaves the
// font alone and returns false.
bool applyFontStyleCode(QFont& font, int code);
// The code of a font's style, or nothing when it is underlined or struck out.
std::optional<std::uint8_t> fontStyleCodeOf(const QFont& font);

} // namespace envelope
