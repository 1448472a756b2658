#pragma once
// The equation builder's 155 symbol buttons as data: each inserts its caption (8-bit
// codes) in its own font, Symbol with the symbol character set or Arial and Times
// New Roman with the ANSI set.
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

struct PaletteButton {
    enum class Face { Symbol, Arial, TimesNewRoman };

    int number;         // RbButtonN
    QByteArray caption; // the codes inserted
    Face face;
    QRect geometry;     // on the palette panel

    QString name() const { return QStringLiteral("RbButton%1").arg(number); }
    QString faceName() const;
    int charset() const { return face == Face::Symbol ? 2 : 0; }
};

// In the palette's rows, top to bottom and left to right.
const QList<PaletteButton>& equationPalette();
