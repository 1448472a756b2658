#pragma once
// Copies RTF the model keeps as it was read (embedded objects, and the groups the
// control does not model) back into a file: token by token, as 7-bit text (\binN data
// becomes hex, which every destination that takes \bin reads the same), with font and
// colour numbers renumbered into the file being written, and without the groups that
// sit deeper than the reader accepts.

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

namespace platform {

struct RtfGroupCopy {
    // The deepest group kept, the piece's own group counting as 1; deeper ones are left
    // out whole. Keeps every written file within the depth the reader accepts.
    int maxDepth = 1;
    // Leave the piece's outermost group open (an object whose \result follows).
    bool leaveOpen = false;
    // Maps a font number (\fN, \afN) or a colour number (\cfN, \cbN, ...) of the piece to
    // the file's; empty: numbers stay.
    std::function<int(int)> font;
    std::function<int(int)> colour;
};

// Appends `piece` to `out` as the options say. Groups left open by a truncated piece are
// closed (all but the outermost one with leaveOpen); true when something was left out.
bool copyRtfGroup(QByteArrayView piece, QByteArray& out, const RtfGroupCopy& options);

// True for control words whose parameter is a colour-table index.
bool isColourIndexWord(QByteArrayView word);
// True for control words whose parameter is a font-table index.
bool isFontIndexWord(QByteArrayView word);

} // namespace platform
