#pragma once
// RTF the model keeps as it was read (embedded objects, notes, headers, footers and
// section properties), and how it goes back into a file: token by token, as 7-bit
// text (\binN data becomes hex, which every destination that takes \bin reads the
// same), with font and colour numbers renumbered into the file being written, and
// without the groups that sit deeper than the reader accepts.

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace platform {

struct RtfGroupCopy {
    // The deepest group kept, the piece's first level of groups counting as 1; deeper
    // ones are left out whole. Keeps every written file within the reader's depth.
    int maxDepth = 1;
    // Leave the piece's outermost group open (an object whose \result follows).
    bool leaveOpen = false;
    // Maps a font number (\fN, \afN) or a colour number (\cfN, \cbN, ...) of the piece to
    // the file's; empty: numbers stay.
    std::function<int(int)> font;
    std::function<int(int)> colour;
};

// Appends `piece` to `out` as the options say. A closing brace with no group open is
// dropped; groups a truncated piece left open are closed (all but the outermost one with
// leaveOpen). True when something was left out for its depth.
bool copyRtfGroup(QByteArrayView piece, QByteArray& out, const RtfGroupCopy& options);

// True for control words whose parameter is a colour-table index.
bool isColourIndexWord(QByteArrayView word);
// True for control words whose parameter is a font-table index.
bool isFontIndexWord(QByteArrayView word);

// A kept piece of RTF with the fonts and colours it names, so it means the same in any
// file: its font numbers index `fonts`, its colour numbers `colours` (1 is the first;
// 0 stays automatic). Stored in the model as a QVariantMap (toVariant).
struct KeptRtf {
    struct Font {
        QString name;
        int charset = 0;
        bool operator==(const Font&) const = default;
    };
    QByteArray rtf;
    QList<Font> fonts;
    QList<QColor> colours;

    bool isEmpty() const { return rtf.isEmpty(); }
    QVariant toVariant() const;
    static KeptRtf fromVariant(const QVariant& value);
};

} // namespace platform
