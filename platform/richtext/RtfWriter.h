#pragma once
// RTF writer: deterministic 7-bit output (\'xx and \uN) with font, colour, revision
// and list tables for what the document uses. Reading the output back with readRtf
// gives the same document: text, character and paragraph formats, pictures, objects.

#include "RichTextStreams.h"

namespace platform {

QByteArray writeRtf(const QTextDocument& document, std::optional<StreamRange> range = std::nullopt);

} // namespace platform
