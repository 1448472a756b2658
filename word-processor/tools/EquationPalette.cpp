#include "EquationPalette.h"

namespace {

using Face = PaletteButton::Face;

struct Row {
    int y;
    int x;
    Face face;
    std::initializer_list<std::pair<int, const char*>> buttons; // number, codes
};

void addRow(QList<PaletteButton>& out, const Row& row)
{
    int x = row.x;
    for (const auto& [number, codes] : row.buttons) {
        out.append({number, QByteArray(codes), row.face, QRect(x, row.y, 30, 30)});
        x += 30;
    }
}

QList<PaletteButton> buildPalette()
{
    QList<PaletteButton> p;
    // Capitals 41-5A and small letters 61-7A, 13 to a row.
    for (int k = 0; k < 26; ++k) {
        const int row = k / 13, col = k % 13;
        p.append({k + 1, QByteArray(1, char(0x41 + k)), Face::Symbol, QRect(24 + 30 * col, 24 + 30 * row, 30, 30)});
    }
    for (int k = 0; k < 26; ++k) {
        const int row = k / 13, col = k % 13;
        p.append({k + 27, QByteArray(1, char(0x61 + k)), Face::Symbol, QRect(432 + 30 * col, 24 + 30 * row, 30, 30)});
    }
    addRow(p, {132, 24, Face::Arial,
               {{73, "\xBA"}, {74, "\xB9"}, {75, "\xB2"}, {76, "\xB3"}, {77, "\xBC"}, {78, "\xBD"}, {79, "\xBE"}}});
    addRow(p, {162, 24, Face::Symbol, {{80, "\xA6"}}});
    addRow(p, {162, 54, Face::Arial, {{81, "\x83"}}});
    addRow(p, {162, 84, Face::Symbol,
               {{82, "\xF2"}, {83, "\xE5"}, {84, "\xD5"}, {85, "\xA1"}, {71, "\x22"}, {158, "\x24"}, {62, "\x27"}, {160, "\xD1"}}});
    addRow(p, {192, 24, Face::Symbol,
               {{63, "\xDB"}, {64, "\xDC"}, {65, "\xDE"}, {66, "\xDD"}, {67, "\xDF"}, {68, "\xAB"}, {69, "\xAC"}, {70, "\xAE"}, {72, "\xAF"}}});
    addRow(p, {222, 24, Face::Symbol,
               {{53, "\xC7"}, {54, "\xC8"}, {55, "\xC9"}, {56, "\xCC"}, {57, "\xCB"}, {58, "\xCA"}, {59, "\xCD"}, {60, "\xCE"}, {61, "\xCF"}, {159, "\xD8"}}});
    addRow(p, {104, 352, Face::Symbol, {{94, "\xA5"}, {95, "\xB5"}}});
    addRow(p, {134, 352, Face::Symbol, {{92, "\x5C"}, {93, "\xBC"}}});
    addRow(p, {164, 352, Face::Symbol, {{90, "\x3C"}, {91, "\x3E"}}});
    addRow(p, {194, 352, Face::Symbol, {{88, "\xA3"}, {89, "\xB3"}}});
    addRow(p, {104, 432, Face::TimesNewRoman, {{124, "sin"}, {125, "cos"}, {126, "tan"}}});
    addRow(p, {104, 522, Face::Symbol, {{127, "\xB0"}, {128, "\xA2"}, {129, "\xB2"}, {130, "\x7E"}}});
    addRow(p, {134, 432, Face::Symbol,
               {{96, "\xBE"}, {97, "\x5B"}, {98, "\x5D"}, {99, "\x7B"}, {100, "\x7D"}, {101, "\x28"}, {102, "\x29"}}});
    addRow(p, {164, 432, Face::Symbol,
               {{103, "\xF3"}, {104, "\xE9"}, {105, "\xF9"}, {106, "\xEC"}, {107, "\xFC"}, {108, "\xE6"}, {109, "\xF6"}}});
    addRow(p, {194, 432, Face::Symbol,
               {{110, "\xF4"}, {111, "\xEA"}, {112, "\xFA"}, {113, "\xED"}, {114, "\xFD"}, {115, "\xE7"}, {116, "\xF7"}}});
    addRow(p, {224, 432, Face::Symbol,
               {{117, "\xF5"}, {118, "\xEB"}, {119, "\xFB"}, {120, "\xEE"}, {121, "\xFE"}, {122, "\xE8"}, {123, "\xF8"}}});
    addRow(p, {104, 672, Face::Symbol, {{131, "\xB1"}, {132, "\x23"}, {133, "\xD6"}, {134, "\xB8"}, {135, "\xBB"}}});
    addRow(p, {134, 672, Face::Symbol, {{136, "\x37"}, {137, "\x38"}, {138, "\x39"}, {139, "\xB4"}, {140, "\x40"}}});
    addRow(p, {164, 672, Face::Symbol, {{141, "\x34"}, {142, "\x35"}, {143, "\x36"}, {144, "\x2D"}, {145, "\xBA"}}});
    addRow(p, {194, 672, Face::Symbol, {{146, "\x31"}, {147, "\x32"}, {148, "\x33"}, {149, "\x2B"}, {150, "\xB9"}}});
    // The plus key reaches down over the row below.
    p[p.size() - 2].geometry.setHeight(60);
    addRow(p, {224, 672, Face::Symbol, {{154, "\x30"}, {152, "\x2E"}, {153, "\x25"}}});
    p.append({155, QByteArray("\x3D"), Face::Symbol, QRect(792, 224, 30, 30)});
    return p;
}

} // namespace

QString PaletteButton::faceName() const
{
    switch (face) {
    case Face::Symbol: return QStringLiteral("Symbol");
    case Face::Arial: return QStringLiteral("Arial");
    case Face::TimesNewRoman: return QStringLiteral("Times New Roman");
    }
    return {};
}

const QList<PaletteButton>& equationPalette()
{
    static const QList<PaletteButton> palette = buildPalette();
    return palette;
}
