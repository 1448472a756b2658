#include "RenderGrid.h"

#include "EmfDevice.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>

#include <climits>

const char* const TRenderGrid::NotAssignedMessage = "String Grid or Alignment List was not assigned.";

namespace {

const QColor FixedPen(0, 0, 0);
const QColor BodyPen(0xC0, 0xC0, 0xC0);

} // namespace

TCellStyle::TCellStyle(int row, int col, quint8 alignment, QColor color, CellFontRef font)
    : Row(row), Col(col), Alignment(alignment), Color(color), Font(std::move(font))
{
}

// --- the style list --------------------------------------------------------------------

void TCellStyleList::append(int row, int col, quint8 alignment, QColor color, CellFontRef font)
{
    styles_.push_back(std::make_unique<TCellStyle>(row, col, alignment, color, std::move(font)));
    first_.insert(key(row, col), first_.value(key(row, col), size() - 1));
}

const TCellStyle* TCellStyleList::find(int row, int col) const
{
    if (styles_.empty())
        return nullptr;
    const auto it = first_.constFind(key(row, col));
    return it != first_.cend() ? styles_[*it].get() : styles_.back().get();
}

const TCellStyle* TCellStyleList::firstAt(int row, int col) const
{
    const auto it = first_.constFind(key(row, col));
    return it != first_.cend() ? styles_[*it].get() : nullptr;
}

TCellStyle* TCellStyleList::firstAt(int row, int col)
{
    return const_cast<TCellStyle*>(std::as_const(*this).firstAt(row, col));
}

void TCellStyleList::clear()
{
    styles_.clear();
    first_.clear();
}

void TCellStyleList::reindex()
{
    first_.clear();
    for (int i = 0; i < size(); ++i)
        first_.insert(key(styles_[i]->Row, styles_[i]->Col), first_.value(key(styles_[i]->Row, styles_[i]->Col), i));
}

// --- cell texts ------------------------------------------------------------------------

namespace {

// What a header text shows: "&" marks the next character, "&&" shows one.
QString withoutMnemonics(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i >= text.size())
            break;
        shown += text[i];
    }
    return shown;
}

} // namespace

QString elideEnd(const QFontMetrics& metrics, const QString& text, int width)
{
    const auto fits = [&](const QString& t) { return metrics.horizontalAdvance(withoutMnemonics(t)) <= width; };
    if (fits(text))
        return text;
    const QString dots = QStringLiteral("...");
    QString kept = text;
    while (!kept.isEmpty() && !fits(kept + dots))
        kept.chop(1);
    // A lone "&" left at the end would mark the first dot.
    if (kept.endsWith(QLatin1Char('&')) && !kept.endsWith(QLatin1String("&&")))
        kept.chop(1);
    return kept + dots;
}

CellTextFormat bodyTextFormat(quint8 alignment)
{
    switch (alignment) {
    case AlignLeftCell: return CellTextFormat::BodyLeft;
    case AlignCentreCell: return CellTextFormat::BodyCentred;
    case AlignRightCell: return CellTextFormat::BodyRight;
    default: return CellTextFormat::Nothing;
    }
}

void drawCellText(QPainter& painter, const QRect& rect, const QString& text, CellTextFormat format)
{
    int flags = 0;
    switch (format) {
    case CellTextFormat::HeaderLeft: flags = Qt::AlignLeft; break;
    case CellTextFormat::HeaderCentred: flags = Qt::AlignHCenter; break;
    case CellTextFormat::BodyLeft: flags = Qt::AlignLeft; break;
    case CellTextFormat::BodyCentred: flags = Qt::AlignHCenter; break;
    case CellTextFormat::BodyRight: flags = Qt::AlignRight; break;
    case CellTextFormat::Nothing: return;
    }
    // drawText clips to the rectangle by itself, and only when the text overflows it.
    if (format == CellTextFormat::HeaderLeft || format == CellTextFormat::HeaderCentred)
        painter.drawText(rect, flags | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                         elideEnd(QFontMetrics(painter.font(), painter.device()), text, rect.width()));
    else
        painter.drawText(rect, flags | Qt::AlignTop | Qt::TextWordWrap, text);
}

// --- cell specs ------------------------------------------------------------------------

TCellSpecs::TCellSpecs(int left, int top, int right, int bottom, int row, int col, QColor penColor, quint8 alignment,
                       QString text, QColor brushColor, CellFontRef font, bool fixed)
    : Left(left), Top(top), Right(right), Bottom(bottom), Row(row), Col(col), PenColor(penColor),
      Alignment(alignment), Text(std::move(text)), BrushColor(brushColor), Font(std::move(font)), Fixed(fixed)
{
}

// --- the renderer ----------------------------------------------------------------------

TRenderGrid::TRenderGrid(const platform::GridTable* grid, const TCellStyleList* styles, int screenDpi)
    : screenDpi_(screenDpi)
{
    if (grid && styles) {
        grid_ = grid;
        styles_ = styles;
    }
}

QSize TRenderGrid::pictureSize() const
{
    if (!grid_ || grid_->totalWidth() > INT_MAX || grid_->totalHeight() > INT_MAX)
        return {};
    return QSize(int(grid_->totalWidth()), int(grid_->totalHeight()));
}

void TRenderGrid::BuildCellSpecs()
{
    specs_.clear();
    // A table larger than a picture has no cells to draw, and its positions would
    // overflow the sums below.
    if (!grid_ || !styles_ || styles_->empty() || grid_->totalWidth() > INT_MAX || grid_->totalHeight() > INT_MAX)
        return;
    specs_.reserve(size_t(grid_->colCount()) * size_t(grid_->rowCount()));
    const bool headerCols = grid_->fixedCols() > 0;
    const bool headerRows = grid_->fixedRows() > 0;
    int y = 0;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const int h = grid_->rowHeight(r);
        int x = 0;
        for (int c = 0; c < grid_->colCount(); ++c) {
            const TCellStyle& style = *styles_->find(r, c);
            const int w = grid_->colWidth(c);
            const bool fixed = (headerCols && c == 0) || (headerRows && r == 0);
            specs_.emplace_back(x, y, x + w, y + h, r, c, fixed ? FixedPen : BodyPen, style.Alignment,
                                grid_->cell(c, r), style.Color, style.Font, fixed);
            x += w;
        }
        y += h;
    }
}

void TRenderGrid::DrawCells(QPainter& painter, bool fixed) const
{
    // On pixels two solid fills give the outlined rectangle's pixels at a quarter of
    // the cost; a metafile keeps the rectangle call, which its readers expect.
    const bool pixels = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster
        && painter.worldTransform().type() <= QTransform::TxTranslate;
    for (const TCellSpecs& spec : specs_) {
        if (spec.Fixed != fixed)
            continue;
        if (pixels) {
            const QRect outer(spec.Left, spec.Top, spec.Right - spec.Left, spec.Bottom - spec.Top);
            painter.fillRect(outer, spec.PenColor);
            if (const QRect inner = outer.adjusted(1, 1, -1, -1); inner.isValid())
                painter.fillRect(inner, spec.BrushColor);
            continue;
        }
        painter.setPen(QPen(spec.PenColor, 1, Qt::SolidLine));
        painter.setBrush(spec.BrushColor);
        // An outlined rectangle covers Left to Right - 1 and Top to Bottom - 1, so
        // neighbours share their edge coordinates without overlapping.
        painter.drawRect(QRect(spec.Left, spec.Top, spec.Right - spec.Left - 1, spec.Bottom - spec.Top - 1));
    }
}

void TRenderGrid::DrawBodyCells(QPainter& painter) const { DrawCells(painter, false); }

void TRenderGrid::DrawFixedCells(QPainter& painter) const { DrawCells(painter, true); }

void TRenderGrid::DrawCellTexts(QPainter& painter) const
{
    painter.setBrush(Qt::NoBrush);
    // Cells share a few font objects; setting each once keeps the painter's font, and
    // the font engine found for it, from one cell to the next.
    const CellFont fallback;
    const CellFont* current = nullptr;
    for (const TCellSpecs& spec : specs_) {
        if (spec.Text.isEmpty())
            continue;
        const QRect rect(QPoint(spec.Left + 1, spec.Top), QPoint(spec.Right - 2, spec.Bottom + 1));
        const CellFont* font = spec.Font ? spec.Font.get() : &fallback;
        if (font != current) {
            painter.setFont(font->font);
            painter.setPen(font->color);
            current = font;
        }
        const CellTextFormat format = !spec.Fixed ? bodyTextFormat(spec.Alignment)
            : spec.Col == 0                       ? CellTextFormat::HeaderLeft
                                                  : CellTextFormat::HeaderCentred;
        drawCellText(painter, rect, spec.Text, format);
    }
}

void TRenderGrid::Draw(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawBodyCells(painter);
    DrawFixedCells(painter);
    DrawCellTexts(painter);
    painter.restore();
}

platform::Status TRenderGrid::Render()
{
    BuildCellSpecs();
    metafile_.clear();
    if (!grid_ || !styles_)
        return platform::Status::failure(QString::fromLatin1(NotAssignedMessage));
    if (grid_->totalWidth() > INT_MAX || grid_->totalHeight() > INT_MAX)
        return platform::Status::failure(QStringLiteral("The table is too large for a picture."));
    platform::EmfDevice emf(pictureSize(),
                            {screenDpi_, QStringLiteral("Scrivora table renderer"), QStringLiteral("Tavrel Office Software.")});
    platform::Status drawn = platform::Status::success();
    {
        QPainter painter(&emf);
        if (!painter.isActive())
            return platform::Status::failure(QStringLiteral("Cannot draw the table picture"));
        try {
            Draw(painter);
        } catch (const std::exception& error) {
            drawn = platform::Status::failure(QString::fromLocal8Bit(error.what()));
        }
    }
    metafile_ = emf.data();
    return drawn;
}

QImage TRenderGrid::Bitmap() const
{
    // Pixels beside a metafile are a convenience: a table too large for them goes
    // without, rather than taking gigabytes.
    constexpr qint64 MaxPixels = qint64(40) * 1000 * 1000;
    if (qint64(pictureSize().width()) * pictureSize().height() > MaxPixels)
        return {};
    QImage image(pictureSize(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // No ground: the cells cover every pixel of the picture.
    QPainter painter(&image);
    Draw(painter);
    return image;
}
