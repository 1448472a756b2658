#include "ContactReport.h"

#include "ContactHandoff.h"
#include "RichTextStreams.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace address_book {
namespace {

struct BandLine {
    const char* caption;
    int field;
    double top;
    double width;
};

constexpr BandLine kLines[] = {
    {"Name", Name, 4.2, 70.1},
    {"Surname", Surname, 10.6, 70.1},
    {"Street Address", Street_Address, 19.1, 70.1},
    {"City", City, 25.4, 70.1},
    {"Postal Code", Postal_Code, 31.8, 70.1},
    {"Country", Country, 38.1, 70.1},
    {"Phone", Phone, 46.6, 32.0},
    {"Fax", Fax, 52.9, 32.0},
    {"Cell / Mobile", Cell, 59.3, 32.0},
    {"Email Address", Email, 67.7, 129.4},
    {"Internet Contact Number", Internet_Contact, 74.1, 65.9},
    {"WebPage", WebPage, 80.4, 129.4},
};

constexpr double kCaptionX = 4.2;
constexpr double kValueX = 50.8;
constexpr double kLineHeight = 4.5;
constexpr double kCaptionWidth = kValueX - kCaptionX - 1.0;
constexpr double kNotesTop = 88.9;
constexpr double kNotesWidth = 76.5;
constexpr double kNotesHeight = 42.6;
constexpr double kPhotoX = 127.0;
constexpr double kPhotoTop = 4.2;
constexpr double kPhotoWidth = 59.5;
constexpr double kPhotoHeight = 51.1;
constexpr int kReportFontPoints = 10;

QRectF mm(double x, double y, double w, double h, double k)
{
    return QRectF(x * k, y * k, w * k, h * k);
}

// Point sizes follow the device's resolution, so one font serves every device.
QFont reportFont(bool bold)
{
    QFont f(QStringLiteral("Arial"), kReportFontPoints);
    f.setBold(bold);
    return f;
}

void paintNotes(QPainter& painter, const QByteArray& notes, const QRectF& box)
{
    if (notes.isEmpty())
        return;
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(QFont(QStringLiteral("Tahoma"), kReportFontPoints));
    (void)platform::readRichText(notes, doc, platform::StreamFormat::Rtf);
    // Lay the notes out at 96 dpi and scale onto the device.
    const double scale = box.width() / (kNotesWidth / 25.4 * 96.0);
    doc.setTextWidth(box.width() / scale);
    painter.save();
    painter.setClipRect(box);
    painter.translate(box.topLeft());
    painter.scale(scale, scale);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, 0, box.width() / scale, box.height() / scale);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

int reportPageCount(size_t records)
{
    return records == 0 ? 1 : int((records + kReportBandsPerPage - 1) / kReportBandsPerPage);
}

void paintReportBand(QPainter& painter, const ContactRecord& record, double k)
{
    painter.save();
    painter.fillRect(mm(0, 0, kReportBandWidthMm, kReportBandHeightMm, k), Qt::white);
    painter.setPen(Qt::black);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    for (const BandLine& line : kLines) {
        painter.setFont(reportFont(true));
        painter.drawText(mm(kCaptionX, line.top, kCaptionWidth, kLineHeight, k), flags, QString::fromLatin1(line.caption));
        painter.setFont(reportFont(false));
        const QRectF value = mm(kValueX, line.top, line.width, kLineHeight, k);
        painter.save();
        painter.setClipRect(value);
        painter.drawText(value, flags, record.textOf(line.field).toString());
        painter.restore();
    }
    painter.setFont(reportFont(true));
    painter.drawText(mm(kCaptionX, kNotesTop, kCaptionWidth, kLineHeight, k), flags, QStringLiteral("Notes"));
    paintNotes(painter, record.notes, mm(kValueX, kNotesTop, kNotesWidth, kNotesHeight, k));
    const QImage photo = photoImage(record.image);
    if (!photo.isNull())
        painter.drawImage(mm(kPhotoX, kPhotoTop, kPhotoWidth, kPhotoHeight, k), photo);
    painter.restore();
}

void paintReportPage(QPainter& painter, const std::vector<ContactRecord>& records, int page, double k)
{
    for (int band = 0; band < kReportBandsPerPage; ++band) {
        const size_t index = size_t(page) * kReportBandsPerPage + size_t(band);
        if (index >= records.size())
            break;
        painter.save();
        painter.translate(0, band * kReportBandHeightMm * k);
        paintReportBand(painter, records[index], k);
        painter.restore();
    }
}

QImage renderReportPage(const std::vector<ContactRecord>& records, int page, int dotsPerInch)
{
    const double k = dotsPerInch / 25.4;
    QImage image(int(210.0 * k + 0.5), int(297.0 * k + 0.5), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dotsPerInch / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dotsPerInch / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(kReportMarginMm * k, kReportMarginMm * k);
    paintReportPage(painter, records, page, k);
    return image;
}

} // namespace address_book
