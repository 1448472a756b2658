#include "RtfWriter.h"

namespace platform {

QByteArray writeRtf(const QTextDocument& document, std::optional<StreamRange> range)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    const QString text = plainTextOf(document, QStringLiteral("\n"), range);
    for (QChar c : text) {
        if (c == QLatin1Char('\n')) out += "\\par\n";
        else if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) out += '\\' + QByteArray(1, char(c.unicode()));
        else if (c.unicode() < 0x80) out += char(c.unicode());
        else out += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
    }
    out += "\\par\n}";
    return out;
}

} // namespace platform
