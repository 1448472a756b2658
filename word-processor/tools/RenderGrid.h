#pragma once
// The table editor's cell styles and the renderer that draws a whole table (every
// row and column, also those scrolled out of view) into one picture.
//
// TCellStyleList keeps one style per cell in list order and answers lookups by an
// index: a position gives its first entry, and a position without an entry gives the
// last entry of the list. The editor builds and changes the list (TableStyles.h);
// the renderer only reads it. Fonts are shared by reference: changing a CellFont
// changes every style that refers to it.

#include "GridTable.h"
#include "Result.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QFontMetrics;
class QPainter;

// A cell text's font with its colour; styles share these by reference.
struct CellFont {
    QFont font;
    QColor color = Qt::black;
};
using CellFontRef = std::shared_ptr<CellFont>;

// Horizontal alignment of a body text as stored in a style: any other value draws
// no body text.
enum CellAlignment : quint8 { AlignLeftCell = 0, AlignRightCell = 1, AlignCentreCell = 2 };

class TCellStyle {
public:
    TCellStyle(int row, int col, quint8 alignment, QColor color, CellFontRef font);

    const int Row;
    const int Col;
    quint8 Alignment;
    QColor Color;
    CellFontRef Font;

    void SetAlignment(quint8 alignment) { Alignment = alignment; }
    void SetColor(const QColor& color) { Color = color; }
    void SetFont(CellFontRef font) { Font = std::move(font); }
};

class TCellStyleList {
public:
    void append(int row, int col, quint8 alignment, QColor color, CellFontRef font);
    // The first style of the position, else the last style; null only when empty.
    const TCellStyle* find(int row, int col) const;
    // The first style of the position, or null.
    TCellStyle* firstAt(int row, int col);
    const TCellStyle* firstAt(int row, int col) const;
    // Deletes every style the predicate picks, walking from the end.
    template <class Pred>
    void removeIf(Pred pick);
    void clear();

    int size() const { return int(styles_.size()); }
    bool empty() const { return styles_.empty(); }
    TCellStyle& at(int i) { return *styles_.at(i); }
    const TCellStyle& at(int i) const { return *styles_.at(i); }

private:
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    void reindex();

    std::vector<std::unique_ptr<TCellStyle>> styles_;
    QHash<quint64, int> first_;
};

template <class Pred>
void TCellStyleList::removeIf(Pred pick)
{
    bool removed = false;
    for (int i = size() - 1; i >= 0; --i) {
        if (pick(std::as_const(*styles_[i]))) {
            styles_.erase(styles_.begin() + i);
            removed = true;
        }
    }
    if (removed)
        reindex();
}

// How a cell's text is laid out in its rectangle.
enum class CellTextFormat {
    HeaderLeft,    // one line, vertically centred, end ellipsis, "&" marks a mnemonic
    HeaderCentred, // the same, centred across
    BodyLeft,      // word-wrapped from the top, "&" shown as it is
    BodyCentred,
    BodyRight,
    Nothing,
};

CellTextFormat bodyTextFormat(quint8 alignment);
// A header text cut at the end so that it and "..." fit the width; "&" marks count as
// the header shows them.
QString elideEnd(const QFontMetrics& metrics, const QString& text, int width);
// Draws text in the painter's current font and pen, clipped to rect.
void drawCellText(QPainter& painter, const QRect& rect, const QString& text, CellTextFormat format);

class TCellSpecs {
public:
    TCellSpecs(int left, int top, int right, int bottom, int row, int col, QColor penColor, quint8 alignment,
               QString text, QColor brushColor, CellFontRef font, bool fixed);

    int Left, Top, Right, Bottom;
    int Row, Col;
    QColor PenColor;
    quint8 Alignment;
    QString Text;
    QColor BrushColor;
    CellFontRef Font;
    bool Fixed;
};

class TRenderGrid {
public:
    // Both borrowed; either missing makes a renderer that renders nothing. The
    // screen's resolution sets the metafile's frame in 0.01 mm.
    TRenderGrid(const platform::GridTable* grid, const TCellStyleList* styles, int screenDpi = 96);

    // Builds the cell specs and draws them into a new metafile. A failure is returned
    // with what was drawn up to it kept in Metafile().
    platform::Status Render();
    const QByteArray& Metafile() const { return metafile_; }
    // The same picture as pixels, for readers that take no metafile; none past 40
    // million pixels.
    QImage Bitmap() const;

    // The steps of Render, for any paint device.
    void BuildCellSpecs();
    const std::vector<TCellSpecs>& specs() const { return specs_; }
    void Draw(QPainter& painter) const;
    // The picture: all column widths by all row heights, summed exactly; empty when
    // either sum passes what a picture can hold.
    QSize pictureSize() const;

    static const char* const NotAssignedMessage;

private:
    void DrawBodyCells(QPainter& painter) const;
    void DrawFixedCells(QPainter& painter) const;
    void DrawCells(QPainter& painter, bool fixed) const;
    void DrawCellTexts(QPainter& painter) const;

    const platform::GridTable* grid_ = nullptr;
    const TCellStyleList* styles_ = nullptr;
    int screenDpi_ = 96;
    std::vector<TCellSpecs> specs_;
    QByteArray metafile_;
};
