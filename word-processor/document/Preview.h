#pragma once
// TPrintPreviewForm (unit Preview): the shared print preview window, made once and
// shown modally by a document window's print preview command. It shows the pages the
// frame lays out into GmPreview1 in a large view with its navigator and thumbnails,
// and offers the printer, paper, orientation and pages per sheet, copies, black and
// white, the print quality (kept and shown; nothing can send it to a printer), the
// margins and header and footer dialogs, and printing of the current sheet, all
// pages or a range. Every print takes the preview's paper and orientation.
#include "DocumentPrint.h"

#include "platform/printing/HeaderFooter.h"
#include "platform/printing/PagePreview.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class TMarginsForm;
class THeaderFooterForm;
namespace platform {
class PageNavigator;
class PageThumbnails;
class PrintPreviewView;
} // namespace platform

class TPrintPreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintPreviewForm(QWidget* parent = nullptr);

    // The pages, and the view that shows them.
    platform::PagePreview* GmPreview1 = nullptr;
    platform::PrintPreviewView* PreviewView1 = nullptr;
    platform::PageNavigator* GmPageNavigator1 = nullptr;
    platform::PageThumbnails* GmThumbnails1 = nullptr;

    QLabel* Label3 = nullptr;      // "Page: 1 of 1"
    QLabel* lblDocTitle = nullptr; // "New Document Preview"
    QLabel* lblQuality = nullptr;  // the quality kept
    QPushButton* RbButton1 = nullptr;    // "Range"
    QPushButton* btnPrintPage = nullptr; // "Current Page"
    QPushButton* RbButton3 = nullptr;    // "All Pages"
    QComboBox* GmPropertyComboBox1 = nullptr; // printers
    QComboBox* GmPropertyComboBox2 = nullptr; // papers
    QComboBox* ComboBox2 = nullptr;           // print quality
    QCheckBox* chkBW = nullptr;
    QSpinBox* RxSpinEdit1 = nullptr; // copies
    QToolButton* GmPropertyGraphic1 = nullptr; // orientation
    QToolButton* GmPropertyGraphic2 = nullptr; // pages per sheet
    QPushButton* btnMargins = nullptr;
    QPushButton* btnHeader = nullptr;
    QPushButton* btnClose = nullptr;

    // What the window needs of others, set once they exist: the frame's RefreshPreview
    // and the two page-setup dialogs.
    std::function<void()> RefreshPreview;
    void setPageSetupDialogs(TMarginsForm* margins, THeaderFooterForm* headerFooter);

    // The document's name: "<title> Preview" above the pages, and the print job's title.
    void setDocumentTitle(const QString& title);
    QString printTitle() const { return printTitle_; }
    // The paper in twips (wider than high in landscape), as the document window holds it.
    void setPaper(QSizeF paperTwips);
    QPageLayout::Orientation orientation() const;
    int pagesPerSheet() const;
    void setPagesPerSheet(int pages);
    const platform::HeaderFooter& captions() const { return Captions; }
    std::optional<DocumentPrint::PrintQuality> printQuality() const { return PrintQuality; }

    // --- handlers ---
    void FormActivate();
    void GmPreview1PageChanged();
    void GmPreview1MouseDown(Qt::MouseButton button, QPoint at);
    void GmPreview1MouseUp(Qt::MouseButton button, QPoint at);
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void btnCloseClick();
    void btnPrintPageClick();
    void btnPrintAlClick();
    void dxButton1Click(); // "Range"
    void btnMarginsClick();
    void btnHeaderClick();
    void ComboBox2Change();
    void RxSpinEdit1Change();
    void GmPropertyComboBox1Enter();
    void GmPropertyComboBox1Change();
    void GmPropertyComboBox2Change();
    void GmPreview1OrientationChanged();
    void GmPreview1AfterPrint();

    static constexpr int kWheelStep = 40;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopBand(class QVBoxLayout* column);
    QWidget* buildSettings(QWidget* parent);
    void connectHandlers();
    void fillPrinters();
    void showPaper();
    void showQuality();
    // Prints pages first..last with the window's copies, colour, sheets and captions.
    platform::Status print(int first, int last);
    void printerTakesSettings();

    platform::HeaderFooter Captions;
    std::optional<DocumentPrint::PrintQuality> PrintQuality;
    QString printTitle_ = QStringLiteral("New Document");
    QString paperName_ = QStringLiteral("A4"); // the name last chosen for the paper
    QPointer<TMarginsForm> marginsForm_;
    QPointer<THeaderFooterForm> headerFooterForm_;
};
