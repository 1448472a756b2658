#pragma once
// RTF reader: tokenizer, destination stack and a builder over QTextDocument.
//
// Hardened against hostile input: the group depth, \binN, picture and object sizes and
// the total amount of text are bounded, parameters that overflow are clamped, unknown
// destinations are skipped (\* honoured). A truncated or unbalanced file keeps the text
// read so far and reports it; nothing here throws, hangs or allocates without bound.

#include "Result.h"

#include <QByteArrayView>
#include <QTextDocument>

namespace platform {

// Groups nested deeper than this (the root group counts as 1) are skipped as a whole;
// the writer never writes deeper.
inline constexpr int kMaxRtfGroupDepth = 200;

struct RtfReadLimits {
    int maxDepth = kMaxRtfGroupDepth;         // deeper groups are skipped as a whole
    qsizetype maxBinaryBytes = 64 << 20;      // one \bin run or one picture's data
    qsizetype maxTotalBinaryBytes = 256 << 20; // all pictures and objects together
    qsizetype maxTextChars = 64 << 20;        // characters of text in the document
    qsizetype maxImageBytes = 512 << 20;      // decoded pixels of all pictures shown; beyond, placeholders
};

// Replaces the document's content with the RTF in `data`.
Status readRtf(QByteArrayView data, QTextDocument& document, const RtfReadLimits& limits = {});

} // namespace platform
