#pragma once
// TfrmEBuilder: the equation builder. A formula is composed in a small rich-text box
// from the symbol palette and handed over as rich text or as a picture. The two
// insert flags are set only when the clipboard really holds the formula.
#include "EquationPalette.h"

#include <QDialog>
#include <QFont>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
namespace platform {
class RichEdit;
class SpinEdit;
}

// Size in pixels of the picture of a formula whose display lines are `lines`,
// measured in the box's base font: as wide as the widest line followed by "WW",
// one line higher than the text.
QSize equationPictureSize(const QFont& base, const QStringList& lines);

class TfrmEBuilder : public QDialog {
public:
    explicit TfrmEBuilder(QWidget* owner = nullptr);

    bool InsertAsTextRequested = false;
    bool InsertAsImageRequested = false;

    platform::RichEdit* EQBuilder = nullptr;
    platform::SpinEdit* RxSpinEdit1 = nullptr;
    QCheckBox* chk1 = nullptr; // superscript
    QCheckBox* chk2 = nullptr; // subscript
    QCheckBox* chk3 = nullptr; // underline
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QToolButton* RbButton86 = nullptr;
    QToolButton* RbButton87 = nullptr;
    QToolButton* RbButton156 = nullptr; // Tab
    QToolButton* RbButton157 = nullptr; // Space
    QToolButton* btnUnderline = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnPaste = nullptr;
    QPushButton* btnPlainText = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* btnInsertImage = nullptr;
    QPushButton* btnInsertText = nullptr;
    QPushButton* btnClose = nullptr;

    QToolButton* paletteButton(int number) const;

    void InsertSymbol(const PaletteButton& button);
    void insertThroughClipboard(const QString& text);
    void RbButton86Click();
    void RbButton87Click();
    void btnUnderlineClick();
    void applySizeBox();
    void btnPlainTextClick();
    void EQBuilderSelectionChange();
    void btnCopyClick();
    void btnPasteClick();
    void btnClearClick();
    void SpeedButton1Click();
    void btnInsertTextClick();
    void btnInsertImageClick();
    void FormShow();

    // The display lines the picture measures (a last empty line not counted).
    QStringList displayLines() const;
    QFont baseFont() const;

    static const QString& helpText();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void focusBox();
    void setScript(int script);

    QList<QToolButton*> palette_;
    int lastSelectionLength_ = 0;
};
