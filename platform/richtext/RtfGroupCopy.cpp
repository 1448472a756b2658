#include "RtfGroupCopy.h"

#include "RtfTokenizer.h"

namespace platform {
namespace {

const char kHex[] = "0123456789abcdef";

void hexByte(QByteArray& out, unsigned char b)
{
    out += "\\'";
    out += kHex[b >> 4];
    out += kHex[b & 15];
}

} // namespace

bool isColourIndexWord(QByteArrayView w)
{
    static const QByteArrayView words[] = {
        "cf", "cb", "highlight", "chcbpat", "chcfpat", "cbpat", "cfpat", "ulc", "brdrcf",
        "clcbpat", "clcfpat", "trcbpat", "trcfpat", "clcbpatraw", "clcfpatraw",
    };
    for (QByteArrayView n : words)
        if (w == n)
            return true;
    return false;
}

bool isFontIndexWord(QByteArrayView w)
{
    return w == "f" || w == "af" || w == "pnf";
}

bool copyRtfGroup(QByteArrayView piece, QByteArray& out, const RtfGroupCopy& options)
{
    RtfTokenizer tokens(piece);
    int depth = 0;
    int skipping = 0; // >0: inside a group too deep to keep
    bool leftOut = false;
    bool needSpace = false;
    for (RtfToken t = tokens.next(); t.kind != RtfToken::End; t = tokens.next()) {
        if (skipping > 0) {
            if (t.kind == RtfToken::GroupStart) ++skipping;
            else if (t.kind == RtfToken::GroupEnd) --skipping;
            continue;
        }
        if (needSpace && (t.kind == RtfToken::Text || t.kind == RtfToken::Binary))
            out += ' ';
        needSpace = false;
        switch (t.kind) {
        case RtfToken::GroupStart:
            if (depth >= options.maxDepth) { // the reader would refuse it
                skipping = 1;
                leftOut = true;
                break;
            }
            ++depth;
            out += '{';
            break;
        case RtfToken::GroupEnd:
            if (depth > 1 || (depth == 1 && !options.leaveOpen)) {
                --depth;
                out += '}';
            }
            break;
        case RtfToken::ControlWord: {
            int param = t.param;
            if (t.hasParam && options.font && isFontIndexWord(t.word))
                param = options.font(param);
            else if (t.hasParam && options.colour && isColourIndexWord(t.word))
                param = options.colour(param);
            out += '\\';
            out += t.word.toByteArray();
            if (t.hasParam)
                out += QByteArray::number(param);
            needSpace = true;
            break;
        }
        case RtfToken::ControlSymbol:
            out += '\\';
            out += t.symbol;
            break;
        case RtfToken::HexByte: hexByte(out, t.byte); break;
        case RtfToken::Text:
            for (char c : t.word) {
                const auto b = static_cast<unsigned char>(c);
                if (b >= 0x80) hexByte(out, b);
                else out += c;
            }
            break;
        case RtfToken::Binary:
            for (char c : t.word) {
                out += kHex[static_cast<unsigned char>(c) >> 4];
                out += kHex[static_cast<unsigned char>(c) & 15];
            }
            break;
        case RtfToken::End: break;
        }
    }
    if (needSpace && options.leaveOpen && depth > 0)
        out += ' ';
    for (; depth > (options.leaveOpen ? 1 : 0); --depth)
        out += '}';
    return leftOut;
}

QVariant KeptRtf::toVariant() const
{
    QStringList names;
    QVariantList charsets;
    for (const Font& f : fonts) {
        names << f.name;
        charsets << f.charset;
    }
    QStringList colourNames;
    for (const QColor& c : colours)
        colourNames << c.name();
    return QVariantMap{{QStringLiteral("rtf"), rtf}, {QStringLiteral("fonts"), names},
                       {QStringLiteral("charsets"), charsets}, {QStringLiteral("colours"), colourNames}};
}

KeptRtf KeptRtf::fromVariant(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    KeptRtf kept;
    kept.rtf = map.value(QStringLiteral("rtf")).toByteArray();
    const QStringList names = map.value(QStringLiteral("fonts")).toStringList();
    const QVariantList charsets = map.value(QStringLiteral("charsets")).toList();
    for (qsizetype i = 0; i < names.size(); ++i)
        kept.fonts.append({names[i], charsets.value(i).toInt()});
    for (const QString& c : map.value(QStringLiteral("colours")).toStringList())
        kept.colours.append(QColor::fromString(c));
    return kept;
}

} // namespace platform
