#include "DocumentFormats.h"

#include "Launch.h"

#include <QUrl>
#include <zlib.h>

namespace DocumentFormats {
namespace {

const QStringList& textExtensions()
{
    static const QStringList list{QStringLiteral(".txt"), QStringLiteral(".pas"), QStringLiteral(".cpp"),
                                  QStringLiteral(".xml"), QStringLiteral(".h"),   QStringLiteral(".htm"),
                                  QStringLiteral(".html"), QStringLiteral(".sql")};
    return list;
}

const QStringList& linkDocumentExtensions()
{
    static const QStringList list{QStringLiteral(".rtf"), QStringLiteral(".pas"), QStringLiteral(".txt"),
                                  QStringLiteral(".cpp"), QStringLiteral(".h"),   QStringLiteral(".rtc"),
                                  QStringLiteral(".sql")};
    return list;
}

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/' || c == u':';
}

// In a document link "%" stands for a space.
QString decodeDocumentLink(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('%'), QLatin1Char(' '));
    return out;
}

QString stripFileScheme(const QString& link)
{
    if (!link.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return link;
    QString path = link.mid(5);
    // "file:///home/a.rtf" names "/home/a.rtf".
    if (path.startsWith(QLatin1String("///")))
        path = path.mid(2);
    return path;
}

} // namespace

QString extensionOf(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    for (qsizetype i = dot + 1; i < path.size(); ++i)
        if (isSeparator(path[i]))
            return QString();
    return path.mid(dot);
}

bool isTextExtensionExact(const QString& extension)
{
    return textExtensions().contains(extension);
}

bool isTextExtensionAnyCase(const QString& extension)
{
    return textExtensions().contains(extension.toLower());
}

DocumentKind kindForLoad(const QString& path)
{
    const QString ext = extensionOf(path);
    if (ext == QLatin1String(".rtc"))
        return DocumentKind::Compressed;
    if (ext == QLatin1String(".qtm"))
        return DocumentKind::Template;
    if (isTextExtensionAnyCase(ext))
        return DocumentKind::Text;
    return DocumentKind::RichText;
}

void applyLoad(StreamSettings& settings, const QString& path)
{
    if (kindForLoad(path) != DocumentKind::Text)
        return;
    settings.plainText = true;
    settings.format = StreamFormat::PlainText;
    settings.selectionOnly = false;
    settings.unicode = false;
}

void applySave(StreamSettings& settings, const QString& path, int filterIndex)
{
    if (filterIndex == kUnicodeTextFilter) {
        settings.plainText = true;
        settings.format = StreamFormat::PlainText;
        settings.selectionOnly = false;
        settings.unicode = true;
    } else if (isTextExtensionExact(extensionOf(path))) {
        settings.plainText = true;
        settings.format = StreamFormat::PlainText;
        settings.selectionOnly = false;
        settings.unicode = false;
    }
}

void afterSave(StreamSettings& settings)
{
    settings.plainText = false;
}

Encoding encodingFor(const StreamSettings& settings, const QString& path)
{
    const QString ext = extensionOf(path).toLower();
    if (ext == QLatin1String(".txt"))
        return settings.unicode ? Encoding::UnicodeText : Encoding::AnsiText;
    if (ext == QLatin1String(".rtf"))
        return Encoding::Rtf;
    if (settings.format == StreamFormat::RichText && !settings.plainText)
        return Encoding::Rtf;
    return settings.unicode ? Encoding::UnicodeText : Encoding::AnsiText;
}

const QList<FileType>& saveFileTypes()
{
    static const QList<FileType> types{
        {"Rich Text Format (*.rtf)", "*.rtf"},
        {"Rich Text Compressed (*.rtc)", "*.rtc"},
        {"Word 97-2003 & 6.0/95 - RTF (*.doc)", "*.doc"},
        {"Scrivora Template (*.qtm)", "*.qtm"},
        {"Plain Text File UniCode (*.txt)", "*.txt"},
        {"Plain Text File ANSI (*.txt)", "*.txt"},
        {"Pascal File (*.pas)", "*.pas"},
        {"C++ File (*.cpp)", "*.cpp"},
        {"Header File (*.h)", "*.h"},
        {"XML File (*.xml)", "*.xml"},
        {"Web Page (*.htm;*.html)", "*.htm"},
        {"SQL File (*.sql)", "*.sql"},
        {"All Files (*.*)", "*.*"},
    };
    return types;
}

platform::Result<QByteArray> compressRtc(QByteArrayView content, int level)
{
    uLongf bound = compressBound(uLong(content.size()));
    QByteArray out(qsizetype(bound), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &bound,
                             reinterpret_cast<const Bytef*>(content.data()), uLong(content.size()), level);
    if (rc != Z_OK)
        return platform::Result<QByteArray>::failure(
            QStringLiteral("Cannot compress the document (zlib error %1)").arg(rc));
    out.truncate(qsizetype(bound));
    return out;
}

platform::Result<QByteArray> inflateRtc(QByteArrayView file, qsizetype maxBytes)
{
    using R = platform::Result<QByteArray>;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return R::failure(QStringLiteral("Cannot decompress the document"));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data()));
    zs.avail_in = uInt(file.size());
    QByteArray out;
    char chunk[65536];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            return R::failure(QStringLiteral("The compressed document is damaged"));
        }
        const qsizetype produced = qsizetype(sizeof chunk - zs.avail_out);
        if (out.size() + produced > maxBytes) {
            inflateEnd(&zs);
            return R::failure(QStringLiteral("The compressed document is too large"));
        }
        out.append(chunk, produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {
            inflateEnd(&zs);
            return R::failure(QStringLiteral("The compressed document is damaged"));
        }
    }
    inflateEnd(&zs);
    return out;
}

QString suggestedSaveAsName(const QString& fileName)
{
    if (fileName == QLatin1String("Untitled"))
        return fileName;
    return fileName.left(qMax<qsizetype>(0, fileName.size() - 4));
}

LinkDecision decideLink(const QString& linkText, bool leftButton)
{
    LinkDecision d;
    if (!leftButton)
        return d;
    const QString decoded = decodeDocumentLink(linkText);
    if (linkDocumentExtensions().contains(extensionOf(decoded))) {
        d.action = LinkAction::OpenDocument;
        d.target = stripFileScheme(decoded);
        qsizetype cut = -1;
        for (qsizetype i = decoded.size() - 1; i >= 0; --i)
            if (isSeparator(decoded[i])) {
                cut = i;
                break;
            }
        d.tabCaption = decoded.mid(cut + 1);
        return d;
    }
    // Anything else is opened only as a web or mail address, never run.
    const QUrl url(linkText, QUrl::StrictMode);
    if (platform::isOpenableAddress(url)) {
        d.action = LinkAction::OpenAddress;
        d.target = linkText;
    }
    return d;
}


} // namespace DocumentFormats
