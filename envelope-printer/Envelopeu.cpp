#include "Envelopeu.h"

#include "EnvelopeAddress.h"
#include "FontDialog.h"
#include "EnvelopeReturn.h"
#include "splashenvelope.h"

#include "ApplicationPrinter.h"
#include "Dialogs.h"
#include "FadeOut.h"
#include "FillGradient.h"
#include "Launch.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace envelope {

namespace {
const QString NoPrinterText = QStringLiteral("No printer is available.");

// GDI's Rectangle(): corners in either order, the outline inside the far edges.
void drawRectangle(QPainter& p, const PixelRect& r)
{
    const int l = std::min(r.left, r.right), t = std::min(r.top, r.bottom);
    const int w = std::abs(r.right - r.left), h = std::abs(r.bottom - r.top);
    p.drawRect(QRectF(l, t, std::max(0, w - 1), std::max(0, h - 1)));
}

QLabel* makeLabel(const QString& text, QWidget* parent, const QRect& at, bool bold = false, int pixelSize = 11)
{
    auto* label = new QLabel(text, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    label->setFont(f);
    label->setGeometry(at);
    return label;
}
} // namespace

// ---- preview panel ----------------------------------------------------------------

TPrintPrevPanel::TPrintPrevPanel(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TPrintPrevPanel::setScene(QSize page, const envelope::PreviewShapes& shapes)
{
    page_ = page;
    shapes_ = shapes;
    update();
}

void TPrintPrevPanel::paintEvent(QPaintEvent*)
{
    if (page_.isEmpty())
        return;
    QPainter p(this);
    // Isotropic mapping: page pixels to panel pixels, one scale for both axes.
    const double scale = std::min(double(width()) / page_.width(), double(height()) / page_.height());
    p.scale(scale, scale);
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    drawRectangle(p, shapes_.envelope);

    pen.setColor(Qt::red);
    p.setPen(pen);
    p.setBrush(Qt::red);
    drawRectangle(p, shapes_.stamp);

    pen.setColor(Qt::blue);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (const PixelRect& r : shapes_.addressOutlines)
        drawRectangle(p, r);
}

// ---- main window --------------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint)
    , measureDevice_(1, 1, QImage::Format_RGB32)
    , trayImage_(121, 72, QImage::Format_RGB32)
{
    // 600 dpi, the resolution the layout assumes when no printer is installed.
    measureDevice_.setDotsPerMeterX(qRound(600 / 0.0254));
    measureDevice_.setDotsPerMeterY(qRound(600 / 0.0254));
    EnvelopeFont = QFont(QStringLiteral("Arial"));
    EnvelopeFont.setPixelSize(13);
    EnvelopeFont.setBold(true);

    buildWindow();
    wireHandlers();
    FormCreate();
    // The dialogs are made once, after the window, and reused at every showing.
    frmReturnAddress = new TfrmReturnAddress(this);
    FontDialog = new platform::FontDialog(this);
    ExecuteFontDialog = [this] { return FontDialog->exec() == QDialog::Accepted; };

    PrintDialog = [this](QPrinter& printer) -> std::optional<int> {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return printer.copyCount();
    };
}

TMainForm::~TMainForm() = default;

void TMainForm::buildWindow()
{
    setWindowTitle(QStringLiteral("Printing Envelope Addresses"));
    setFixedSize(668, 525);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* info = makeLabel(QStringLiteral("Please insert Envelope before Printing label.\n\n"
                                          "Note!  -  Top Tray Printers use the same Input\n"
                                          "Feed Type, but  with the Envelope faced up."),
                           this, QRect(10, 8, 320, 90), true, 12);
    info->setFrameShape(QFrame::StyledPanel);
    info->setMargin(6);

    // The page preview keeps the printer page's proportions from the window's creation.
    // Trunc(200 × page height ÷ page width), multiplied before it is divided.
    const PageMetrics pm = pageMetrics();
    const QSize page = pm.page.width() > 0 ? pm.page : QSize(210, 297);
    auto pageHigh = [page](int wide) { return int(double(wide) * page.height() / page.width()); };
    ShadowPanel = new QWidget(this);
    ShadowPanel->setGeometry(70, 125, 203, pageHigh(203));
    ShadowPanel->setAutoFillBackground(true);
    QPalette grey = ShadowPanel->palette();
    grey.setColor(QPalette::Window, Qt::gray);
    ShadowPanel->setPalette(grey);
    PreviewPanel = new TPrintPrevPanel(this);
    PreviewPanel->setGeometry(65, 120, 200, pageHigh(200));
    const int pageBottom = 125 + pageHigh(203);
    makeLabel(QStringLiteral("Right Side"), this, QRect(4, 200, 60, 16), true);
    makeLabel(QStringLiteral("Left Side"), this, QRect(277, 200, 60, 16), true);
    makeLabel(QStringLiteral("\u21E7"), this, QRect(85, pageBottom + 4, 40, 40), false, 35);
    makeLabel(QStringLiteral("\u21E7"), this, QRect(205, pageBottom + 4, 40, 40), false, 35);
    auto* output = makeLabel(QStringLiteral("Output Feed \nFrom Printer"), this, QRect(125, pageBottom + 10, 80, 32), true);
    output->setAlignment(Qt::AlignCenter);

    makeLabel(QStringLiteral("Printer Tray"), this, QRect(497, 14, 121, 16), true);
    Image1 = new QLabel(this);
    Image1->setGeometry(497, 33, 121, 72);
    makeLabel(QStringLiteral("Left Side"), this, QRect(497, 106, 60, 14), false, 10);
    auto* right = makeLabel(QStringLiteral("Right Side"), this, QRect(558, 106, 60, 14), false, 10);
    right->setAlignment(Qt::AlignRight);
    Label2 = makeLabel(QStringLiteral("\u2191"), this, QRect(478, 33, 18, 24), true, 18);
    Label1 = makeLabel(QStringLiteral("\u2191"), this, QRect(622, 33, 18, 24), true, 18);
    Label14 = makeLabel(QStringLiteral("\u2193"), this, QRect(478, 80, 18, 24), true, 18);
    Label13 = makeLabel(QStringLiteral("\u2193"), this, QRect(622, 80, 18, 24), true, 18);
    for (QLabel* arrow : {Label1, Label2, Label13, Label14})
        arrow->hide();

    // Under the tray picture and its side labels.
    rgFeedType = new QGroupBox(QStringLiteral("Input Feed Type"), this);
    rgFeedType->setGeometry(478, 124, 182, 106);
    feedButtons = new QButtonGroup(this);
    auto* feedLayout = new QVBoxLayout(rgFeedType);
    // The style's own margins and spacing leave less than a choice's height for each of
    // the four, and the layout would squeeze their round marks.
    feedLayout->setContentsMargins(8, 0, 8, 2);
    feedLayout->setSpacing(0);
    const char* feeds[] = {"Right Horizontal", "Right Vertical", "Left Horizontal", "Left Vertical"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QLatin1String(feeds[i]), rgFeedType);
        feedButtons->addButton(b, i);
        feedLayout->addWidget(b);
    }

    auto* sizePanel = new QGroupBox(QStringLiteral("Envelope Size"), this);
    sizePanel->setGeometry(340, 8, 134, 182);
    QFont sizeFont(QStringLiteral("Arial"));
    sizeFont.setPixelSize(11);
    sizeButtons = new QButtonGroup(this);
    QRadioButton** sizeSlots[] = {&rbSize10, &rbSize6, &rbSize9, &rbSize11, &rbSizeDL, &rbSizeC5, &rbSizeC6, &rbSizeC65};
    for (int entry = 0; entry < 8; ++entry) {
        auto* b = new QRadioButton(QLatin1String(envelope::SizeButtons[entry].caption), sizePanel);
        b->setObjectName(QLatin1String(envelope::SizeButtons[entry].name));
        b->setFont(sizeFont);
        *sizeSlots[entry] = b;
        sizeButtons->addButton(b, entry);
    }
    // From top to bottom, in the panel's order (not the table's).
    QRadioButton* const order[] = {rbSize11, rbSize10, rbSize9, rbSize6, rbSizeDL, rbSizeC5, rbSizeC6, rbSizeC65};
    for (int i = 0; i < 8; ++i)
        order[i]->setGeometry(6, 20 + i * 19, 124, 18);

    auto* addressPanel = new QGroupBox(this);
    addressPanel->setGeometry(340, 236, 320, 232);
    lblAdressee = new QLabel(QStringLiteral("Adressee :"), addressPanel);
    QFont georgia(QStringLiteral("Georgia"));
    georgia.setBold(true);
    georgia.setPixelSize(14);
    lblAdressee->setFont(georgia);
    lblAdressee->setGeometry(8, 6, 140, 22);
    dxButton5 = new QPushButton(QStringLiteral("Paste From &Clipboard"), addressPanel);
    dxButton5->setGeometry(160, 4, 152, 24);
    const char* initial[] = {"The Name of the Addressee / Return Address", "The Street or Box Address",
                             "The City Name", "The City Code", "The Country Name"};
    QLineEdit** boxSlots[] = {&edtName, &edtStreet, &edtCityState, &edtCode, &edtCountry};
    for (int i = 0; i < 5; ++i) {
        auto* box = new QLineEdit(QLatin1String(initial[i]), addressPanel);
        box->setFrame(false);
        box->setGeometry(8, 34 + i * 26, 304, 22);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, Qt::white);
        box->setPalette(pal);
        box->installEventFilter(this);
        *boxSlots[i] = box;
    }
    QFont boxFont(QStringLiteral("Arial"));
    boxFont.setPixelSize(13);
    boxFont.setBold(true);
    for (QLineEdit* box : addressBoxes())
        box->setFont(boxFont);
    chkBox = new QCheckBox(QStringLiteral("Print Return Address - { Top Left Corner }"), addressPanel);
    chkBox->setGeometry(8, 168, 304, 22);
    btnInsert = new QPushButton(QStringLiteral("\u00AB"), addressPanel);
    btnInsert->setToolTip(QStringLiteral("Insert your return address"));
    btnInsert->setGeometry(8, 196, 40, 24);
    btnAdd = new QPushButton(QStringLiteral("..."), addressPanel);
    btnAdd->setToolTip(QStringLiteral("View/Edit your return address"));
    btnAdd->setGeometry(52, 196, 40, 24);

    dxButton3 = new QPushButton(QStringLiteral("&Print"), this);
    dxButton1 = new QPushButton(QStringLiteral("  &Font"), this);
    dxButton4 = new QPushButton(QStringLiteral("&Address Book"), this);
    dxButton2 = new QPushButton(QStringLiteral("  &Exit"), this);
    int x = 340;
    for (QPushButton* b : {dxButton3, dxButton1, dxButton4, dxButton2}) {
        const int w = b == dxButton4 ? 104 : 68;
        b->setGeometry(x, 480, w, 30);
        x += w + 4;
    }

    Image1->setPixmap(QPixmap::fromImage(trayImage_));

    // The paste buffer: not shown, no word wrap, so only line breaks start lines.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->hide();

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        QPixmap icon(32, 32);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        drawEnvelopePicture(p, icon.rect());
        p.end();
        TrayIcon = new QSystemTrayIcon(QIcon(icon), this);
        TrayIcon->setToolTip(QStringLiteral("Envelope Printer"));
        TrayIcon->show();
    }
}

void TMainForm::wireHandlers()
{
    connect(dxButton2, &QPushButton::clicked, this, &TMainForm::dxButton2Click);
    connect(feedButtons, &QButtonGroup::idClicked, this, [this](int) { rgFeedTypeClick(); });
    connect(rbSize10, &QRadioButton::clicked, this, &TMainForm::rbSize10Click);
    connect(rbSize6, &QRadioButton::clicked, this, &TMainForm::rbSize6Click);
    connect(rbSize9, &QRadioButton::clicked, this, &TMainForm::rbSize9Click);
    connect(rbSize11, &QRadioButton::clicked, this, &TMainForm::rbSize11Click);
    connect(rbSizeDL, &QRadioButton::clicked, this, &TMainForm::rbSizeDLClick);
    connect(rbSizeC5, &QRadioButton::clicked, this, &TMainForm::rbSizeC5Click);
    connect(rbSizeC6, &QRadioButton::clicked, this, &TMainForm::rbSizeC6Click);
    connect(rbSizeC65, &QRadioButton::clicked, this, &TMainForm::rbSizeC65Click);
    connect(dxButton3, &QPushButton::clicked, this, &TMainForm::mmiPrintItClick);
    connect(dxButton1, &QPushButton::clicked, this, &TMainForm::dxButton1Click);
    connect(chkBox, &QCheckBox::clicked, this, &TMainForm::chkBoxClick);
    connect(btnAdd, &QPushButton::clicked, this, &TMainForm::btnAddClick);
    connect(btnInsert, &QPushButton::clicked, this, &TMainForm::btnInsertClick);
    connect(dxButton5, &QPushButton::clicked, this, &TMainForm::dxButton5Click);
    connect(dxButton4, &QPushButton::clicked, this, &TMainForm::dxButton4Click);
}

std::array<QLineEdit*, 5> TMainForm::addressBoxes() const
{
    return {edtName, edtStreet, edtCityState, edtCode, edtCountry};
}

std::array<QString, 5> TMainForm::addressLines() const
{
    std::array<QString, 5> lines;
    const auto boxes = addressBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        lines[i] = boxes[i]->text();
    return lines;
}

int TMainForm::feedIndex() const
{
    return feedButtons->checkedId();
}

void TMainForm::setFeedIndex(int index)
{
    if (QAbstractButton* b = feedButtons->button(index)) {
        b->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = feedButtons->checkedButton()) {
        feedButtons->setExclusive(false);
        checked->setChecked(false);
        feedButtons->setExclusive(true);
    }
}

int TMainForm::checkedSizeEntry() const
{
    return sizeButtons->checkedId();
}

QRadioButton* TMainForm::sizeButton(int entry) const
{
    return qobject_cast<QRadioButton*>(sizeButtons->button(entry));
}

PageMetrics TMainForm::pageMetrics() const
{
    platform::ApplicationPrinter& ap = platform::ApplicationPrinter::instance();
    PageMetrics m;
    if (ap.available()) {
        m.dpiX = ap.printer().logicalDpiX();
        m.dpiY = ap.printer().logicalDpiY();
        m.page = QSize(ap.pageWidth(), ap.pageHeight());
    } else {
        // Before the size and feed buttons exist (the preview's proportions) the
        // envelope is empty and the page A4.
        const int entry = sizeButtons ? checkedSizeEntry() : -1;
        const envelope::FeedType feed = feedButtons ? envelope::feedTypeFromIndex(feedIndex()) : envelope::FeedType::None;
        m.page = envelope::fallbackPage(feed, envelope::envelopeSizeInPixels(entry, m.dpiX, m.dpiY), m.dpiX);
    }
    return m;
}

// ---- life cycle -----------------------------------------------------------------------

void TMainForm::FormCreate()
{
    rbSizeC6->setChecked(true);
    rbSizeC6Click();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first showing stands for the first activation: a window system that never
    // activates the window must still not leave the stored settings unread, or the
    // close would write the creation state over them.
    if (!settingsRead_)
        FormActivate();
    activateWindow();
}

void TMainForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only the first activation reads the settings: the window is also activated
    // again after its own font and print dialogs, and re-reading then would undo the
    // choice just made. The return-address dialog reads them itself when it closes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !settingsRead_)
        FormActivate();
}

void TMainForm::FormActivate()
{
    settingsRead_ = true;
    LoadSettings();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closing_)
        return;
    closing_ = true;
    FormClose();
}

void TMainForm::FormClose()
{
    SaveSettings();
    QApplication::processEvents();
    platform::fadeOutWindow(this, FadeMilliseconds);
    QApplication::quit();
}

void TMainForm::dxButton2Click()
{
    close();
}

void TMainForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    platform::FillGradient(p, rect(), {QColor(226, 234, 250), QColor(180, 198, 232)});
    p.end();
    FormPaint();
}

void TMainForm::FormPaint()
{
    computeLayout();
}

// ---- settings -------------------------------------------------------------------------

void TMainForm::setBoxesFont(const QFont& font, std::optional<QColor> color, std::optional<int> pointSize)
{
    for (QLineEdit* box : addressBoxes()) {
        QFont f = box->font();
        f.setFamily(font.family());
        f.setBold(font.bold());
        f.setItalic(font.italic());
        f.setUnderline(font.underline());
        f.setStrikeOut(font.strikeOut());
        if (pointSize)
            f.setPointSize(*pointSize);
        box->setFont(f);
        if (color) {
            QPalette pal = box->palette();
            pal.setColor(QPalette::Text, *color);
            box->setPalette(pal);
        }
    }
}

void TMainForm::LoadSettings()
{
    const platform::IniFile ini(envelope::settingsFilePath());
    frmReturnAddress->setReturnAddress(envelope::readReturnAddress(ini));

    const envelope::PrinterSettings s = envelope::readPrinterSettings(ini);
    setFeedIndex(s.feedIndex);

    SizeCode = s.sizeCode;
    const int entry = envelope::entryForSizeCode(SizeCode);
    if (entry >= 0) {
        sizeButton(entry)->setChecked(true);
        sizeButtonClick(entry);
    }

    EnvelopeFont.setFamily(s.fontName);
    if (s.fontSize > 0)
        EnvelopeFont.setPointSize(s.fontSize);
    FontStyleCode = s.fontStyleCode;
    envelope::applyFontStyleCode(EnvelopeFont, FontStyleCode);
    setBoxesFont(EnvelopeFont, std::nullopt, std::nullopt);

    rgFeedTypeClick();
}

void TMainForm::SaveSettings()
{
    platform::IniFile ini(envelope::settingsFilePath());
    if (const auto code = envelope::fontStyleCodeOf(EnvelopeFont))
        FontStyleCode = *code;
    envelope::PrinterSettings s;
    s.feedIndex = feedIndex();
    s.sizeCode = SizeCode;
    s.fontName = EnvelopeFont.family();
    // A font given in pixels (the design font, 13 pixels) counts in points at 96 dpi.
    s.fontSize = EnvelopeFont.pointSize() > 0 ? EnvelopeFont.pointSize()
                                               : qRound(EnvelopeFont.pixelSize() * 72.0 / 96.0);
    s.fontStyleCode = FontStyleCode;
    // Not reported: the program is ending and nothing of the user's work is at stake.
    (void)envelope::writePrinterSettings(ini, s);
}

// ---- layout ---------------------------------------------------------------------------

void TMainForm::rgFeedTypeClick()
{
    const envelope::FeedType feed = envelope::feedTypeFromIndex(feedIndex());
    const bool right = feed == envelope::FeedType::RightHorizontal || feed == envelope::FeedType::RightVertical;
    const bool left = feed == envelope::FeedType::LeftHorizontal || feed == envelope::FeedType::LeftVertical;
    Label1->setVisible(right);
    Label13->setVisible(right);
    Label2->setVisible(left);
    Label14->setVisible(left);
    UpdateLayout();
}

void TMainForm::sizeButtonClick(int entry)
{
    if (entry < 0 || entry >= int(envelope::SizeButtons.size()))
        return;
    SizeCode = std::uint8_t(envelope::SizeButtons[entry].sizeCode);
    UpdateLayout();
}

QSize TMainForm::EnvelopeSizeInPixels()
{
    const PageMetrics m = pageMetrics();
    return envelope::envelopeSizeInPixels(checkedSizeEntry(), m.dpiX, m.dpiY);
}

PixelRect TMainForm::ComputeEnvelopeRect()
{
    FeedType = envelope::feedTypeFromIndex(feedIndex());
    return envelope::computeEnvelopeRect(FeedType, EnvelopeSize, pageMetrics().page.width());
}

QSize TMainForm::AddressBlockSize()
{
    platform::ApplicationPrinter& ap = platform::ApplicationPrinter::instance();
    const QFontMetrics fm = ap.available() ? QFontMetrics(EnvelopeFont, &ap.printer())
                                           : QFontMetrics(EnvelopeFont, &measureDevice_);
    std::array<QSize, 5> extents;
    const auto lines = addressLines();
    for (size_t i = 0; i < lines.size(); ++i)
        extents[i] = QSize(fm.horizontalAdvance(lines[i]), fm.height());
    return envelope::addressBlockSize(extents);
}

PixelRect TMainForm::ComputeAddressRect()
{
    return envelope::computeAddressRect(FeedType, chkBox->isChecked(), AddressBlockSize(), EnvelopeSize,
                                        EnvelopeRect);
}

void TMainForm::computeLayout()
{
    EnvelopeSize = EnvelopeSizeInPixels();
    EnvelopeRect = ComputeEnvelopeRect();
    AddressRect = ComputeAddressRect();
    const envelope::PreviewShapes shapes = envelope::previewShapes(FeedType, EnvelopeRect, AddressRect);
    // A paint of the window recomputes the layout; only a change repaints the preview,
    // so painting cannot feed itself.
    const envelope::PreviewShapes& old = PreviewPanel->shapes();
    if (old.envelope != shapes.envelope || old.stamp != shapes.stamp || old.addressOutlines != shapes.addressOutlines)
        DrawPreview();
}

void TMainForm::UpdateLayout()
{
    EnvelopeSize = EnvelopeSizeInPixels();
    EnvelopeRect = ComputeEnvelopeRect();
    AddressRect = ComputeAddressRect();
    DrawPreview();
}

void TMainForm::DrawPreview()
{
    trayImage_.fill(Qt::white);
    {
        QPainter p(&trayImage_);
        p.setPen(Qt::black);
        const envelope::TrayPicture t = envelope::trayPicture(FeedType);
        drawRectangle(p, {t.corner1.x(), t.corner1.y(), t.corner2.x(), t.corner2.y()});
        p.drawPolyline(QPolygon{t.flapFrom, t.flapVia, t.flapTo});
    }
    Image1->setPixmap(QPixmap::fromImage(trayImage_));
    PreviewPanel->setScene(pageMetrics().page, envelope::previewShapes(FeedType, EnvelopeRect, AddressRect));
}

// ---- address boxes --------------------------------------------------------------------

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    using Handler = void (TMainForm::*)();
    const struct { QLineEdit* box; Handler enter, exit; } handlers[] = {
        {edtName, &TMainForm::edtNameEnter, &TMainForm::edtNameExit},
        {edtStreet, &TMainForm::edtStreetEnter, &TMainForm::edtStreetExit},
        {edtCityState, &TMainForm::edtCityStateEnter, &TMainForm::edtCityStateExit},
        {edtCode, &TMainForm::edtCodeEnter, &TMainForm::edtCodeExit},
        {edtCountry, &TMainForm::edtCountryEnter, &TMainForm::edtCountryExit},
    };
    // A box is entered or left when the focus moves between controls; the window
    // losing or regaining activation (a dialog, another program) or a box's own
    // context menu does not enter or leave it.
    const bool focusMove = (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
                           && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
                           && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    if (focusMove) {
        for (const auto& h : handlers) {
            if (h.box == watched) {
                (this->*(event->type() == QEvent::FocusIn ? h.enter : h.exit))();
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::addressBoxEnter(QLineEdit* box)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, Qt::yellow);
    box->setPalette(pal);
}

void TMainForm::addressBoxExit(QLineEdit* box)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, Qt::white);
    box->setPalette(pal);
    UpdateLayout();
}

void TMainForm::chkBoxClick()
{
    QPalette pal = lblAdressee->palette();
    if (chkBox->isChecked()) {
        lblAdressee->setText(QStringLiteral("Return Address:"));
        pal.setColor(QPalette::WindowText, Qt::red);
    } else {
        lblAdressee->setText(QStringLiteral("Addressee:"));
        pal.setColor(QPalette::WindowText, Qt::black);
        setBoxesFont(EnvelopeFont, EnvelopeColor, 10);
    }
    lblAdressee->setPalette(pal);
    UpdateLayout();
    edtName->setFocus();
}

void TMainForm::InsertReturnAddress()
{
    const envelope::AddressLines lines = frmReturnAddress->returnAddress();
    const auto boxes = addressBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(lines[i]);
}

void TMainForm::btnInsertClick()
{
    InsertReturnAddress();
    UpdateLayout();
}

void TMainForm::btnAddClick()
{
    frmReturnAddress->exec();
    // Reload from the file, so Close discards what was typed; this also brings back
    // the stored feed, size and font.
    LoadSettings();
}

void TMainForm::dxButton5Click()
{
    Memo1->clear();
    Memo1->paste();
    // The memo's lines, split at CR LF, LF or CR alike (as addressLinesFromText does).
    QStringList memoLines;
    for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next())
        memoLines.append(b.text());
    const auto lines = envelope::addressLinesFromText(memoLines.join(QLatin1Char('\n')));
    const auto boxes = addressBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(lines[i]);
    UpdateLayout();
}

void TMainForm::dxButton4Click()
{
    const QString folder = platform::ProgramFolder::path();
    const QString program = platform::resolveProgram(folder, QStringLiteral("Contavo.exe"));
    // Only the address book beside this program; a same-named program elsewhere on
    // the search path is not ours to start.
    if (program.isEmpty() || QFileInfo(program).absolutePath() != QFileInfo(folder).absoluteFilePath())
        return;
    platform::Launcher::instance().startDetached(program, {});
}

void TMainForm::dxButton1Click()
{
    // The dialog's font is the envelope font, colour included.
    FontDialog->setChosenFont(EnvelopeFont, EnvelopeColor);
    if (ExecuteFontDialog()) {
        EnvelopeFont = FontDialog->chosenFont();
        const QColor colour = FontDialog->chosenColor();
        EnvelopeColor = colour.isValid() ? colour : EnvelopeColor;
        setBoxesFont(EnvelopeFont, EnvelopeColor, std::nullopt);
    }
    UpdateLayout();
}

// ---- printing -------------------------------------------------------------------------

platform::Status TMainForm::SetPrinterCopies(int copies)
{
    QPrinter& printer = platform::ApplicationPrinter::instance().printer();
    if (!printer.isValid())
        return platform::Status::failure(QStringLiteral("Could not set printer copies."));
    printer.setCopyCount(std::max(1, copies));
    return platform::Status::success();
}

QFont TMainForm::SelectRotatedFont() const
{
    QFont rotated = EnvelopeFont;
    rotated.setWeight(EnvelopeFont.bold() ? QFont::Black : QFont::Normal);
    rotated.setStrikeOut(false);
    // TrueType only, proof quality.
    rotated.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
    return rotated;
}

void TMainForm::mmiPrintItClick()
{
    platform::ApplicationPrinter& ap = platform::ApplicationPrinter::instance();
    if (!ap.available()) {
        platform::showError(NoPrinterText);
        return;
    }
    const std::optional<int> copies = PrintDialog(ap.printer());
    if (!copies)
        return;
    ap.setTitle(QStringLiteral("Envelope Printer"));
    if (platform::Status s = SetPrinterCopies(*copies); !s) {
        platform::showError(s.error());
        return;
    }
    // The dialog may have chosen another printer: lay out for the one that prints.
    UpdateLayout();
    const PageMetrics metrics = pageMetrics();
    if (platform::Status s = ap.beginDoc(); !s) {
        platform::showError(s.error());
        return;
    }
    // Where the printer cannot make copies itself, the job repeats the page.
    const int pages = ap.printer().supportsMultipleCopies() ? 1 : std::max(1, *copies);
    platform::Status status;
    for (int page = 0; page < pages && status; ++page) {
        if (page > 0)
            status = ap.newPage();
        if (status)
            printEnvelope(ap.canvas(), metrics);
    }
    const platform::Status ended = ap.endDoc();
    if (!status)
        platform::showError(status.error());
    else if (!ended)
        platform::showError(ended.error());
}

void TMainForm::printEnvelope(QPainter& canvas, const PageMetrics& metrics)
{
    canvas.setFont(EnvelopeFont);
    canvas.setPen(EnvelopeColor);
    const int lineHeight = canvas.fontMetrics().height();
    const envelope::PrintedLines placed = envelope::printedLineOrigins(
        FeedType, chkBox->isChecked(), EnvelopeRect, AddressRect, lineHeight, metrics.dpiX, metrics.dpiY);
    const auto lines = addressLines();
    if (placed.rotated) {
        canvas.save();
        canvas.setFont(SelectRotatedFont());
        const int ascent = canvas.fontMetrics().ascent();
        for (size_t k = 0; k < lines.size(); ++k) {
            canvas.save();
            canvas.translate(placed.origins[k]);
            canvas.rotate(-90); // a quarter turn counter-clockwise: the text runs upward
            canvas.drawText(0, ascent, lines[k]);
            canvas.restore();
        }
        canvas.restore();
        return;
    }
    const int ascent = canvas.fontMetrics().ascent();
    for (size_t k = 0; k < lines.size(); ++k)
        canvas.drawText(placed.origins[k].x(), placed.origins[k].y() + ascent, lines[k]);
}

} // namespace envelope
