#include "EnvelopeAddress.h"

#include <QRegularExpression>

namespace envelope {

std::array<QString, 5> addressLinesFromText(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    std::array<QString, 5> lines;
    const QStringList parts = text.split(lineBreak);
    for (int i = 0; i < int(lines.size()) && i < parts.size(); ++i)
        lines[i] = parts[i];
    return lines;
}

} // namespace envelope
