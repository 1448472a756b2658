#pragma once
// TDLLForm: the character map. A grid of the 256 codes of one font, a large
// preview with the Alt code, and a line box that collects characters; the chosen
// character or the line goes to the clipboard as plain text. Control codes are
// never handed over.
#include <QDialog>
#include <QFont>

class QAction;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class StringGrid;
}

class TDLLForm : public QDialog {
public:
    explicit TDLLForm(QWidget* owner = nullptr);

    static constexpr int kCols = 20;
    static constexpr int kRows = 13;

    QFontComboBox* FontComboBox1 = nullptr;
    platform::StringGrid* StringGrid1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnInsertLine = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* RbButton1 = nullptr; // "  Close"
    QAction* EditCopy1 = nullptr;

    // The font holder: the face picked in the font box, 12 points, navy.
    QFont FontDialog1;
    QColor FontDialog1Color = QColor(0, 0, 128);

    int CurrentCol = 5;
    int CurrentRow = 3;

    // The grid's font, which the character-map command applies to the document.
    QFont gridFont() const;
    bool isSymbolFace() const { return symbolFace_; }

    void FormShow();
    void FontComboBox1Change();
    void FillCharacterGrid();
    void StringGrid1SelectCell(int col, int row);
    void dxButton2Click();     // "  Insert"
    void btnAddClick();
    void btnInsertLineClick();
    void dxButton1Click();     // "  Close"

    // The text of a code in a face: symbol faces keep the 8-bit code, the others
    // read it as Windows-1252.
    static QString characterFor(int code, bool symbolFace);
    // "0" and the code in decimal: 65 gives "065", 0 gives "00".
    static QString altCode(int code);
    // Control codes (C0, DEL, C1) that no insert hands over.
    static bool isControl(QChar c);
    static QString withoutControls(const QString& text);

    // Whether `face` is a symbol-charset font (set by the caller from the frame's list).
    std::function<bool(const QString&)> isSymbolFont;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void drawPreview(const QString& text);

    bool symbolFace_ = false;
};
