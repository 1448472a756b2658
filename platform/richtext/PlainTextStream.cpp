#include "PlainTextStream.h"

#include "Cp1252.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <cstring>

namespace platform::PlainTextStream {
namespace {

enum class Encoding { Cp1252, Utf8, Utf16LE, Utf16BE };

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView data)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const qsizetype n = data.size();
    qsizetype i = 0;
    while (i < n) {
        // ASCII runs go eight bytes at a time.
        while (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = p[i];
        if (c < 0x80) { ++i; continue; }
        int extra;
        unsigned char low = 0x80, high = 0xBF; // bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c == 0xE0) { extra = 2; low = 0xA0; }
        else if (c == 0xED) { extra = 2; high = 0x9F; }
        else if (c >= 0xE1 && c <= 0xEF) extra = 2;
        else if (c == 0xF0) { extra = 3; low = 0x90; }
        else if (c >= 0xF1 && c <= 0xF3) extra = 3;
        else if (c == 0xF4) { extra = 3; high = 0x8F; }
        else return false;
        if (i + extra >= n)
            return false;
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k <= extra; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

// What the bytes are written in, and how many bytes of mark to skip.
std::pair<Encoding, qsizetype> encodingOf(QByteArrayView data, StreamFormat format)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const qsizetype n = data.size();
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        return {Encoding::Utf16LE, 2};
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF)
        return {Encoding::Utf16BE, 2};
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return {Encoding::Utf8, 3};
    if (format == StreamFormat::UnicodeText)
        return {Encoding::Utf16LE, 0};
    // Files other programs wrote are often UTF-8 without a mark; one that is not valid
    // UTF-8 is what the control always read, Windows-1252.
    return {isValidUtf8(data) ? Encoding::Utf8 : Encoding::Cp1252, 0};
}

// Decodes a piece at a time, with paragraph ends as '\n'; a CR at the end of a piece
// waits for the next, which may start with its LF.
class Pieces {
public:
    Pieces(QByteArrayView data, StreamFormat format)
    {
        const auto [encoding, mark] = encodingOf(data, format);
        encoding_ = encoding;
        data_ = data.sliced(mark);
        if (encoding_ == Encoding::Utf8)
            utf8_ = QStringDecoder(QStringDecoder::Utf8);
    }

    // False at the end.
    bool next(QString& out)
    {
        out.clear();
        if (pos_ >= data_.size() && !pendingCr_)
            return false;
        qsizetype take = std::min<qsizetype>(kPieceBytes, data_.size() - pos_);
        if (encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE)
            take &= ~qsizetype(1); // whole code units; an odd last byte is dropped
        const QByteArrayView piece = data_.sliced(pos_, take);
        pos_ += take;
        if (take == 0)
            pos_ = data_.size();
        if (pendingCr_)
            out += QLatin1Char('\r');
        pendingCr_ = false;
        switch (encoding_) {
        case Encoding::Cp1252: out += Cp1252::toUnicode(piece); break;
        case Encoding::Utf8: out += utf8_(piece); break;
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: {
            const qsizetype units = piece.size() / 2;
            const qsizetype at = out.size();
            out.resize(at + units);
            const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
            const bool big = encoding_ == Encoding::Utf16BE;
            for (qsizetype i = 0; i < units; ++i) {
                const unsigned a = p[2 * i], b = p[2 * i + 1];
                out[at + i] = QChar(char16_t(big ? (a << 8 | b) : (b << 8 | a)));
            }
            break;
        }
        }
        if (pos_ < data_.size() && out.endsWith(QLatin1Char('\r'))) {
            out.chop(1);
            pendingCr_ = true;
        }
        out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        out.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        return true;
    }

private:
    static constexpr qsizetype kPieceBytes = 1 << 20;
    Encoding encoding_ = Encoding::Cp1252;
    QByteArrayView data_;
    qsizetype pos_ = 0;
    bool pendingCr_ = false;
    QStringDecoder utf8_;
};

} // namespace

QString decode(QByteArrayView data, StreamFormat format)
{
    Pieces pieces(data, format);
    QString text, piece;
    while (pieces.next(piece))
        text += piece;
    return text;
}

void load(QTextDocument& document, QByteArrayView data, StreamFormat format)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    insert(cursor, data, format);
    document.setUndoRedoEnabled(undo);
}

void insert(QTextCursor& cursor, QByteArrayView data, StreamFormat format)
{
    Pieces pieces(data, format);
    QString piece;
    // The format the cursor would type in, as QTextCursor::insertText takes it.
    QTextCharFormat typed = cursor.charFormat();
    typed.clearProperty(QTextFormat::ObjectType);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // insertText turns '\n' into a paragraph break; other controls stay as they are.
    while (pieces.next(piece))
        cursor.insertText(piece, typed);
    cursor.endEditBlock();
}

QByteArray encode(const QString& text, StreamFormat format)
{
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (format == StreamFormat::UnicodeText) {
        QByteArray out;
        out.reserve(2 + crlf.size() * 2);
        out.append(char(0xFF)).append(char(0xFE));
        for (QChar c : std::as_const(crlf)) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
        return out;
    }
    return Cp1252::fromUnicode(crlf);
}

qsizetype countUnencodableInAnsi(const QTextDocument& document, std::optional<StreamRange> range)
{
    qsizetype count = 0;
    forEachParagraphText(document, range, [&count](QStringView text, bool) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QChar::ObjectReplacementCharacter || c == QChar::LineSeparator || Cp1252::fromUnicode(c) >= 0)
                continue;
            ++count;
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
    });
    return count;
}

} // namespace platform::PlainTextStream
