#include "ContactHandoff.h"

#include "AtomicSave.h"
#include "JpegCodec.h"
#include "Launch.h"
#include "ProgramFolder.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace address_book {

QString addressHandoffText(const QString& name, const QString& surname, const QString& street,
                           const QString& city, const QString& postalCode, const QString& country)
{
    return QStringList{name + QLatin1Char(' ') + surname, street, city, postalCode, country}.join(QLatin1String("\r\n"));
}

QUrl mailtoUrl(const QString& address)
{
    return QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(address, "@"), QUrl::StrictMode);
}

QString emailAddress(const QString& text)
{
    const QString address = text.trimmed();
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || address.startsWith(QLatin1Char('-')))
        return QString();
    // Letters of any script, digits and the marks an address may hold; dots between.
    const auto allowed = [](QChar c, QStringView marks) {
        return c.unicode() >= 0x80 ? c.isLetterOrNumber() || c.isMark()
                                   : (c.isLetterOrNumber() || marks.contains(c));
    };
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    for (QStringView part : local.split(u'.')) {
        if (part.isEmpty())
            return QString();
        for (QChar c : part)
            if (!allowed(c, u"!#$%&'*+/=?^_`{|}~-"))
                return QString();
    }
    for (QStringView label : domain.split(u'.')) {
        if (label.isEmpty() || label.startsWith(u'-') || label.endsWith(u'-'))
            return QString();
        for (QChar c : label)
            if (!allowed(c, u"-"))
                return QString();
    }
    return address;
}

platform::Status sendEmail(const QString& text)
{
    const QString address = emailAddress(text);
    if (address.isEmpty())
        return platform::Status::failure(QStringLiteral("\"%1\" is not an e-mail address.").arg(text));
    platform::Launcher& launcher = platform::Launcher::instance();
    const QString program = platform::resolveProgram(platform::ProgramFolder::path(), QStringLiteral("Skelder.exe"));
    if (!program.isEmpty() && launcher.startDetached(program, {QStringLiteral("reply"), address}))
        return platform::Status::success();
    launcher.openUrl(mailtoUrl(address));
    return platform::Status::success();
}

std::optional<QUrl> webPageUrl(const QString& text)
{
    QString address = text.trimmed();
    if (address.isEmpty())
        return std::nullopt;
    // A scheme is letters before a colon that no port number follows ("host:8080").
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
    if (!scheme.match(address).hasMatch())
        address.prepend(QLatin1String("http://"));
    const QUrl url(address, QUrl::StrictMode);
    const QString s = url.scheme().toLower();
    if (!url.isValid() || (s != QLatin1String("http") && s != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool openWebPage(const QString& text)
{
    const auto url = webPageUrl(text);
    return url && platform::Launcher::instance().openUrl(*url);
}

namespace {

platform::Status checkPictureSize(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0 || size.width() > kMaxPhotoSide || size.height() > kMaxPhotoSide
        || qint64(size.width()) * size.height() > kMaxPhotoPixels)
        return platform::Status::failure(QStringLiteral("The picture is too large (%1 x %2 pixels)")
                                             .arg(size.width())
                                             .arg(size.height()));
    return platform::Status::success();
}

// The picture as a 24-bit BMP file image.
platform::Status writeBitmap(const QImage& image, QIODevice& stream)
{
    if (image.isNull())
        return platform::Status::failure(QStringLiteral("Invalid graphic format"));
    if (auto s = checkPictureSize(image.size()); !s)
        return s;
    if (!image.convertToFormat(QImage::Format_RGB888).save(&stream, "BMP"))
        return platform::Status::failure(QStringLiteral("Cannot write the bitmap"));
    return platform::Status::success();
}

// The bytes that a writer puts into a memory stream.
template <typename Write>
platform::Result<QByteArray> writtenBytes(Write write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (platform::Status s = write(buffer); !s)
        return s;
    return bytes;
}

} // namespace

platform::Result<QByteArray> photoFromImage(const QImage& image)
{
    return writtenBytes([&](QIODevice& stream) { return writeBitmap(image, stream); });
}

platform::Status JpegFileToBitmapStream(const QString& fileName, QIODevice& stream)
{
    const auto bytes = platform::readWholeFile(fileName, kMaxPhotoFileBytes);
    if (!bytes)
        return bytes.status();
    const auto image = platform::decodeJpeg(*bytes, {kMaxPhotoSide, kMaxPhotoSide, kMaxPhotoPixels});
    if (!image)
        return image.status();
    return writeBitmap(*image, stream);
}

platform::Result<QByteArray> photoFromFile(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return writtenBytes([&](QIODevice& stream) { return JpegFileToBitmapStream(path, stream); });
    const auto bytes = platform::readWholeFile(path, kMaxPhotoFileBytes);
    if (!bytes)
        return bytes.status();
    // Kept byte for byte, but only a picture that decodes within the bounds.
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    if (auto s = checkPictureSize(reader.size()); !s)
        return reader.size().isValid() ? s : platform::Status::failure(QStringLiteral("Bitmap image is not valid"));
    if (reader.read().isNull())
        return platform::Result<QByteArray>::failure(QStringLiteral("Bitmap image is not valid"));
    return *bytes;
}

QImage photoImage(const QByteArray& stored)
{
    if (stored.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(stored);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    if (!checkPictureSize(reader.size()))
        return QImage();
    return reader.read();
}

} // namespace address_book
