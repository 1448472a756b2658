#include "tnpdf2.h"

#include "AtomicSave.h"
#include "Cp1252.h"

#include <QDateTime>
#include <QThread>
#include <zlib.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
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

// zlib's stream of `data` at the default level.
QByteArray deflated(QByteArrayView data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                             uLong(data.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) // only out of memory, with a buffer of compressBound's size
        throw std::bad_alloc();
    out.truncate(qsizetype(size));
    return out;
}

// The first width x 3 bytes of every scan line, top to bottom, as one zlib stream at
// the default level, without gathering the rows first.
QByteArray deflatedRows(const QImage& bitmap, qsizetype rowBytes)
{
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    struct End {
        z_stream& z;
        ~End() { deflateEnd(&z); }
    } end{z};
    QByteArray out(std::max<qsizetype>(4096, rowBytes * bitmap.height() / 16), Qt::Uninitialized);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    for (int y = 0; y < bitmap.height(); ++y) {
        z.next_in = const_cast<Bytef*>(bitmap.constScanLine(y));
        z.avail_in = uInt(rowBytes);
        const int flush = y + 1 == bitmap.height() ? Z_FINISH : Z_NO_FLUSH;
        int rc = Z_OK;
        do {
            if (z.avail_out == 0) {
                const qsizetype used = qsizetype(z.total_out);
                out.resize(out.size() * 2);
                z.next_out = reinterpret_cast<Bytef*>(out.data()) + used;
                z.avail_out = uInt(out.size() - used);
            }
            rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR)
                throw std::bad_alloc();
        } while (z.avail_in > 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    }
    out.truncate(qsizetype(z.total_out));
    out.squeeze();
    return out;
}

// The text of image object k after its "obj" line: the dictionary, "stream" and the
// rows of the 24-bit bitmap as they stand.
QByteArray imageObjectText(const QImage& bitmap, int k, bool compress)
{
    const qsizetype rowBytes = qsizetype(bitmap.width()) * 3;
    QByteArray data;
    if (compress) {
        data = deflatedRows(bitmap, rowBytes);
    } else {
        data.reserve(rowBytes * bitmap.height());
        for (int y = 0; y < bitmap.height(); ++y)
            data.append(reinterpret_cast<const char*>(bitmap.constScanLine(y)), rowBytes);
    }
    QByteArray image;
    line(image, "<< /Type /XObject");
    line(image, "/Subtype /Image");
    line(image, "/Width " + num(bitmap.width()));
    line(image, "/Height " + num(bitmap.height()));
    line(image, "/ColorSpace /DeviceRGB");
    line(image, "/BitsPerComponent 8");
    line(image, "/Length " + num(data.size()));
    line(image, "/Name /Im" + num(k));
    if (compress)
        line(image, "/Filter [/FlateDecode]");
    line(image, ">>");
    line(image, "stream");
    image += data;
    return image;
}

const QByteArray kImageEnd = QByteArrayLiteral("\r\nendstream\r\nendobj\r\n");

} // namespace

// Where the file goes while it is built: FileName's temporary file, or memory.
class TPrintPDF1::Sink {
public:
    virtual ~Sink() = default;
    virtual bool writeAt(qint64 at, QByteArrayView bytes) = 0;
    virtual bool readAt(qint64 at, char* to, qint64 size) = 0;

    // Moves `length` bytes from `from` up to `to` (to >= from), the last piece first,
    // so that no byte is overwritten before it was read.
    void moveUp(qint64 from, qint64 to, qint64 length)
    {
        if (to == from)
            return;
        constexpr qint64 kPiece = qint64(1) << 20;
        QByteArray piece(qsizetype(std::min(kPiece, length)), Qt::Uninitialized);
        for (qint64 left = length; left > 0;) {
            const qint64 n = std::min(kPiece, left);
            left -= n;
            if (!readAt(from + left, piece.data(), n) || !writeAt(to + left, QByteArrayView(piece.constData(), n)))
                return;
        }
    }
};

namespace {

class MemorySink final : public TPrintPDF1::Sink {
public:
    QByteArray bytes;
    bool writeAt(qint64 at, QByteArrayView data) override
    {
        if (at + data.size() > bytes.size())
            bytes.resize(qsizetype(at + data.size()));
        if (!data.isEmpty())
            std::memcpy(bytes.data() + at, data.data(), size_t(data.size()));
        return true;
    }
    bool readAt(qint64 at, char* to, qint64 size) override
    {
        if (at + size > bytes.size())
            return false;
        std::memcpy(to, bytes.constData() + at, size_t(size));
        return true;
    }
};

class FileSink final : public TPrintPDF1::Sink {
public:
    explicit FileSink(const QString& path) : file(path) {}
    platform::AtomicFile file;
    bool writeAt(qint64 at, QByteArrayView data) override { return file.writeAt(at, data); }
    bool readAt(qint64 at, char* to, qint64 size) override { return file.readAt(at, to, size); }
};

} // namespace

TPrintPDF1::TPrintPDF1(QObject* owner) : QObject(owner)
{
    // A few pages compressing at once keep up with the caller's rendering; more would
    // only hold more page bitmaps.
    compressors_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 6));
}

TPrintPDF1::~TPrintPDF1()
{
    compressors_.waitForDone();
}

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

void TPrintPDF1::appendObject(const QByteArray& object)
{
    fileBuffer_ += object;
    offsets_.append(fileBuffer_.size());
}

void TPrintPDF1::BeginDoc()
{
    compressors_.waitForDone();
    compressing_.clear();
    images_.clear();
    imagesPlaced_ = 0;
    imageBytes_ = 0;
    sink_.reset();
    if (FileName.isEmpty())
        sink_ = std::make_unique<MemorySink>();
    else
        sink_ = std::make_unique<FileSink>(FileName);

    pageNumber_ = 1;
    objectCounter_ = 0;
    fileBuffer_.clear();
    objectBuffer_.clear();
    pageBuffer_.clear();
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
    const int k = ++imagesPlaced_;
    const qint64 w = qint64(std::trunc(Bitmap.width() * sx));
    const qint64 h = qint64(std::trunc(Bitmap.height() * sy));
    line(pageBuffer_, "q");
    line(pageBuffer_, num(w) + " 0 0 " + num(h) + " " + num(X) + " " + num(qint64(PageHeight) - Y - h) + " cm");
    line(pageBuffer_, "/Im" + num(k) + " Do");
    line(pageBuffer_, "Q");

    // The 24-bit scan lines hold blue, green, red; they are written as they stand. The
    // worker reads a shared copy: a later change by the caller detaches from it.
    Bitmap.convertTo(QImage::Format_BGR888);
    auto task = std::make_shared<std::packaged_task<QByteArray()>>(
        [rows = QImage(Bitmap), k, compress = Compress] { return imageObjectText(rows, k, compress); });
    compressing_.push_back(task->get_future());
    compressors_.start([task] { (*task)(); });
    takeImages(false);
    return platform::Status::success();
}

void TPrintPDF1::takeImages(bool all)
{
    const std::size_t underWay = all ? 0 : std::size_t(compressors_.maxThreadCount()) + 1;
    while (!compressing_.empty()) {
        if (compressing_.size() <= underWay
            && compressing_.front().wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        std::future<QByteArray> next = std::move(compressing_.front());
        compressing_.pop_front();
        const QByteArray text = next.get();
        images_.append({imageBytes_, text.size()});
        sink_->writeAt(imageBytes_, text);
        imageBytes_ += text.size();
    }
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

void TPrintPDF1::finish()
{
    if (!sink_) // ended without being begun
        sink_ = std::make_unique<MemorySink>();
    closePage();
    takeImages(true);
    const int pages = pageNumber_;
    const int images = int(images_.size());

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

    // The images were written at the start of the sink as they came; they move up
    // behind the objects before them, the last first, each under its "obj" line.
    QList<qint64> imageAt(images);
    qint64 end = fileBuffer_.size();
    for (int i = 0; i < images; ++i) {
        imageAt[i] = end;
        end += objectLine(firstImage + i).size() + kEol.size() + images_[i].length + kImageEnd.size();
        offsets_.append(end);
    }
    objectCounter_ += images;
    for (int i = images - 1; i >= 0; --i) {
        const QByteArray head = objectLine(firstImage + i) + kEol;
        const qint64 text = imageAt[i] + head.size();
        sink_->moveUp(images_[i].at, text, images_[i].length);
        sink_->writeAt(imageAt[i], head);
        sink_->writeAt(text + images_[i].length, kImageEnd);
    }
    images_.clear();
    sink_->writeAt(0, fileBuffer_);

    // The rest follows the images.
    fileBuffer_.clear();
    auto append = [&](const QByteArray& bytes) {
        fileBuffer_ += bytes;
        offsets_.append(end + fileBuffer_.size());
    };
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
        append(object);
    }

    object.clear();
    line(object, objectLine(++objectCounter_));
    line(object, "<< /Type /Catalog");
    line(object, "/Pages " + num(pageTree_) + " 0 R");
    line(object, "/Outlines " + num(outlines_) + " 0 R");
    line(object, ">>");
    line(object, "endobj");
    append(object);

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
    sink_->writeAt(end, fileBuffer_);
    fileSize_ = end + fileBuffer_.size();
    fileBuffer_.clear();
}

QByteArray TPrintPDF1::finishDocument()
{
    finish();
    QByteArray file;
    if (auto* memory = dynamic_cast<MemorySink*>(sink_.get())) {
        file.swap(memory->bytes);
    } else {
        file.resize(qsizetype(fileSize_));
        if (!sink_->readAt(0, file.data(), fileSize_))
            file.clear();
    }
    sink_.reset();
    return file;
}

platform::Status TPrintPDF1::EndDoc()
{
    finish();
    std::unique_ptr<Sink> sink = std::move(sink_);
    if (auto* memory = dynamic_cast<MemorySink*>(sink.get()))
        return platform::saveFileAtomically(FileName, memory->bytes);
    return static_cast<FileSink*>(sink.get())->file.commit();
}
