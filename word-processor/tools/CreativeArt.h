#pragma once
// The character art window: a few lines of text turned into a coloured picture in
// one of three styles, previewed live and handed to the document as an enhanced
// metafile. One instance lives for the whole run, so text and settings persist.
//
// For the document window's art command: show it modally (exec()); when the frame's
// ArtInsertRequested is then set, the clipboard holds the picture (EMF bytes under
// "image/x-emf" with the same picture as an image); paste once and clear the flag.
// "Close" clears the flag. A picture whose drawing failed is shown but never put on
// the clipboard.

#include "ArtRender.h"

#include <QDialog>

class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTextEdit;
class QToolButton;

namespace platform {
class SpinEdit;
}

class TfrmCreativeArt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCreativeArt(QWidget* parent = nullptr);
    ~TfrmCreativeArt() override;

    // The frame's ArtInsertRequested, which this window writes; a flag of its own
    // until the frame hands its field over.
    bool* ArtInsertRequested = nullptr;
    // The screen the picture frame is measured on.
    art::ScreenMetrics Screen;

    QWidget* RbPanel1 = nullptr;
    QFontComboBox* FontComboBox1 = nullptr;
    platform::SpinEdit* RxSpinEdit1 = nullptr; // font size
    QToolButton* btnBold = nullptr;
    QToolButton* btnItalic = nullptr;
    QTextEdit* memo1 = nullptr;
    QRadioButton* rdbGrayString = nullptr;
    QRadioButton* rdbStrokeFill = nullptr;
    QRadioButton* rdbEmbossed = nullptr;
    platform::SpinEdit* RxSpinEdit2 = nullptr; // pen width
    QComboBox* ComboBox2 = nullptr;            // pen style
    QLabel* Panel2 = nullptr;                  // pen / font colour
    QPushButton* RbButton4 = nullptr;
    QComboBox* ComboBox1 = nullptr; // fill style
    QLabel* Panel1 = nullptr;       // fill / shade colour
    QPushButton* RbButton3 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* RbButton2 = nullptr; // "Insert"
    QPushButton* RbButton1 = nullptr; // "Close"

    // The last picture drawn.
    const art::ArtPicture& picture() const { return picture_; }
    art::ArtSettings settings() const;
    QColor penColor() const;
    QColor fillColor() const;

    void btnApplyClick();
    void FontComboBox1Change();
    void RxSpinEdit1Change();
    void btnBoldClick();
    void btnItalicClick();
    void RbButton4Click();
    void RbButton3Click();
    void btnCopyClick();
    void RbButton2Click();
    void RbButton1Click();
    // The wheel over the window: true when it moved (or held) the preview.
    bool FormMouseWheel(int steps);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void connectHandlers();
    void setSwatch(QLabel* swatch, const QColor& color);
    void setTextFont(const QFont& font);
    void focusText();

    bool FirstShow = true;
    bool ownFlag_ = false;
    int wheelRest_ = 0;
    art::ArtPicture picture_;
    bool pictureComplete_ = false;
};
