#include "TextTransforms.h"

#include <QChar>
#include <QList>
#include <algorithm>

namespace TextTransforms {
namespace {

constexpr char32_t kLast = 0x10FFFF;

char32_t upper(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFD && c != 0xF7))
        return c - 32;
    if (c < 0x100)
        return c;
    const char32_t mapped = QChar::toUpper(c);
    return isScrambled(mapped) ? mapped : c;
}

char32_t lower(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDD && c != 0xD7))
        return c + 32;
    if (c < 0x100)
        return c;
    const char32_t mapped = QChar::toLower(c);
    return isScrambled(mapped) ? mapped : c;
}

char32_t next(char32_t c)
{
    do
        c = c == kLast ? 1 : c + 1;
    while (!isScrambled(c));
    return c;
}

char32_t previous(char32_t c)
{
    do
        c = c <= 1 ? kLast : c - 1;
    while (!isScrambled(c));
    return c;
}

} // namespace

bool isScrambled(char32_t c)
{
    if (c == 0 || c == U'\n' || c > kLast)
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false; // surrogate halves
    switch (c) {
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
    case QChar::ObjectReplacementCharacter:
    case 0xFDD0: // the document's frame markers
    case 0xFDD1:
        return false;
    default:
        return true;
    }
}

QString transform(Kind kind, const QString& text)
{
    const QList<uint> units = text.toUcs4();
    QList<char32_t> chars(units.cbegin(), units.cend());
    switch (kind) {
    case Kind::AllCaps:
        std::transform(chars.begin(), chars.end(), chars.begin(), upper);
        break;
    case Kind::SmallCaps:
        std::transform(chars.begin(), chars.end(), chars.begin(), lower);
        break;
    case Kind::Scramble:
        for (char32_t& c : chars)
            if (isScrambled(c))
                c = next(c);
        break;
    case Kind::Unscramble:
        for (char32_t& c : chars)
            if (isScrambled(c))
                c = previous(c);
        break;
    case Kind::Reverse:
        std::reverse(chars.begin(), chars.end());
        break;
    }
    // Appended one by one: fromUcs4 would take a leading U+FEFF for a byte-order mark.
    QString out;
    out.reserve(text.size() + 1);
    for (char32_t c : chars) {
        if (QChar::requiresSurrogates(c)) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(char16_t(c));
        }
    }
    return out;
}

} // namespace TextTransforms
