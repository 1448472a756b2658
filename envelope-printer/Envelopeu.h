#pragma once
// Posterra's main window: envelope size and feed, the five address lines, the
// return address, the scaled page preview and printing. The layout arithmetic lives
// in EnvelopeGeometry; this form measures the text on the printer, keeps the layout
// fields and draws or prints them.

#include "EnvelopeGeometry.h"
#include "EnvelopeSettings.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSystemTrayIcon;
namespace platform {
class FontDialog;
}

namespace envelope {

class TfrmReturnAddress;

// The white page of the preview. It draws the envelope, stamp and address outlines in
// printer pixels, scaled equally on both axes to fit the panel.
class TPrintPrevPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPrintPrevPanel(QWidget* parent = nullptr);
    void setScene(QSize page, const envelope::PreviewShapes& shapes);
    const envelope::PreviewShapes& shapes() const { return shapes_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSize page_;
    envelope::PreviewShapes shapes_;
};

// Resolution and page of the printer the layout is computed for.
struct PageMetrics {
    int dpiX = 600;
    int dpiY = 600;
    QSize page;
};

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Layout fields, in printer pixels.
    QSize EnvelopeSize;
    envelope::PixelRect EnvelopeRect;
    envelope::PixelRect AddressRect;
    envelope::FeedType FeedType = envelope::FeedType::None;
    std::uint8_t SizeCode = 2;
    std::uint8_t FontStyleCode = 1;

    // The envelope font: the font dialog's font, which the printer canvas uses.
    QFont EnvelopeFont;
    QColor EnvelopeColor = Qt::black;

    TPrintPrevPanel* PreviewPanel = nullptr;
    QWidget* ShadowPanel = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QGroupBox* rgFeedType = nullptr;
    QButtonGroup* feedButtons = nullptr;
    QButtonGroup* sizeButtons = nullptr;
    QRadioButton* rbSize11 = nullptr;
    QRadioButton* rbSize10 = nullptr;
    QRadioButton* rbSize9 = nullptr;
    QRadioButton* rbSize6 = nullptr;
    QRadioButton* rbSizeDL = nullptr;
    QRadioButton* rbSizeC5 = nullptr;
    QRadioButton* rbSizeC6 = nullptr;
    QRadioButton* rbSizeC65 = nullptr;
    QLabel* lblAdressee = nullptr;
    QPushButton* dxButton5 = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtStreet = nullptr;
    QLineEdit* edtCityState = nullptr;
    QLineEdit* edtCode = nullptr;
    QLineEdit* edtCountry = nullptr;
    QCheckBox* chkBox = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* dxButton3 = nullptr;
    QPushButton* dxButton1 = nullptr;
    QPushButton* dxButton4 = nullptr;
    QPushButton* dxButton2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // the hidden paste buffer
    QSystemTrayIcon* TrayIcon = nullptr;
    TfrmReturnAddress* frmReturnAddress = nullptr;
    platform::FontDialog* FontDialog = nullptr;

    // The print dialog: the number of copies, or nothing when cancelled.
    std::function<std::optional<int>(QPrinter&)> PrintDialog;
    // Shows FontDialog modally: true for OK. Tests answer in its place.
    std::function<bool()> ExecuteFontDialog;
    int FadeMilliseconds = 600;

    int feedIndex() const; // -1 when nothing is chosen
    void setFeedIndex(int index);
    int checkedSizeEntry() const; // table entry of the checked size button, -1 for none
    QRadioButton* sizeButton(int entry) const;
    std::array<QLineEdit*, 5> addressBoxes() const;
    std::array<QString, 5> addressLines() const;
    PageMetrics pageMetrics() const;

    void LoadSettings();
    void SaveSettings();
    void UpdateLayout();
    QSize EnvelopeSizeInPixels();
    envelope::PixelRect ComputeEnvelopeRect();
    QSize AddressBlockSize();
    envelope::PixelRect ComputeAddressRect();
    void DrawPreview();
    platform::Status SetPrinterCopies(int copies);
    QFont SelectRotatedFont() const;
    void InsertReturnAddress();

    void FormCreate();
    void FormActivate();
    void FormPaint();
    void FormClose();
    void dxButton2Click();
    void rgFeedTypeClick();
    void sizeButtonClick(int entry); // the size buttons' shared work, by table entry
    void rbSize10Click() { sizeButtonClick(0); }
    void rbSize6Click() { sizeButtonClick(1); }
    void rbSize9Click() { sizeButtonClick(2); }
    void rbSize11Click() { sizeButtonClick(3); }
    void rbSizeDLClick() { sizeButtonClick(4); }
    void rbSizeC5Click() { sizeButtonClick(5); }
    void rbSizeC6Click() { sizeButtonClick(6); }
    void rbSizeC65Click() { sizeButtonClick(7); }
    void addressBoxEnter(QLineEdit* box); // the address boxes' shared work
    void addressBoxExit(QLineEdit* box);
    void edtNameEnter() { addressBoxEnter(edtName); }
    void edtStreetEnter() { addressBoxEnter(edtStreet); }
    void edtCityStateEnter() { addressBoxEnter(edtCityState); }
    void edtCodeEnter() { addressBoxEnter(edtCode); }
    void edtCountryEnter() { addressBoxEnter(edtCountry); }
    void edtNameExit() { addressBoxExit(edtName); }
    void edtStreetExit() { addressBoxExit(edtStreet); }
    void edtCityStateExit() { addressBoxExit(edtCityState); }
    void edtCodeExit() { addressBoxExit(edtCode); }
    void edtCountryExit() { addressBoxExit(edtCountry); }
    void mmiPrintItClick();
    void dxButton1Click();
    void chkBoxClick();
    void btnAddClick();
    void btnInsertClick();
    void dxButton5Click();
    void dxButton4Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void changeEvent(QEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void wireHandlers();
    void setBoxesFont(const QFont& font, std::optional<QColor> color, std::optional<int> pointSize);
    void computeLayout();
    void printEnvelope(QPainter& canvas, const PageMetrics& metrics);

    QImage measureDevice_; // stands in for the printer when none is installed
    QImage trayImage_;
    bool settingsRead_ = false;
    bool closing_ = false;
};

} // namespace envelope
