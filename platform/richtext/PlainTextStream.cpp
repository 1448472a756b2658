#include "PlainTextStream.h"

#include "Cp1252.h"

#include <QStringDecoder>

namespace platform::PlainTextStream {
namespace {

QString fromUtf16(QByteArrayView data, bool bigEndian)
{
    const qsizetype units = data.size() / 2;
    QString out(units, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned a = p[2 * i], b = p[2 * i + 1];
        out[i] = QChar(char16_t(bigEndian ? (a << 8 | b) : (b << 8 | a)));
    }
    return out;
}

QString normaliseBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

QString decode(QByteArrayView data, StreamFormat format)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const qsizetype n = data.size();
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        return normaliseBreaks(fromUtf16(data.sliced(2), false));
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF)
        return normaliseBreaks(fromUtf16(data.sliced(2), true));
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return normaliseBreaks(QString::fromUtf8(data.sliced(3)));
    if (format == StreamFormat::UnicodeText)
        return normaliseBreaks(fromUtf16(data, false));
    return normaliseBreaks(Cp1252::toUnicode(data));
}

void load(QTextDocument& document, const QString& text)
{
    document.clear();
    QTextCursor cursor(&document);
    insert(cursor, text);
}

void insert(QTextCursor& cursor, const QString& text)
{
    // insertText turns '\n' into a paragraph break; other controls stay as they are.
    cursor.insertText(text);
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

} // namespace platform::PlainTextStream
