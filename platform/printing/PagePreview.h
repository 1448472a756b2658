#pragma once
// A preview of laid-out pages: each page holds drawings placed in twips on the
// preview's paper. A drawing is a callback that paints its content on demand, in
// twips relative to its placement, so pages cost nothing until they are shown. Clearing leaves one empty page; the current page is
// 1-based, and setting it outside 1..pageCount() is ignored. Every change of the
// current page emits pageChanged, as the thumbnails and the editor rely on.

#include <QList>
#include <QObject>
#include <functional>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace platform {

class PagePreview : public QObject {
    Q_OBJECT
public:
    explicit PagePreview(QObject* parent = nullptr);

    // Paper and margins, in twips (1/1440 inch).
    void setPaperSize(QSizeF twips);
    QSizeF paperSize() const { return paper_; }
    void setMargins(double left, double top, double right, double bottom);
    double leftMargin() const { return left_; }
    double topMargin() const { return top_; }
    double rightMargin() const { return right_; }
    double bottomMargin() const { return bottom_; }
    void setHeaderHeight(double twips) { header_ = twips; }
    void setFooterHeight(double twips) { footer_ = twips; }
    double headerHeight() const { return header_; }
    double footerHeight() const { return footer_; }
    // The printer's printable area, in twips; the paper when unset.
    void setPrintableArea(QSizeF twips) { printable_ = twips; }
    QSizeF printableArea() const;

    // Page size less the margins (width) and less margins, header and footer (height).
    double contentWidth() const;
    double contentHeight() const;

    void beginUpdate();
    void endUpdate();
    bool updating() const { return updateDepth_ > 0; }

    void clear();
    void addPage();
    int pageCount() const { return int(pages_.size()); }
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    void firstPage() { setCurrentPage(1); }
    void nextPage() { setCurrentPage(current_ + 1); }
    void lastPage() { setCurrentPage(pageCount()); }

    // A drawing on a page: `draw` paints with the painter's origin at the corner of
    // `at` and one unit a twip.
    using Drawing = std::function<void(QPainter&)>;
    struct Placed {
        Drawing draw;
        QRectF at; // twips on the page
    };
    // Places a drawing on the page most recently added.
    void drawOnLastPage(Drawing draw, const QRectF& twips);
    const QList<Placed>& pageContent(int page) const { return pages_[page - 1]; }

signals:
    void pageChanged(int page);
    void pagesChanged(); // after an update bracket ends, or any change outside one

private:
    void changed();

    QSizeF paper_{11906, 16838}; // A4
    QSizeF printable_;
    double left_ = 720, top_ = 720, right_ = 720, bottom_ = 720;
    double header_ = 0, footer_ = 0;
    QList<QList<Placed>> pages_;
    int current_ = 1;
    int updateDepth_ = 0;
    bool dirty_ = false;
};

// Makes `page` (1-based) current by going to the first page and stepping forward,
// at most pageCount() steps; a page outside 1..pageCount() ends on the last page.
void GotoPreviewPage(int page, PagePreview& preview);

} // namespace platform
