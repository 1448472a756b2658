#include "Preview.h"

#include "HeaderF.h"
#include "Margins.h"

#include "platform/printing/ApplicationPrinter.h"
#include "platform/printing/PageNavigator.h"
#include "platform/printing/PageThumbnails.h"
#include "platform/printing/PaperSizes.h"
#include "platform/printing/PreviewPrinting.h"
#include "platform/printing/PreviewSheets.h"
#include "platform/printing/PrintPreviewView.h"
#include "platform/widgets/Dialogs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {

QLabel* greyLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(16);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: grey;"));
    return label;
}

QString orientationText(QPageLayout::Orientation orientation)
{
    return orientation == QPageLayout::Landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
}

} // namespace

TPrintPreviewForm::TPrintPreviewForm(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PrintPreviewForm"));
    setWindowTitle(QStringLiteral("Scrivora Print Preview"));
    resize(992, 616);
    setWindowState(Qt::WindowMaximized);

    GmPreview1 = new platform::PagePreview(this);
    GmPreview1->setMargins(720, 720, 720, 720);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    buildTopBand(root);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    root->addLayout(row, 1);
    auto* panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFixedWidth(393);
    auto* side = new QVBoxLayout(panel2);
    side->setContentsMargins(6, 6, 6, 6);
    side->addWidget(buildSettings(panel2));
    GmThumbnails1 = new platform::PageThumbnails(panel2);
    GmThumbnails1->setCaption(QStringLiteral("Page #"));
    GmThumbnails1->setGrid(8);
    GmThumbnails1->setPageRenderer([this](QPainter& painter, const platform::PagePreview& preview, int page,
                                          const QRectF& target) {
        platform::renderDecoratedPage(painter, preview, page, target, {&Captions, false, QDateTime::currentDateTime()});
    });
    GmThumbnails1->setPreview(GmPreview1);
    side->addWidget(GmThumbnails1, 1);
    row->addWidget(panel2);

    PreviewView1 = new platform::PrintPreviewView(this);
    PreviewView1->setObjectName(QStringLiteral("GmPreview1"));
    PreviewView1->setZoomRange(10, 800);
    PreviewView1->setZoomIncrement(15);
    PreviewView1->setZoom(35);
    PreviewView1->setCaptions(Captions);
    PreviewView1->setPreview(GmPreview1);
    row->addWidget(PreviewView1, 1);
    GmPageNavigator1->setView(PreviewView1);

    connectHandlers();
    fillPrinters();
    showPaper();
    showQuality();
    GmPreview1PageChanged();
}

void TPrintPreviewForm::buildTopBand(QVBoxLayout* column)
{
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(85);
    panel1->setAutoFillBackground(true);
    panel1->setPalette(QPalette(QColor(226, 226, 226)));
    auto* grid = new QGridLayout(panel1);
    Label3 = greyLabel(QStringLiteral("Page: 1 of 1"), panel1);
    lblDocTitle = greyLabel(QStringLiteral("New Document Preview"), panel1);
    RbButton1 = new QPushButton(QStringLiteral("Range"), panel1);
    btnPrintPage = new QPushButton(QStringLiteral("Current Page"), panel1);
    RbButton3 = new QPushButton(QStringLiteral("All Pages"), panel1);
    GmPageNavigator1 = new platform::PageNavigator(panel1);
    grid->addWidget(lblDocTitle, 0, 0);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(GmPageNavigator1, 0, 1, 2, 1, Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {RbButton1, btnPrintPage, RbButton3}) {
        b->setMinimumSize(100, 30);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 0, 2, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    column->addWidget(panel1);
}

QWidget* TPrintPreviewForm::buildSettings(QWidget* parent)
{
    auto* settings = new QWidget(parent);
    auto* grid = new QGridLayout(settings);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    const auto line = [&](const char* label, QWidget* field) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), settings), row, 0);
        grid->addWidget(field, row++, 1, 1, 2);
    };
    GmPropertyComboBox1 = new QComboBox(settings);
    GmPropertyComboBox1->installEventFilter(this);
    line("Printer Selection", GmPropertyComboBox1);
    GmPropertyComboBox2 = new QComboBox(settings);
    GmPropertyComboBox2->addItems(platform::paperListNames());
    line("Paper Type", GmPropertyComboBox2);
    ComboBox2 = new QComboBox(settings);
    ComboBox2->addItems({QStringLiteral("High"), QStringLiteral("Standard"), QStringLiteral("Draft"), QStringLiteral("Low"),
                         QStringLiteral("Default")});
    ComboBox2->setCurrentIndex(DocumentPrint::kDefaultQualityItem);
    line("Print Quality", ComboBox2);
    lblQuality = new QLabel(settings);
    grid->addWidget(lblQuality, row++, 1, 1, 2);
    chkBW = new QCheckBox(settings);
    chkBW->setToolTip(QStringLiteral("Print in Black and White"));
    line("B & W", chkBW);
    RxSpinEdit1 = new QSpinBox(settings);
    RxSpinEdit1->setRange(1, 1000);
    RxSpinEdit1->setValue(1);
    line("Copies", RxSpinEdit1);

    GmPropertyGraphic1 = new QToolButton(settings);
    GmPropertyGraphic1->setToolTip(QStringLiteral("Page Orientation"));
    GmPropertyGraphic1->setMinimumSize(110, 40);
    GmPropertyGraphic2 = new QToolButton(settings);
    GmPropertyGraphic2->setToolTip(QStringLiteral("Multi-Page Econo Printing"));
    GmPropertyGraphic2->setMinimumSize(110, 40);
    GmPropertyGraphic2->setPopupMode(QToolButton::InstantPopup);
    auto* sheets = new QMenu(GmPropertyGraphic2);
    for (int pages : platform::pagesPerSheetChoices())
        sheets->addAction(pages == 1 ? QStringLiteral("1 page per sheet") : QStringLiteral("%1 pages per sheet").arg(pages),
                          this, [this, pages] { setPagesPerSheet(pages); });
    GmPropertyGraphic2->setMenu(sheets);
    GmPropertyGraphic2->setText(QStringLiteral("1 per sheet"));
    grid->addWidget(GmPropertyGraphic1, row, 1);
    grid->addWidget(GmPropertyGraphic2, row++, 2);

    btnMargins = new QPushButton(QStringLiteral("Page Margins"), settings);
    btnHeader = new QPushButton(QStringLiteral("Header - Footer"), settings);
    btnClose = new QPushButton(QStringLiteral("Close"), settings);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnMargins, btnHeader, btnClose})
        buttons->addWidget(b);
    grid->addLayout(buttons, row++, 0, 1, 3);
    return settings;
}

void TPrintPreviewForm::connectHandlers()
{
    connect(GmPreview1, &platform::PagePreview::pageChanged, this, &TPrintPreviewForm::GmPreview1PageChanged);
    connect(GmPreview1, &platform::PagePreview::pagesChanged, this, &TPrintPreviewForm::GmPreview1PageChanged);
    connect(PreviewView1, &platform::PrintPreviewView::mousePressed, this, &TPrintPreviewForm::GmPreview1MouseDown);
    connect(PreviewView1, &platform::PrintPreviewView::mouseReleased, this, &TPrintPreviewForm::GmPreview1MouseUp);
    connect(PreviewView1, &platform::PrintPreviewView::wheelTurned, this, [this](int delta) {
        if (delta < 0)
            FormMouseWheelDown();
        else if (delta > 0)
            FormMouseWheelUp();
    });
    connect(btnClose, &QPushButton::clicked, this, &TPrintPreviewForm::btnCloseClick);
    connect(btnPrintPage, &QPushButton::clicked, this, &TPrintPreviewForm::btnPrintPageClick);
    connect(RbButton3, &QPushButton::clicked, this, &TPrintPreviewForm::btnPrintAlClick);
    connect(RbButton1, &QPushButton::clicked, this, &TPrintPreviewForm::dxButton1Click);
    connect(btnMargins, &QPushButton::clicked, this, &TPrintPreviewForm::btnMarginsClick);
    connect(btnHeader, &QPushButton::clicked, this, &TPrintPreviewForm::btnHeaderClick);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TPrintPreviewForm::ComboBox2Change);
    connect(RxSpinEdit1, &QSpinBox::valueChanged, this, &TPrintPreviewForm::RxSpinEdit1Change);
    connect(GmPropertyComboBox1, &QComboBox::currentIndexChanged, this, &TPrintPreviewForm::GmPropertyComboBox1Change);
    connect(GmPropertyComboBox2, &QComboBox::currentIndexChanged, this, &TPrintPreviewForm::GmPropertyComboBox2Change);
    connect(GmPropertyGraphic1, &QToolButton::clicked, this, [this] {
        GmPreview1->setPaperSize(GmPreview1->paperSize().transposed());
        GmPreview1OrientationChanged();
    });
}

void TPrintPreviewForm::setPageSetupDialogs(TMarginsForm* margins, THeaderFooterForm* headerFooter)
{
    marginsForm_ = margins;
    headerFooterForm_ = headerFooter;
}

void TPrintPreviewForm::setDocumentTitle(const QString& title)
{
    printTitle_ = title;
    lblDocTitle->setText(title + QStringLiteral(" Preview"));
}

void TPrintPreviewForm::setPaper(QSizeF paperTwips)
{
    GmPreview1->setPaperSize(paperTwips);
    showPaper();
}

QPageLayout::Orientation TPrintPreviewForm::orientation() const
{
    return platform::orientationOf(GmPreview1->paperSize());
}

int TPrintPreviewForm::pagesPerSheet() const
{
    return PreviewView1->pagesPerSheet();
}

void TPrintPreviewForm::setPagesPerSheet(int pages)
{
    PreviewView1->setPagesPerSheet(pages);
    GmPropertyGraphic2->setText(QStringLiteral("%1 per sheet").arg(PreviewView1->pagesPerSheet()));
}

void TPrintPreviewForm::showPaper()
{
    // The name last chosen while it still fits the paper (Ledger is Tabloid turned).
    const QSizeF paper = GmPreview1->paperSize();
    const std::optional<QPageSize> chosen = platform::paperByName(paperName_);
    if (!chosen || platform::paperTwips(*chosen, orientation()) != paper)
        paperName_ = platform::paperNameOf(paper);
    const QSignalBlocker quiet(GmPropertyComboBox2);
    while (GmPropertyComboBox2->count() > platform::paperListNames().size())
        GmPropertyComboBox2->removeItem(GmPropertyComboBox2->count() - 1);
    int item = GmPropertyComboBox2->findText(paperName_);
    if (item < 0) {
        // The envelopes of the paper menu are not in the list; shown while they are in use.
        GmPropertyComboBox2->addItem(paperName_);
        item = GmPropertyComboBox2->count() - 1;
    }
    GmPropertyComboBox2->setCurrentIndex(item);
    GmPropertyGraphic1->setText(orientationText(orientation()));
}

void TPrintPreviewForm::showQuality()
{
    // Kept and shown only: no printer interface takes a print quality.
    lblQuality->setText(QStringLiteral("Quality kept: ") + DocumentPrint::qualityName(PrintQuality));
    ComboBox2->setToolTip(lblQuality->text());
}

void TPrintPreviewForm::fillPrinters()
{
    const QSignalBlocker quiet(GmPropertyComboBox1);
    GmPropertyComboBox1->clear();
    platform::ApplicationPrinter& printer = platform::ApplicationPrinter::instance();
    if (!printer.pdfOutput().isEmpty()) {
        GmPropertyComboBox1->addItem(printer.pdfOutput());
        return;
    }
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty())
        return;
    GmPropertyComboBox1->addItems(names);
    const int current = GmPropertyComboBox1->findText(printer.printer().printerName());
    GmPropertyComboBox1->setCurrentIndex(std::max(0, current));
}

void TPrintPreviewForm::showEvent(QShowEvent* event)
{
    fillPrinters();
    QDialog::showEvent(event);
}

bool TPrintPreviewForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TPrintPreviewForm::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() < 0)
        FormMouseWheelDown();
    else if (event->angleDelta().y() > 0)
        FormMouseWheelUp();
    event->accept();
}

bool TPrintPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GmPropertyComboBox1 && event->type() == QEvent::FocusIn)
        GmPropertyComboBox1Enter();
    return QDialog::eventFilter(watched, event);
}

void TPrintPreviewForm::FormActivate()
{
    GmPreview1->beginUpdate();
    GmPreview1->firstPage();
    PreviewView1->fitPage();
    GmPreview1->endUpdate();
}

void TPrintPreviewForm::GmPreview1PageChanged()
{
    Label3->setText(QStringLiteral("Page: %1 of  %2").arg(GmPreview1->currentPage()).arg(GmPreview1->pageCount()));
}

void TPrintPreviewForm::GmPreview1MouseDown(Qt::MouseButton button, QPoint at)
{
    if (button == Qt::LeftButton)
        PreviewView1->startPanning(at);
}

void TPrintPreviewForm::GmPreview1MouseUp(Qt::MouseButton button, QPoint)
{
    if (button == Qt::LeftButton)
        PreviewView1->stopPanning();
}

void TPrintPreviewForm::FormMouseWheelDown()
{
    QScrollBar* bar = PreviewView1->verticalScrollBar();
    if (bar->maximum() > 0 && bar->value() < bar->maximum() - kWheelStep)
        bar->setValue(bar->value() + kWheelStep);
}

void TPrintPreviewForm::FormMouseWheelUp()
{
    QScrollBar* bar = PreviewView1->verticalScrollBar();
    if (bar->maximum() > 0)
        bar->setValue(bar->value() - kWheelStep);
}

void TPrintPreviewForm::btnCloseClick()
{
    reject();
}

platform::Status TPrintPreviewForm::print(int first, int last)
{
    platform::PreviewPrint job;
    job.first = first;
    job.last = last;
    job.copies = RxSpinEdit1->value();
    job.monochrome = chkBW->isChecked();
    job.pagesPerSheet = pagesPerSheet();
    job.captions = Captions;
    job.title = printTitle_;
    const platform::Status status = platform::printPreviewPages(platform::ApplicationPrinter::instance(), *GmPreview1, job);
    GmPreview1AfterPrint();
    return status;
}

void TPrintPreviewForm::btnPrintPageClick()
{
    // The sheet shown: the current page, with the others of its sheet.
    const int first = platform::firstPageOfSheet(GmPreview1->currentPage(), pagesPerSheet());
    const int last = std::min(GmPreview1->pageCount(), first + pagesPerSheet() - 1);
    if (const platform::Status status = print(first, last); !status)
        platform::showError(status.error());
}

void TPrintPreviewForm::btnPrintAlClick()
{
    if (const platform::Status status = print(1, GmPreview1->pageCount()); !status)
        platform::showError(status.error());
}

void TPrintPreviewForm::dxButton1Click()
{
    const QString count = QString::number(GmPreview1->pageCount());
    QString answer = QStringLiteral("1-") + count;
    if (!platform::Dialogs::instance().inputQuery(QStringLiteral("Print Range"), QStringLiteral("Print From Page 1 to Page ") + count,
                                                  answer))
        return;
    const std::optional<DocumentPrint::PageRange> range = DocumentPrint::parsePageRange(answer, GmPreview1->pageCount());
    if (!range) {
        platform::showPlainMessage(QStringLiteral("Invalid Range"));
        return;
    }
    const QString span = range->fromText + QStringLiteral(" to Page ") + range->toText;
    if (platform::confirm(QStringLiteral("Continue with Printing From Page ") + span) != platform::Button::Yes)
        return;
    // A failed print says why; it is not a wrong range.
    if (const platform::Status status = print(range->from, range->to); !status) {
        platform::showError(status.error());
        return;
    }
    platform::showPlainMessage(QStringLiteral("Printing from Page ") + span);
}

void TPrintPreviewForm::btnMarginsClick()
{
    if (!marginsForm_)
        return;
    const DocumentPrint::MarginsMm now = DocumentPrint::marginsOf(*GmPreview1);
    const auto whole = [](double mm) { return int(std::nearbyint(mm)); };
    marginsForm_->setMargins(whole(now.left), whole(now.top), whole(now.right), whole(now.bottom));
    const QSizeF paper = GmPreview1->paperSize();
    marginsForm_->CheckMargins = [paper](const DocumentPrint::MarginSet& margins) {
        return DocumentPrint::marginsRefusal(paper, margins);
    };
    if (platform::Dialogs::instance().execDialog(*marginsForm_) != QDialog::Accepted)
        return;
    marginsForm_->hide();
    DocumentPrint::applyMargins(*GmPreview1, marginsForm_->values());
    GmPreview1->beginUpdate();
    if (RefreshPreview)
        RefreshPreview();
    GmPreview1->endUpdate();
}

void TPrintPreviewForm::btnHeaderClick()
{
    if (!headerFooterForm_)
        return;
    THeaderFooterForm& form = *headerFooterForm_;
    form.dxCheckBox1->setChecked(Captions.header.showLine);
    form.dxCheckBox2->setChecked(Captions.footer.showLine);
    if (platform::Dialogs::instance().execDialog(form) != QDialog::Accepted)
        return;
    form.hide();
    GmPreview1->beginUpdate();
    Captions.lineColour = form.LineColour;
    Captions.font = form.Edit1->font();
    if (const std::optional<Qt::PenStyle> style = form.lineStyle())
        Captions.lineStyle = *style;
    Captions.header = {form.Edit1->text(), form.Edit2->text(), form.Edit3->text(), form.dxCheckBox1->isChecked()};
    Captions.footer = {form.Edit4->text(), form.Edit5->text(), form.Edit6->text(), form.dxCheckBox2->isChecked()};
    PreviewView1->setCaptions(Captions);
    GmThumbnails1->redraw();
    GmPreview1->endUpdate();
    GmPreview1->beginUpdate();
    if (RefreshPreview)
        RefreshPreview();
    GmPreview1->endUpdate();
}

void TPrintPreviewForm::printerTakesSettings()
{
    QPrinter& printer = platform::ApplicationPrinter::instance().printer();
    printer.setCopyCount(RxSpinEdit1->value());
    printer.setColorMode(QPrinter::Color);
}

void TPrintPreviewForm::ComboBox2Change()
{
    PrintQuality = DocumentPrint::qualityAfterChoice(ComboBox2->currentIndex(), PrintQuality);
    showQuality();
    platform::ApplicationPrinter::instance().printer().setColorMode(QPrinter::Color);
}

void TPrintPreviewForm::RxSpinEdit1Change()
{
    printerTakesSettings();
}

void TPrintPreviewForm::GmPropertyComboBox1Enter()
{
    if (QAbstractItemView* list = GmPropertyComboBox1->view())
        list->setMinimumWidth(369);
}

void TPrintPreviewForm::GmPropertyComboBox1Change()
{
    platform::ApplicationPrinter& printer = platform::ApplicationPrinter::instance();
    // A PDF file set instead of a printer stays set.
    if (printer.pdfOutput().isEmpty() && GmPropertyComboBox1->currentIndex() >= 0)
        printer.printer().setPrinterName(GmPropertyComboBox1->currentText());
    PrintQuality = DocumentPrint::qualityAfterChoice(ComboBox2->currentIndex(), PrintQuality);
    showQuality();
    platform::setPrinterPaper(printer.printer(), GmPreview1->paperSize());
    printerTakesSettings();
}

void TPrintPreviewForm::GmPropertyComboBox2Change()
{
    const QString name = GmPropertyComboBox2->currentText();
    if (const std::optional<QPageSize> paper = platform::paperByName(name)) {
        paperName_ = name;
        GmPreview1->setPaperSize(platform::paperTwips(*paper, orientation()));
    }
    showPaper();
    if (RefreshPreview)
        RefreshPreview();
    PreviewView1->fitPage();
    PreviewView1->setFocus();
}

void TPrintPreviewForm::GmPreview1OrientationChanged()
{
    PrintQuality = DocumentPrint::qualityAfterPageChange(ComboBox2->currentIndex(), PrintQuality);
    showQuality();
    showPaper();
    printerTakesSettings();
    if (RefreshPreview)
        RefreshPreview();
    PreviewView1->fitPage();
}

void TPrintPreviewForm::GmPreview1AfterPrint()
{
    PrintQuality = DocumentPrint::qualityAfterPageChange(ComboBox2->currentIndex(), PrintQuality);
    showQuality();
    printerTakesSettings();
    QCoreApplication::processEvents();
}
