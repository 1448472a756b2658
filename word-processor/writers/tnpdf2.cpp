#include "tnpdf2.h"

#include "AtomicSave.h"
#include "Cp1252.h"

#include <QDateTime>
#include <zlib.h>

#include <array>
#include <cmath>
#include <new>

const QString TPrintPDF1::kCreditText = QStringLiteral("Scrivora PDF writer");

namespace {

const std::array<const char*, TPDFFont::kFontCount> kStandardFonts = {
    "Helvetica",   "Helvetica-Bold",      "Helvetica-Oblique", "Helvetica-BoldOblique", "Courier",
    "Courier-Bold", "Courier-Oblique",    "Courier-BoldOblique", "Times-Roman",         "Times-Bold",
    "Times-Italic", "Times-BoldItalic",   "Symbol",            "ZapfDingbats",
};

const QByteArray kEol = QByteArrayLiteral("\r\n");

// Appends one line with its CR LF.
void line(QByteArray& out, const QByteArray& text)
{
    out += text;
    out += kEol;
}

QByteArray num(qint64 value)
{
    return QByteArray::number(value);
}

// A PDF literal string's contents: the text as Windows ANSI with \, ( and ) escaped.
QByteArray literal(const QString& text)
{
    const QByteArray ansi = platform::Cp1252::fromUnicode(text);
    QByteArray out;
    out.reserve(ansi.size());
    for (char c : ansi) {
        if (c == '\\' || c == '(' || c == ')')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

TPrintPDF1::TPrintPDF1(QObject* owner) : QObject(owner) {}

TPrintPDF1::~TPrintPDF1() = default;

QString TPrintPDF1::standardFontName(int fontIndex)
{
    if (fontIndex < 0 || fontIndex >= TPDFFont::kFontCount)
        return {};
    return QString::fromLatin1(kStandardFonts[std::size_t(fontIndex)]);
}

QByteArray TPrintPDF1::objectLine(int number) const
{
    return num(number) + " 0 obj";
}

QByteArray TPrintPDF1::deflated(const QByteArray& data) const
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                             uLong(data.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) // only out of memory, with a buffer of compressBound's size
        throw std::bad_alloc();
    out.truncate(qsizetype(size));
    return out;
}

void TPrintPDF1::appendObject(const QByteArray& object)
{
    fileBuffer_ += object;
    offsets_.append(fileBuffer_.size());
}

void TPrintPDF1::BeginDoc()
{
    pageNumber_ = 1;
    objectCounter_ = 0;
    fileBuffer_.clear();
    objectBuffer_.clear();
    pageBuffer_.clear();
    imageObjects_.clear();
    offsets_.clear();
    pageContents_.clear();
    fontObjects_.clear();

    line(fileBuffer_, "%PDF-1.4");
    offsets_.append(fileBuffer_.size());

    const QString created = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QByteArray info;
    line(info, objectLine(++objectCounter_));
    line(info, "<<");
    line(info, "/Producer (" + literal(Producer) + ")");
    line(info, "/Author (" + literal(Author) + ")");
    line(info, "/CreationDate (D:" + created.toLatin1() + ")");
    line(info, "/Creator (" + literal(Creator) + ")");
    line(info, "/Keywords (" + literal(Keywords) + ")");
    line(info, "/Subject (" + literal(Subject) + ")");
    line(info, "/Title (" + literal(TITLE) + ")");
    line(info, "/ModDate ()");
    line(info, ">>");
    line(info, "endobj");
    appendObject(info);

    openContentObject();
}

void TPrintPDF1::openContentObject()
{
    const int n = ++objectCounter_;
    pageContents_.append(n);
    objectBuffer_.clear();
    line(objectBuffer_, objectLine(n));
    line(objectBuffer_, "<< /Length " + num(n + 1) + " 0 R");
    if (Compress)
        line(objectBuffer_, "/Filter [/FlateDecode]");
    line(objectBuffer_, " >>");
    contentHeaderLength_ = objectBuffer_.size();
    line(objectBuffer_, "stream");
}

platform::Status TPrintPDF1::TextOut(int X, int Y, const QString& Text)
{
    if (font_.FontIndex >= TPDFFont::kFontCount)
        return platform::Status::failure(
            QStringLiteral("Font index %1 is not one of the 14 standard fonts (0 to 13).").arg(font_.FontIndex));
    line(pageBuffer_, "BT");
    line(pageBuffer_, "/F" + num(font_.FontIndex + 1) + " " + num(font_.FontSize) + " Tf");
    line(pageBuffer_, num(X) + " " + num(qint64(PageHeight) - Y) + " Td");
    line(pageBuffer_, "(" + literal(Text) + ") Tj");
    line(pageBuffer_, "ET");
    return platform::Status::success();
}

platform::Status TPrintPDF1::DrawBitmap(int X, int Y, QImage& Bitmap)
{
    // An image of no pixels is invalid in the file and would spoil the whole document.
    if (Bitmap.isNull() || Bitmap.width() <= 0 || Bitmap.height() <= 0)
        return platform::Status::failure(QStringLiteral("An empty bitmap (%1 x %2) cannot be placed in a PDF file.")
                                             .arg(std::max(0, Bitmap.width()))
                                             .arg(std::max(0, Bitmap.height())));
    const double sx = PageWidth / (8 * ScreenDpiX);
    const double sy = PageHeight / (10.625 * ScreenDpiY);
    const int k = int(imageObjects_.size()) + 1;
    const qint64 w = qint64(std::trunc(Bitmap.width() * sx));
    const qint64 h = qint64(std::trunc(Bitmap.height() * sy));
    line(pageBuffer_, "q");
    line(pageBuffer_, num(w) + " 0 0 " + num(h) + " " + num(X) + " " + num(qint64(PageHeight) - Y - h) + " cm");
    line(pageBuffer_, "/Im" + num(k) + " Do");
    line(pageBuffer_, "Q");

    // The 24-bit scan lines hold blue, green, red; they are written as they stand.
    Bitmap.convertTo(QImage::Format_BGR888);
    const qsizetype rowBytes = qsizetype(Bitmap.width()) * 3;
    QByteArray raw;
    raw.reserve(rowBytes * Bitmap.height());
    for (int y = 0; y < Bitmap.height(); ++y)
        raw.append(reinterpret_cast<const char*>(Bitmap.constScanLine(y)), rowBytes);
    const QByteArray data = Compress ? deflated(raw) : raw;

    QByteArray image;
    line(image, "<< /Type /XObject");
    line(image, "/Subtype /Image");
    line(image, "/Width " + num(Bitmap.width()));
    line(image, "/Height " + num(Bitmap.height()));
    line(image, "/ColorSpace /DeviceRGB");
    line(image, "/BitsPerComponent 8");
    line(image, "/Length " + num(data.size()));
    line(image, "/Name /Im" + num(k));
    if (Compress)
        line(image, "/Filter [/FlateDecode]");
    line(image, ">>");
    line(image, "stream");
    image += data;
    imageObjects_.append(image);
    return platform::Status::success();
}

void TPrintPDF1::closePage()
{
    objectBuffer_ += Compress ? deflated(pageBuffer_) : pageBuffer_;
    pageBuffer_.clear();
    line(objectBuffer_, "endstream");
    line(objectBuffer_, "endobj");
    appendObject(objectBuffer_);
    // 27: the lines "stream", "endstream" and "endobj" with their line ends.
    const qsizetype length = objectBuffer_.size() - contentHeaderLength_ - 27;
    objectBuffer_.clear();

    QByteArray lengthObject;
    line(lengthObject, objectLine(++objectCounter_));
    line(lengthObject, num(length));
    line(lengthObject, "endobj");
    appendObject(lengthObject);
}

void TPrintPDF1::NewPage()
{
    closePage();
    ++pageNumber_;
    openContentObject();
}

QByteArray TPrintPDF1::finishDocument()
{
    closePage();
    const int pages = pageNumber_;
    const int images = int(imageObjects_.size());

    QByteArray object;
    outlines_ = ++objectCounter_;
    line(object, objectLine(outlines_));
    line(object, "<< /Type /Outlines");
    line(object, "/Count 0");
    line(object, ">>");
    line(object, "endobj");
    appendObject(object);

    for (int j = 1; j <= TPDFFont::kFontCount; ++j) {
        const int n = ++objectCounter_;
        fontObjects_.append(n);
        object.clear();
        line(object, objectLine(n));
        line(object, "<< /Type /Font");
        line(object, "/Subtype /Type1");
        line(object, "/Name /F" + num(j));
        line(object, QByteArray("/BaseFont /") + kStandardFonts[std::size_t(j - 1)]);
        line(object, "/Encoding /WinAnsiEncoding");
        line(object, ">>");
        line(object, "endobj");
        appendObject(object);
    }

    pageTree_ = ++objectCounter_;
    resources_ = pageTree_ + 1;
    const int firstImage = resources_ + 1;
    const int firstPage = firstImage + images;
    catalog_ = firstPage + pages;

    object.clear();
    line(object, objectLine(pageTree_));
    line(object, "<< /Type /Pages");
    line(object, "/Kids [");
    for (int k = 0; k < pages; ++k)
        line(object, num(firstPage + k) + " 0 R");
    line(object, "]");
    line(object, "/Count " + num(pages));
    line(object, ">>");
    line(object, "endobj");
    appendObject(object);

    object.clear();
    line(object, objectLine(++objectCounter_));
    line(object, "<< /ProcSet [ /PDF /Text /ImageC]");
    line(object, "/XObject << ");
    for (int i = 0; i < images; ++i)
        line(object, "/Im" + num(i + 1) + " " + num(firstImage + i) + " 0 R");
    line(object, ">>");
    line(object, "/Font << ");
    for (int j = 0; j < fontObjects_.size(); ++j)
        line(object, "/F" + num(j + 1) + " " + num(fontObjects_[j]) + " 0 R ");
    line(object, ">>");
    line(object, ">>");
    line(object, "endobj");
    appendObject(object);

    for (const QByteArray& image : std::as_const(imageObjects_)) {
        object.clear();
        line(object, objectLine(++objectCounter_));
        object += image;
        object += kEol;
        line(object, "endstream");
        line(object, "endobj");
        appendObject(object);
    }
    imageObjects_.clear();

    for (int k = 0; k < pages; ++k) {
        object.clear();
        line(object, objectLine(++objectCounter_));
        line(object, "<< /Type /Page");
        line(object, "/Parent " + num(pageTree_) + " 0 R");
        line(object, "/MediaBox [ 0 0 " + num(PageWidth) + " " + num(PageHeight) + "]");
        line(object, "/Contents " + num(pageContents_[k]) + " 0 R");
        line(object, "/Resources " + num(resources_) + " 0 R");
        line(object, ">>");
        line(object, "endobj");
        appendObject(object);
    }

    object.clear();
    line(object, objectLine(++objectCounter_));
    line(object, "<< /Type /Catalog");
    line(object, "/Pages " + num(pageTree_) + " 0 R");
    line(object, "/Outlines " + num(outlines_) + " 0 R");
    line(object, ">>");
    line(object, "endobj");
    appendObject(object);

    const int objects = objectCounter_;
    const qsizetype xref = offsets_.last();
    line(fileBuffer_, "xref");
    line(fileBuffer_, "0 " + num(objects + 1));
    line(fileBuffer_, "0000000000 65535 f");
    for (int n = 1; n <= objects; ++n)
        line(fileBuffer_, num(offsets_[n - 1]).rightJustified(10, '0') + " 00000 n");
    line(fileBuffer_, "trailer");
    line(fileBuffer_, "<< /Size " + num(objects + 1));
    line(fileBuffer_, "/Root " + num(catalog_) + " 0 R");
    line(fileBuffer_, "/Info 1 0 R");
    line(fileBuffer_, ">>");
    line(fileBuffer_, "startxref");
    line(fileBuffer_, num(xref));
    line(fileBuffer_, "%%EOF");

    QByteArray file;
    file.swap(fileBuffer_);
    return file;
}

platform::Status TPrintPDF1::EndDoc()
{
    const QByteArray file = finishDocument();
    return platform::saveFileAtomically(FileName, file);
}
