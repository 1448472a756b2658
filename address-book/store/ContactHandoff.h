#pragma once
// What a contact hands to other programs: the address text for the envelope
// printer, the e-mail program, a web page, and the photo stored for a picture file.

#include "Result.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <QUrl>
#include <optional>

namespace address_book {

// Five lines joined by CR LF, none after the last: "name surname", street, city,
// postal code, country.
QString addressHandoffText(const QString& name, const QString& surname, const QString& street,
                           const QString& city, const QString& postalCode, const QString& country);

// An e-mail address, local part "@" domain, with no blank, quote, bracket or control
// in it, and never one that begins with "-" (a program would read it as an option).
// Blanks around it are dropped. Empty when the text is not such an address.
QString emailAddress(const QString& text);

// Starts the e-mail program with "reply" and the address as its own argument; when
// that fails, opens the percent-encoded "mailto:" address. Neither is reported; a
// text that is not an address is refused before anything starts.
platform::Status sendEmail(const QString& address);
QUrl mailtoUrl(const QString& address);

// A web page address: http or https only; "http://" is added when no scheme is given.
std::optional<QUrl> webPageUrl(const QString& text);
bool openWebPage(const QString& text);

// Photos are decoded before they are stored, and bounded in size: no larger than the
// image reader shows (128 MiB at four bytes a pixel), so a stored photo always shows.
constexpr qint64 kMaxPhotoFileBytes = qint64(32) << 20;
constexpr int kMaxPhotoSide = 10000;
constexpr qint64 kMaxPhotoPixels = (qint64(128) << 20) / 4;

// The BMP file image to store for a chosen picture file: a JPEG (".jpg", ".jpeg",
// any letter case) decoded into a 24-bit bitmap; any other file stored as it is once
// it has been checked to be a picture within the bounds.
platform::Result<QByteArray> photoFromFile(const QString& path);
// Decodes a JPEG file into a 24-bit bitmap and writes it to the stream as a BMP file
// image; nothing is written when the file does not decode within the bounds.
platform::Status JpegFileToBitmapStream(const QString& fileName, QIODevice& stream);
// A 24-bit BMP file image of a picture (the pasted bitmap).
platform::Result<QByteArray> photoFromImage(const QImage& image);
// The picture of a stored BMP file image; a null image for none or a broken one.
QImage photoImage(const QByteArray& stored);

} // namespace address_book
