// TEditForm's paper and orientation menu, its print and printer setup commands and
// the print preview command. Every print takes the paper and orientation the window
// shows; the thumbnails' pages are laid out again from the text before they print.
#include "MDIEdit.h"

#include "DocumentPrint.h"
#include "PageInfo.h"
#include "Preview.h"

#include "platform/printing/ApplicationPrinter.h"
#include "platform/printing/PaperSizes.h"
#include "platform/printing/PreviewPrinting.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/widgets/Dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Image4 shows only with the print thumbnails, and opens the paper menu on a press.
// It keeps its own guarded pointers: the thumbnails hide while the window is being
// destroyed, when the window's members are gone.
class PaperPictureWatcher : public QObject {
public:
    PaperPictureWatcher(TEditForm* form, QWidget* thumbnails, QWidget* picture)
        : QObject(form), form_(form), thumbnails_(thumbnails), picture_(picture)
    {
        thumbnails->installEventFilter(this);
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == thumbnails_ && picture_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
            picture_->setVisible(event->type() == QEvent::Show);
        } else if (watched == picture_ && event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            form_->Image4MouseDown(press->button(), press->globalPosition().toPoint());
            return true;
        }
        return false;
    }

private:
    TEditForm* form_;
    QPointer<QWidget> thumbnails_;
    QPointer<QWidget> picture_;
};

// Gives `pages` the margins a paper or preview decision asked for.
void applyMarginChange(platform::PagePreview& pages, DocumentPrint::MarginChange change, const FrameMargins& options)
{
    switch (change) {
    case DocumentPrint::MarginChange::Options:
        DocumentPrint::applyMargins(pages, {options.LeftMargin, options.TopMargin, options.RightMargin,
                                            options.BottomMargin, 10, 10});
        break;
    case DocumentPrint::MarginChange::Envelope:
        DocumentPrint::applyMargins(pages, DocumentPrint::kEnvelopeMargins);
        break;
    case DocumentPrint::MarginChange::None:
        break;
    }
}

} // namespace

void TEditForm::installPrintCommands()
{
    Print1 = new QAction(QStringLiteral("&Print..."), this);
    Print1->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    PrintPreview1 = new QAction(QStringLiteral("Pr&int Preview..."), this);
    PrintPreview1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+P")));
    Printersetup1 = new QAction(QStringLiteral("P&rinter Setup..."), this);
    // Above the separator before Exit.
    const QList<QAction*> items = FileMenu->actions();
    const qsizetype exit = items.indexOf(Exit1);
    QAction* before = exit > 0 && items[exit - 1]->isSeparator() ? items[exit - 1] : Exit1;
    FileMenu->insertSection(before, QStringLiteral("Printer and Printing Options"));
    FileMenu->insertActions(before, {Print1, PrintPreview1, Printersetup1});

    btnPrint = new QAction(QStringLiteral("Print"), this);
    btnPrint->setToolTip(QStringLiteral("Print All"));
    btnPrint->setStatusTip(QStringLiteral("Print the Current Document."));
    btnPreview = new QAction(QStringLiteral("Preview"), this);
    btnPreview->setToolTip(QStringLiteral("Print Preview"));
    btnPreview->setStatusTip(QStringLiteral("Open Print Preview."));
    ToolBar1->addSeparator();
    ToolBar1->addAction(btnPrint);
    ToolBar1->addAction(btnPreview);

    connect(btnPrint, &QAction::triggered, this, [this] { btnPrintClick(btnPrint); });
    connect(Print1, &QAction::triggered, this, [this] { btnPrintClick(Print1); });
    connect(btnPreview, &QAction::triggered, this, &TEditForm::btnPreviewClick);
    connect(PrintPreview1, &QAction::triggered, this, &TEditForm::btnPreviewClick);
    connect(Printersetup1, &QAction::triggered, this, &TEditForm::Printersetup1Click);

    PopupMenu2 = new QMenu(this);
    auto* papers = new QActionGroup(this);
    auto* orientations = new QActionGroup(this);
    const auto item = [this](QActionGroup* group, const char* caption, void (TEditForm::*handler)()) {
        QAction* action = PopupMenu2->addAction(QString::fromLatin1(caption));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    A41 = item(papers, "A4", &TEditForm::A41Click);
    Letter1 = item(papers, "Letter", &TEditForm::Letter1Click);
    Legal1 = item(papers, "Legal", &TEditForm::Legal1Click);
    PopupMenu2->addSeparator();
    Envelope091 = item(papers, "Envelope_09", &TEditForm::Envelope091Click);
    Envelope101 = item(papers, "Envelope_10", &TEditForm::Envelope101Click);
    EnvelopeDL1 = item(papers, "Envelope_DL", &TEditForm::EnvelopeDL1Click);
    EnvelopeDLMaxi1 = item(papers, "Envelope_DL_Maxi", &TEditForm::EnvelopeDLMaxi1Click);
    PopupMenu2->addSeparator();
    Portrait1 = item(orientations, "Portrait", &TEditForm::Portrait1Click);
    Landscape1 = item(orientations, "Landscape", &TEditForm::Landscape1Click);
    A41->setChecked(true);
    Portrait1->setChecked(true);
    paperItem_ = A41;
    orientationItem_ = Portrait1;

    Image4 = panelImage(XiPanel1, "Change Paper Type", "Paper");
    Image4->setVisible(GmThumbnails1->isVisibleTo(XiPanel1));
    new PaperPictureWatcher(this, GmThumbnails1, Image4);
    XiPanel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(XiPanel1, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { PopupMenu2->popup(XiPanel1->mapToGlobal(at)); });
}

void TEditForm::Image4MouseDown(Qt::MouseButton button, QPoint globalAt)
{
    if (button == Qt::LeftButton)
        PopupMenu2->popup(globalAt);
}

void TEditForm::ClearPaperChecks()
{
    for (QAction* paper : {A41, Letter1, Legal1, Envelope091, Envelope101, EnvelopeDL1, EnvelopeDLMaxi1})
        paper->setChecked(false);
}

void TEditForm::A41Click() { choosePaper(A41, "A4", false); }
void TEditForm::Letter1Click() { choosePaper(Letter1, "Letter", false); }
void TEditForm::Legal1Click() { choosePaper(Legal1, "Legal", false); }
void TEditForm::Envelope091Click() { choosePaper(Envelope091, "Envelope_09", true); }
void TEditForm::Envelope101Click() { choosePaper(Envelope101, "Envelope_10", true); }
void TEditForm::EnvelopeDL1Click() { choosePaper(EnvelopeDL1, "Envelope_DL", true); }
void TEditForm::EnvelopeDLMaxi1Click() { choosePaper(EnvelopeDLMaxi1, "Envelope_DL_Maxi", true); }
void TEditForm::Portrait1Click() { chooseOrientation(Portrait1, QPageLayout::Portrait); }
void TEditForm::Landscape1Click() { chooseOrientation(Landscape1, QPageLayout::Landscape); }

// Every paper and orientation choice: nothing when `item` is the current choice;
// otherwise `change` inside an update bracket, then the thumbnails laid out again
// (also when hidden) without moving the editor.
void TEditForm::changePaper(QAction* item, QAction*& current, const std::function<void()>& change)
{
    if (item == current) {
        item->setChecked(true);
        return;
    }
    item->setChecked(true);
    current = item;
    if (!commands_.processEvents())
        return;
    PaperChange = true;
    GmPreview1->beginUpdate();
    change();
    PreviewReady = false;
    RebuildPrintThumbnails(*GmPreview1);
    if (commands_.closed())
        return;
    PreviewReady = true;
    GmPreview1->endUpdate();
    PaperChange = false;
    // A rebuild on its way was laid out on the old paper: it is done again.
    if (sidePreviewPending())
        RefreshSidePreview();
    (void)commands_.processEvents();
}

void TEditForm::choosePaper(QAction* item, const char* paper, bool envelope)
{
    if (item != paperItem_)
        ClearPaperChecks();
    changePaper(item, paperItem_, [this, paper, envelope] {
        applyMarginChange(*GmPreview1,
                          DocumentPrint::paperMarginChange(envelope, DocumentPrint::marginsOf(*GmPreview1).left),
                          host_.margins());
        QPageLayout::Orientation orientation = platform::orientationOf(GmPreview1->paperSize());
        if (envelope) {
            Landscape1->setChecked(true);
            orientationItem_ = Landscape1;
            orientation = QPageLayout::Landscape;
        }
        const QString name = QString::fromLatin1(paper);
        GmPreview1->setPaperSize(platform::paperTwips(*platform::paperByName(name), orientation));
        GmThumbnails1->setToolTip(QStringLiteral("Print Preview - %1 Paper").arg(name));
    });
}

void TEditForm::chooseOrientation(QAction* item, QPageLayout::Orientation orientation)
{
    changePaper(item, orientationItem_, [this, orientation] {
        const QSizeF paper = GmPreview1->paperSize();
        GmPreview1->setPaperSize(platform::orientationOf(paper) == orientation ? paper : paper.transposed());
    });
}

void TEditForm::btnPrintClick(QObject* Sender)
{
    commands_.run("btnPrintClick", CommandGuard::Reentry::Refuse, [this, Sender] {
        platform::ApplicationPrinter& printer = platform::ApplicationPrinter::instance();
        QPrinter& device = printer.printer();
        const int selection = Editor->selLength();
        const bool fromButton = Sender == btnPrint;
        if (DocumentPrint::printRoute(GmThumbnails1->isVisible(), selection, fromButton)
            == DocumentPrint::Route::Thumbnails) {
            // Laid out again from the text as it is now: the thumbnails may be older.
            platform::PagePreview pages;
            pages.setPaperSize(GmPreview1->paperSize());
            pages.setMargins(GmPreview1->leftMargin(), GmPreview1->topMargin(), GmPreview1->rightMargin(),
                             GmPreview1->bottomMargin());
            pages.setHeaderHeight(GmPreview1->headerHeight());
            pages.setFooterHeight(GmPreview1->footerHeight());
            pages.setPrintableArea(GmPreview1->printableArea());
            const platform::Result<QList<int>> laid = PageInfo::RebuildPreviewPages(pages, *Editor->document());
            platform::Status status = laid ? platform::Status::success() : platform::Status::failure(laid.error());
            if (status) {
                platform::PreviewPrint job;
                job.title = shortFileName();
                job.copies = device.copyCount();
                status = platform::printPreviewPages(printer, pages, job);
            }
            if (!status)
                platform::showError(status.error());
            RefreshSidePreview();
        } else {
            const platform::PrintRange preset =
                selection >= 1 ? platform::PrintRange::Selection : platform::PrintRange::AllPages;
            if (!commands_.processEvents())
                return;
            // The dialog opens on the window's paper and orientation at 600 dpi.
            platform::preparePrinter(device, GmPreview1->paperSize(), DocumentPrint::kPrinterDpi, device.copyCount(),
                                     device.colorMode() == QPrinter::GrayScale);
            const std::optional<platform::PrintRange> range =
                platform::PrintDialogs::instance().print(device, preset, selection >= 1);
            if (range) {
                if (!commands_.processEvents())
                    return;
                printer.setTitle(shortFileName());
                if (!commands_.processEvents())
                    return;
                device.setResolution(DocumentPrint::kPrinterDpi);
                device.setFullPage(false);
                const QSize page(printer.pageWidth(), printer.pageHeight());
                const QRect rect = DocumentPrint::printPageRect(DocumentPrint::marginsOf(*GmPreview1), page);
                Editor->setPageRect(rect);
                platform::Status status;
                const QRect pageRect(QPoint(0, 0), page);
                if (*range == platform::PrintRange::Selection && selection >= 1) {
                    // The selection's own text, laid out from its first character.
                    const std::unique_ptr<QTextDocument> text = DocumentPrint::selectionDocument(Editor->textCursor());
                    platform::PageLayout layout(*text);
                    status = DocumentPrint::printText(layout, 0, layout.length(), DocumentPrint::pixelsToTwips(rect),
                                                      DocumentPrint::pixelsToTwips(pageRect), printer);
                } else {
                    // The whole document, converted with the printer's own resolution.
                    platform::PageLayout layout(*Editor->document());
                    const int resolution = printer.resolution();
                    status = DocumentPrint::printText(layout, 0, layout.length(),
                                                      DocumentPrint::pixelsToTwips(rect, resolution),
                                                      DocumentPrint::pixelsToTwips(pageRect, resolution), printer);
                }
                if (!status)
                    platform::showError(status.error());
                if (!commands_.processEvents())
                    return;
            }
        }
        while (printer.printing())
            if (!commands_.processEvents())
                return;
    });
}

void TEditForm::Printersetup1Click()
{
    platform::PrintDialogs::instance().printerSetup(platform::ApplicationPrinter::instance().printer());
}

void TEditForm::btnPreviewClick()
{
    TPrintPreviewForm* preview = host_.printPreviewWindow();
    if (!preview)
        return;
    commands_.run("btnPreviewClick", CommandGuard::Reentry::Refuse, [this, preview] {
        if (!commands_.processEvents())
            return;
        preview->setDocumentTitle(DocumentPrint::previewTitle(shortFileName()));
        platform::PagePreview& pages = *preview->GmPreview1;
        applyMarginChange(pages,
                          DocumentPrint::previewMarginChange(DocumentPrint::marginsOf(*GmPreview1).left,
                                                             DocumentPrint::marginsOf(pages).left),
                          host_.margins());
        if (!commands_.processEvents())
            return;
        if (pages.paperSize() != GmPreview1->paperSize())
            preview->setPaper(GmPreview1->paperSize());
        if (!commands_.processEvents())
            return;
        host_.RefreshPreview();
        platform::Dialogs::instance().execDialog(*preview);
        (void)commands_.processEvents();
    });
}
