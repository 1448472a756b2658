#include "RichTextStreams.h"

#include "PlainTextStream.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFragment>

namespace platform {
namespace {

bool hasUnicodeMark(QByteArrayView data)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    return data.size() >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF));
}

} // namespace

void copyImageResources(const QTextDocument& from, QTextDocument& to)
{
    for (QTextBlock b = from.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QUrl name(f.toImageFormat().name());
            const QVariant image = from.resource(QTextDocument::ImageResource, name);
            if (image.isValid())
                to.addResource(QTextDocument::ImageResource, name, image);
        }
    }
}

bool looksLikeRtf(QByteArrayView data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.sliced(i).startsWith("{\\rtf");
}

Status readRichText(QByteArrayView data, QTextDocument& document, StreamFormat format)
{
    if (format == StreamFormat::Rtf && looksLikeRtf(data) && !hasUnicodeMark(data))
        return readRtf(data, document);
    PlainTextStream::load(document, data, format);
    return Status::success();
}

Status insertRichText(QByteArrayView data, QTextCursor& cursor, StreamFormat format)
{
    if (format != StreamFormat::Rtf || !looksLikeRtf(data)) {
        PlainTextStream::insert(cursor, data, format);
        return Status::success();
    }
    QTextDocument scratch;
    const Status status = readRtf(data, scratch);
    if (QTextDocument* target = cursor.document())
        copyImageResources(scratch, *target);
    cursor.insertFragment(QTextDocumentFragment(&scratch));
    return status;
}

void forEachParagraphText(const QTextDocument& document, std::optional<StreamRange> range,
                          const std::function<void(QStringView text, bool first)>& paragraph)
{
    const int first = range ? std::max(0, range->first) : 0;
    const int last = std::min(range ? range->last : document.characterCount() - 1, document.characterCount() - 1);
    bool firstBlock = true;
    for (QTextBlock b = document.findBlock(first); b.isValid() && b.position() <= last; b = b.next()) {
        const int from = std::max(first, b.position()) - b.position();
        const int to = std::min(last, b.position() + b.length() - 1) - b.position();
        const QString text = b.text();
        paragraph(to > from ? QStringView(text).mid(from, to - from) : QStringView(), std::exchange(firstBlock, false));
        if (b.position() + b.length() - 1 >= last)
            break;
    }
}

QString plainTextOf(const QTextDocument& document, const QString& separator, std::optional<StreamRange> range)
{
    QString out;
    forEachParagraphText(document, range, [&](QStringView text, bool first) {
        if (!first)
            out += separator;
        out += text;
    });
    out.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return out;
}

QByteArray writeRichText(const QTextDocument& document, StreamFormat format, std::optional<StreamRange> range)
{
    if (format == StreamFormat::Rtf)
        return writeRtf(document, range);
    return PlainTextStream::encode(plainTextOf(document, QStringLiteral("\n"), range), format);
}

} // namespace platform
