#pragma once
// TPrintPDF1 writes a PDF 1.4 file of pages that hold single text lines in the 14
// standard Type 1 fonts and placed bitmaps, in a fixed order (information object, page
// contents, outline root, fonts, page tree, one shared resource dictionary, images,
// pages, catalog, cross-reference table, trailer), every line ending in CR LF.
//
// Calling order: set the properties, BeginDoc, TextOut/DrawBitmap for page 1, then
// NewPage and its calls for every further page, then EndDoc. Images are compressed on
// worker threads and written into FileName's temporary file as they are done, so a
// long document holds only the few pages under way; EndDoc moves them behind the
// objects before them and replaces FileName in one atomic step.
// The caller keeps to the calling order; the writer does not check it.

#include "Result.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <future>
#include <memory>

class TPDFFont {
public:
    static constexpr quint8 kFontCount = 14;

    quint8 FontIndex = 4; // 0..13 into the standard font table; 4 = Courier
    qint32 FontSize = 12; // points
};

class TPrintPDF1 : public QObject {
    Q_OBJECT
public:
    explicit TPrintPDF1(QObject* owner = nullptr);
    ~TPrintPDF1() override;

    // The default of Producer, Author and Creator.
    static const QString kCreditText;
    // The name of font FontIndex, or an empty string outside 0..13.
    static QString standardFontName(int fontIndex);

    QString FileName;
    QString TITLE;
    int PageWidth = 612;
    int PageHeight = 792;
    int LineWidth = 1; // kept, never written
    QString Author = kCreditText;
    QString Creator = kCreditText;
    QString Keywords;
    QString Subject;
    QString Producer = kCreditText;
    bool Compress = true;
    // The resolution the bitmaps were made for; DrawBitmap scales by it, so the
    // output is the same on every machine.
    double ScreenDpiX = 96;
    double ScreenDpiY = 96;

    TPDFFont* Font() { return &font_; }
    int PageNumber() const { return pageNumber_; }

    void BeginDoc();
    // Refuses a FontIndex above 13; nothing is added then.
    platform::Status TextOut(int X, int Y, const QString& Text);
    // Places the bitmap with its top edge Y points below the top of the page and
    // converts it to 24 bits per pixel in place. The rows go to the file as their scan
    // lines hold them, blue, green, red: a caller that wants true colours passes the
    // bitmap with red and blue swapped. Refuses an empty bitmap; nothing is added then.
    platform::Status DrawBitmap(int X, int Y, QImage& Bitmap);
    void NewPage();
    // Finishes the document and saves it to FileName; a failed save (also one of
    // the images already written) leaves any existing file whole and reports why.
    platform::Status EndDoc();
    // Finishes the document and returns the file's bytes instead of saving them.
    QByteArray finishDocument();

    class Sink;

private:
    struct PlacedImage {
        qint64 at = 0;     // where its text starts in the sink while the document is open
        qint64 length = 0; // its text after the "obj" line
    };

    void openContentObject();
    void closePage();
    void appendObject(const QByteArray& object);
    QByteArray objectLine(int number) const;
    // Writes the compressed images that are ready, the oldest first; with `all`,
    // waits for every one, else only while too many are under way.
    void takeImages(bool all);
    void finish();

    TPDFFont font_;
    int pageNumber_ = 0;

    QByteArray fileBuffer_; // the objects before the images
    QByteArray objectBuffer_;
    QByteArray pageBuffer_;
    std::unique_ptr<Sink> sink_;
    QThreadPool compressors_;
    std::deque<std::future<QByteArray>> compressing_; // in image order
    QList<PlacedImage> images_;                        // written to the sink
    int imagesPlaced_ = 0;
    qint64 imageBytes_ = 0;
    qint64 fileSize_ = 0;
    QList<qsizetype> offsets_; // offset of object n at n-1, then of "xref"
    QList<int> pageContents_;
    QList<int> fontObjects_;
    int objectCounter_ = 0;
    int pageTree_ = 0;
    int resources_ = 0;
    int outlines_ = 0;
    int catalog_ = 0;
    qsizetype contentHeaderLength_ = 0;
};
