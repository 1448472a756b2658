#pragma once
// The table editor: a string grid whose texts, sizes, header row and column, cell
// colours, alignments and two fonts the user sets, handed to the document as a
// picture. One instance lives for the whole run, so the table persists between
// showings.
//
// For the document window's table command: show it modally (exec()); when
// InsertRequested is then set, the clipboard holds the table ("Bitmap": an image of
// the visible cells; "Metafile": EMF bytes of the whole table, "image/x-emf", with
// the same picture as an image); paste once and clear the flag. "Close" clears the
// flag; the close box leaves it; a failed picture leaves it clear and the clipboard
// untouched.

#include "TableStyles.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class FontDialog;
class SpinEdit;
class StringGrid;
} // namespace platform

class TDllForms : public QDialog {
    Q_OBJECT
public:
    explicit TDllForms(QWidget* parent = nullptr);
    ~TDllForms() override;

    // Set by "Bitmap" and "Metafile" after their picture reached the clipboard,
    // cleared by "Close"; the document window clears it after acting on it.
    bool InsertRequested = false;

    // The screen's horizontal resolution, for the width status and the metafile's frame.
    double PixelsPerInch = 96;
    // Shows a font dialog; true on OK. Tests replace it.
    std::function<bool(platform::FontDialog&)> ExecuteFontDialog;

    QLineEdit* Edit1 = nullptr;
    QToolButton* btnClearTabel = nullptr;
    platform::StringGrid* StringGrid1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QCheckBox* chkAutoHeight = nullptr;
    QLabel* Label3 = nullptr;
    QToolButton* dxToolButton1 = nullptr;
    QToolButton* dxToolButton2 = nullptr;
    platform::SpinEdit* SetColWidth = nullptr;
    platform::SpinEdit* SetRowHeight = nullptr;
    platform::SpinEdit* ColCount = nullptr;
    platform::SpinEdit* RowCount = nullptr;
    QCheckBox* chkColH = nullptr;
    QCheckBox* chkRowH = nullptr;
    QPushButton* RbButton1 = nullptr; // cell colour
    QPushButton* dxButton5 = nullptr; // column colour
    QPushButton* dxButton6 = nullptr; // row colour
    QToolButton* btnAlignLeft = nullptr;
    QToolButton* btnAlignCenter = nullptr;
    QToolButton* btnAlignRight = nullptr;
    QPushButton* RbButton3 = nullptr; // body font
    QPushButton* RbButton4 = nullptr; // header font
    QPushButton* RbButton5 = nullptr; // header colour
    QPushButton* btnImport = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnInsert = nullptr; // "Bitmap"
    QPushButton* btnEmf = nullptr;    // "Metafile"
    QPushButton* RbButton6 = nullptr; // "Save As"
    QPushButton* RbButton7 = nullptr; // "Close"
    platform::FontDialog* FontDialog1 = nullptr; // body font
    platform::FontDialog* FontDialog2 = nullptr; // header font

    TableStyles Styles;

    // Handlers, named as the design names them.
    void StringGrid1DrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void StringGrid1SelectCell(int col, int row);
    void StringGrid1GetEditText(int col, int row);
    void Edit1KeyDown();
    void StringGrid1Click();
    void FitRowHeights();
    void SetColWidthTopClick();
    void SetColWidthBottomClick();
    void SetColWidthKeyDown();
    void SetRowHeightTopClick();
    void SetRowHeightBottomClick();
    void SetRowHeightKeyDown();
    void dxToolButton1Click();
    void dxToolButton2Click();
    void chkAutoHeightClick();
    void ColCountChange(int value);
    void RowCountChange(int value);
    void ColCountTopClick();
    void ColCountBottomClick();
    void RowCountTopClick();
    void RowCountBottomClick();
    void chkColHClick();
    void chkRowHClick();
    void RbButton1Click();
    void dxButton6Click();
    void dxButton5Click();
    void dxButton3Click();
    void btnAlignLeftClick();
    void btnAlignCenterClick();
    void btnAlignRightClick();
    void dxButton4Click();
    void FontDialog1Apply();
    void dxButton1Click();
    void FontDialog2Apply();
    void btnClearTabelClick();
    void btnImportClick();
    void btnExportClick();
    void btnInsertClick();
    void btnEmfClick();
    void dxButton7Click();
    void SpeedButton1Click();
    void dxButton2Click();

    // The visible cells as the window shows them, with the left and top border lines.
    QImage VisibleAreaBitmap();
    GridShape shape() const;
    static QStringList helpLines();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void connectHandlers();
    void focusGrid();
    void setCurrentColWidth(int width);
    void setCurrentRowHeight(int height);
    int measuredHeight(int col, int row) const;
    void applyBodyFont();
    void applyHeaderFont();
    void colourLine(bool column);
    // "Show Column Header" (row true) or "Show Row Header" clicked.
    void headerClicked(QCheckBox* box, bool row);

    CellFontRef gridFont_;
    CellFontRef bodyDialogFont_;
    CellFontRef headerDialogFont_;
};
