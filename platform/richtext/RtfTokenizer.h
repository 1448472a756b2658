#pragma once
// Splits RTF bytes into tokens without copying them. Line ends in the text are dropped
// (RTF ignores them); \binN is returned as one Binary token of at most the bytes left.
// Parameters are clamped to the int range; a control word's name is at most 32 letters.

#include <QByteArrayView>

namespace platform {

struct RtfToken {
    enum Kind { GroupStart, GroupEnd, ControlWord, ControlSymbol, Text, HexByte, Binary, End };
    Kind kind = End;
    QByteArrayView word;   // ControlWord: the name; Text: the bytes; Binary: the data
    int param = 0;
    bool hasParam = false;
    char symbol = 0;       // ControlSymbol
    unsigned char byte = 0; // HexByte
    qsizetype offset = 0;   // where the token starts in the input
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView data) : data_(data) {}

    RtfToken next();
    qsizetype position() const { return pos_; }
    // Set when the input ended inside a hex escape or a \bin run.
    bool truncated() const { return truncated_; }

private:
    RtfToken controlWord(RtfToken t); // the rest of a control word after its backslash
    QByteArrayView data_;
    qsizetype pos_ = 0;
    bool truncated_ = false;
};

} // namespace platform
