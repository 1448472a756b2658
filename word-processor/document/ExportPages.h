#pragma once
// The page exports of a document window, apart from any window: the nine file
// types of the export dialog, the names an export proposes and writes, the three
// export rectangles, the shared page loop and the writers it feeds (one picture file
// per page, the full and the plain-text PDF, the animated GIF and presentation files).
//
// An export works on an ExportDocument, a copy of the document taken when it starts,
// so editing while the export pumps messages changes nothing it writes. The loop
// stops with an error when the layout does not advance, and an empty document gives
// one page. Files are replaced atomically: a failed or cancelled export leaves no
// half-written file; the page files already written by a page-file export stay.

#include "PageLayout.h"
#include "Result.h"
#include "platform/widgets/Dialogs.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

namespace ExportPages {

// The page bitmap every page export starts from, in pixels.
inline constexpr QSize kPageBitmap{693, 950};
// The PNG export's transparent colour (red, green and blue 247).
inline constexpr quint32 kPngTransparentColour = 0xF7F7F7;

// The export dialog's file types, by their 1-based filter index.
enum class ExportKind { Pdf = 1, PdfText, Bitmap, Metafile, Png, Jpeg, Tiff, Gif, Presentation };

struct ExportCommand {
    ExportKind kind;
    QString title;     // of the export dialog
    QString suffix;    // added to the proposed name: " - BMP"
    QString extension; // of the files written: ".bmp"
};
const ExportCommand& exportCommand(ExportKind kind);
// The nine filters of the export dialog, in filter-index order.
QList<platform::FileFilter> exportFilters();
// Shown whenever the user picks another file type in the export dialog.
extern const QString kTypeChangeWarning;

// The name an export proposes: the document's name less its extension ("Untitled"
// stays as it is).
QString proposedBase(const QString& documentFileName);
// The stem of every file an export writes: the chosen name less its file name's
// extension. Only the file name is cut, never the folder, and a four-letter
// extension (".tiff") goes with its dot.
QString exportStem(const QString& chosenPath);
// stem + " - Page " + page + the kind's extension.
QString pageFileName(const QString& stem, int page, ExportKind kind);
// The dialog request of an export command: title, the nine filters with the
// command's own selected, the proposed name and the overwrite question.
platform::FileDialogRequest exportDialogRequest(ExportKind kind, const QString& documentFileName,
                                                const QString& folder);

// The screen resolution the page bitmaps are made for (pixels per inch).
struct ScreenResolution {
    int dpiX = 96;
    int dpiY = 96;
};

enum class ExportArea { Image, FullPdf, Presentation };
// The export rectangle in twips: 20 pixels in from the top and left edges; the
// image exports stop 20 pixels short of the right and bottom edges of the 693 x 950
// bitmap, the full PDF goes to them, and the presentation stops 20 pixels short of
// the edges of its own bitmap.
QRect exportRect(ExportArea area, ScreenResolution screen, QSize bitmap = kPageBitmap);

// The percentage shown after a page that ends at `last` of `length` (truncated; an
// empty document is done at once).
int progressPercent(int last, int length);

// A white page bitmap of the screen's resolution.
QImage makePageBitmap(QSize size, ScreenResolution screen);
// 24 bits per pixel with the first and third byte of every pixel exchanged, so that a
// writer that takes a scan line's bytes as blue, green, red writes red, green, blue.
void SwapRedBlue(QImage& bitmap);

// The document as it was when the export began (the layout's own snapshot), laid
// out once.
class ExportDocument {
public:
    explicit ExportDocument(const QTextDocument& document);
    ~ExportDocument();
    int length() const;
    platform::PageLayout& layout() { return *layout_; }
    // Lays the page starting at `first` out into `rect` (twips) and, with a painter,
    // draws it; returns the first position of the next page.
    int formatRange(int first, const QRect& rect, QPainter* painter);

private:
    std::unique_ptr<platform::PageLayout> layout_;
};

// What the caller sees of a running export: the percentage (the form shows it and
// lets pending messages run), a way to cancel, and the pause between TIFF pages.
class ExportObserver {
public:
    virtual ~ExportObserver() = default;
    virtual void progress(int percent) {}
    virtual bool cancelled() { return false; }
    virtual void pause(int milliseconds) {}
};

enum class ExportOutcome { Completed, Cancelled, Failed };
struct ExportReport {
    ExportOutcome outcome = ExportOutcome::Completed;
    int pages = 0; // pages written
    QString error;
    bool completed() const { return outcome == ExportOutcome::Completed; }
};

// The shared loop: renders page after page from position 0 until the document's end.
// `page` gets the page number and its first position and returns the first position
// of the next page, or why it failed.
using PageStep = std::function<platform::Result<int>(int page, int first)>;
ExportReport runPageLoop(int length, ExportObserver& observer, const PageStep& page);

// One picture file per page (Bitmap, Metafile, Png, Jpeg, Tiff), named by pageFileName.
ExportReport exportPageFiles(ExportKind kind, ExportDocument& document, const QString& stem,
                             ScreenResolution screen, ExportObserver& observer);

// The full PDF: each page as a 693 x 950 image on a 596 x 842 page.
ExportReport exportFullPdf(ExportDocument& document, const QString& path, ScreenResolution screen,
                           ExportObserver& observer);

// The plain-text PDF: the lines in a standard font, 50 a page, "(" and ")" written as
// "{" and "}".
ExportReport exportTextPdf(const QStringList& lines, const QString& path, quint8 fontIndex, quint8 fontSize,
                           ExportObserver& observer);

// The animated GIF and the presentation file.
struct AnimationSettings {
    bool presentation = false;
    QSize page = kPageBitmap;
    int seconds = 5;
    std::optional<QColor> frame; // a border of this colour around every page
};
// Comment lines of the GIF export and of the presentation file.
QStringList animationComment(bool presentation);
ExportReport exportAnimation(ExportDocument& document, const QString& path, const AnimationSettings& settings,
                             ScreenResolution screen, ExportObserver& observer);

} // namespace ExportPages
