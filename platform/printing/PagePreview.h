#pragma once
// A preview of laid-out pages: each page is a recorded picture, drawn in twips onto a
// page of the preview's paper. Clearing leaves one empty page; the current page is
// 1-based, and setting it outside 1..pageCount() is ignored. Every change of the
// current page emits pageChanged, as the thumbnails and the editor rely on.

#include <QList>
#include <QObject>
#include <QPicture>
#include <QPageLayout>
#include <QSizeF>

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

    // The page most recently added, to draw on; `at` is its rectangle in twips.
    struct Placed {
        QPicture picture;
        QRectF at;           // twips on the page
        qreal unitTwips = 1; // twips per unit of the picture's coordinates
    };
    void drawOnLastPage(const QPicture& picture, const QRectF& twips, qreal unitTwips = 1);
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
