#pragma once
// Header and footer captions of preview pages: three texts each (left, centre,
// right) with the tokens {DATE}, {TIME}, {PAGE} and {NUMPAGES}, one font for all six,
// and a line under the header and over the footer. They stand in the header and
// footer bands of the page: below the top margin and above the bottom margin, as high
// as the preview's header and footer heights.

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>

class QPainter;

namespace platform {

class PagePreview;

struct CaptionBand {
    QString left, centre, right;
    bool showLine = false;
};

struct HeaderFooter {
    CaptionBand header, footer;
    QFont font = defaultFont();
    QColor lineColour = Qt::black;
    Qt::PenStyle lineStyle = Qt::SolidLine;

    bool empty() const;
    // Arial, 20 pixels high on a 96-dpi screen.
    static QFont defaultFont();
};

// What the tokens stand for on one page.
struct CaptionValues {
    int page = 1;
    int pageCount = 1;
    QDateTime when;
};

// The caption with each token replaced by its value, in one pass: the values are
// never read again for tokens, and any other text ("%1", "{X}", a lone brace) stays
// as the user typed it.
QString expandCaption(const QString& caption, const CaptionValues& values);

// Draws the captions and lines of one page with the painter in twips on the page.
void drawHeaderFooter(QPainter& painter, const PagePreview& preview, const HeaderFooter& captions,
                      const CaptionValues& values);

} // namespace platform
