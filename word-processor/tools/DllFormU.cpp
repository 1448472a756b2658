#include "DllFormU.h"

#include "BmpWriter.h"
#include "ClipboardPicture.h"
#include "FormParts.h"
#include "Dialogs.h"
#include "FontDialog.h"
#include "JpegWriter.h"
#include "SpinEdit.h"
#include "StringGrid.h"
#include "TableFiles.h"
#include "AtomicSave.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor HeaderColour(255, 234, 179);
const QColor Silver(0xC0, 0xC0, 0xC0);
constexpr int StartCount = 5;
constexpr int PlainRowHeight = platform::GridTable::DefaultRowHeight;
constexpr int MinWidth = 10, MaxWidth = 600;
constexpr int MinHeight = 10, MaxHeight = 1000;

QToolButton* toolButton(const QString& caption, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

platform::SpinEdit* spinEdit(int low, int high, int step, int value, const QString& hint, QWidget* parent)
{
    auto* box = new platform::SpinEdit(parent);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setValue(value);
    box->setToolTip(hint);
    return box;
}

} // namespace

TDllForms::TDllForms(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint),
      Styles(nullptr)
{
    buildWindow();
    PixelsPerInch = logicalDpiX();
    ExecuteFontDialog = [](platform::FontDialog& dialog) {
        return platform::Dialogs::instance().execDialog(dialog) == QDialog::Accepted;
    };
    // Both fonts are the grid's own until a font dialog gives another.
    gridFont_ = std::make_shared<CellFont>(CellFont{StringGrid1->font(), Qt::black});
    bodyDialogFont_ = std::make_shared<CellFont>();
    headerDialogFont_ = std::make_shared<CellFont>();
    Styles = TableStyles(gridFont_);
    Styles.InitCellStyles(shape());
    connectHandlers();
}

TDllForms::~TDllForms() = default;

void TDllForms::buildWindow()
{
    setWindowTitle(QStringLiteral("Scrivora StringGrid Table"));
    resize(740, 594);
    setSizeGripEnabled(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
    setPalette(ground);
    setAutoFillBackground(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Insert Text:"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setFont(QFont(QStringLiteral("Arial")));
    top->addWidget(Edit1, 1);
    btnClearTabel = toolButton(QStringLiteral("Clear"), QStringLiteral("Clear Table"), this);
    top->addWidget(btnClearTabel);

    StringGrid1 = new platform::StringGrid(this);
    StringGrid1->setFont(QFont(QStringLiteral("Arial"), 8));
    StringGrid1->setFixedColor(HeaderColour);
    StringGrid1->setColor(Qt::white);
    StringGrid1->setTable(platform::GridTable(StartCount, StartCount, 1, 1));

    SpeedButton1 = toolButton(QStringLiteral("?"), QStringLiteral("Help..."), this);
    chkAutoHeight = new QCheckBox(QStringLiteral("Auto Cell Height"), this);
    chkAutoHeight->setChecked(true);
    Label3 = new QLabel(this);
    Label3->setFont(QFont(QStringLiteral("Arial")));
    Label3->setAlignment(Qt::AlignCenter);
    QPalette blue = Label3->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label3->setPalette(blue);
    dxToolButton1 = toolButton(QStringLiteral("<"), QStringLiteral("Decrease Column Width"), this);
    dxToolButton2 = toolButton(QStringLiteral(">"), QStringLiteral("Increase Column Width"), this);
    SetColWidth = spinEdit(MinWidth, MaxWidth, 10, platform::GridTable::DefaultColWidth, QStringLiteral("Set Cell Width"), this);
    SetRowHeight = spinEdit(MinHeight, MaxHeight, 10, PlainRowHeight, QStringLiteral("Set Cell Height"), this);
    SetRowHeight->setEnabled(false);
    ColCount = spinEdit(1, table_files::MaxCount, 1, StartCount, QString(), this);
    RowCount = spinEdit(1, table_files::MaxCount, 1, StartCount, QString(), this);
    chkColH = new QCheckBox(QStringLiteral("Show Column Header"), this);
    chkColH->setChecked(true);
    chkRowH = new QCheckBox(QStringLiteral("Show Row Header"), this);
    chkRowH->setChecked(true);
    RbButton1 = plainButton(QStringLiteral("Cell"), this);
    dxButton5 = plainButton(QStringLiteral("Column"), this);
    dxButton6 = plainButton(QStringLiteral("Row"), this);
    btnAlignLeft = toolButton(QStringLiteral("L"), QStringLiteral("Align Left"), this);
    btnAlignCenter = toolButton(QStringLiteral("C"), QStringLiteral("Align Center"), this);
    btnAlignRight = toolButton(QStringLiteral("R"), QStringLiteral("Align Right"), this);
    RbButton3 = plainButton(QStringLiteral(" Table"), this);
    RbButton4 = plainButton(QStringLiteral("Header"), this);
    RbButton5 = plainButton(QStringLiteral("Header"), this);
    btnImport = plainButton(QStringLiteral("Import"), this);
    btnExport = plainButton(QStringLiteral("Export"), this);
    btnInsert = plainButton(QStringLiteral("Bitmap"), this);
    btnEmf = plainButton(QStringLiteral("Metafile"), this);
    RbButton6 = plainButton(QStringLiteral("Save As"), this);
    RbButton7 = plainButton(QStringLiteral("Close"), this);

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(SpeedButton1);
    sizes->addWidget(chkAutoHeight);
    sizes->addWidget(Label3, 1);
    sizes->addWidget(dxToolButton1);
    sizes->addWidget(dxToolButton2);
    sizes->addWidget(new QLabel(QStringLiteral("Width:"), this));
    sizes->addWidget(SetColWidth);
    sizes->addWidget(new QLabel(QStringLiteral("Height:"), this));
    sizes->addWidget(SetRowHeight);

    auto* shape = new QHBoxLayout;
    shape->addWidget(new QLabel(QStringLiteral("Columns"), this));
    shape->addWidget(ColCount);
    shape->addWidget(new QLabel(QStringLiteral("Rows"), this));
    shape->addWidget(RowCount);
    shape->addWidget(chkColH);
    shape->addWidget(chkRowH);
    shape->addStretch(1);
    shape->addWidget(new QLabel(QStringLiteral("Colour:"), this));
    shape->addWidget(RbButton1);
    shape->addWidget(dxButton5);
    shape->addWidget(dxButton6);
    shape->addWidget(btnAlignLeft);
    shape->addWidget(btnAlignCenter);
    shape->addWidget(btnAlignRight);

    auto* commands = new QHBoxLayout;
    commands->addWidget(new QLabel(QStringLiteral("Font:"), this));
    commands->addWidget(RbButton3);
    commands->addWidget(RbButton4);
    commands->addWidget(new QLabel(QStringLiteral("Colour:"), this));
    commands->addWidget(RbButton5);
    commands->addStretch(1);
    for (QPushButton* b : {btnImport, btnExport, btnInsert, btnEmf, RbButton6, RbButton7})
        commands->addWidget(b);

    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addLayout(sizes);
    bottomLayout->addLayout(shape);
    bottomLayout->addLayout(commands);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(StringGrid1, 1);
    layout->addWidget(bottom);

    FontDialog1 = new platform::FontDialog(this);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    FontDialog1->setApplyButtonVisible(true);
    FontDialog2 = new platform::FontDialog(this);
    FontDialog2->setObjectName(QStringLiteral("FontDialog2"));
    FontDialog2->setApplyButtonVisible(true);
}

void TDllForms::connectHandlers()
{
    StringGrid1->setCellPainter([this](QPainter& p, int col, int row, const QRect& rect, unsigned) {
        StringGrid1DrawCell(p, col, row, rect);
    });
    connect(StringGrid1, &platform::StringGrid::cellSelected, this, &TDllForms::StringGrid1SelectCell);
    connect(StringGrid1, &platform::StringGrid::editStarting, this, &TDllForms::StringGrid1GetEditText);
    connect(StringGrid1, &platform::StringGrid::clicked, this, &TDllForms::StringGrid1Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TDllForms::Edit1KeyDown);
    connect(SetColWidth, &platform::SpinEdit::upClicked, this, &TDllForms::SetColWidthTopClick);
    connect(SetColWidth, &platform::SpinEdit::downClicked, this, &TDllForms::SetColWidthBottomClick);
    connect(SetColWidth, &platform::SpinEdit::enterPressed, this, &TDllForms::SetColWidthKeyDown);
    connect(SetRowHeight, &platform::SpinEdit::upClicked, this, &TDllForms::SetRowHeightTopClick);
    connect(SetRowHeight, &platform::SpinEdit::downClicked, this, &TDllForms::SetRowHeightBottomClick);
    connect(SetRowHeight, &platform::SpinEdit::enterPressed, this, &TDllForms::SetRowHeightKeyDown);
    connect(dxToolButton1, &QToolButton::clicked, this, &TDllForms::dxToolButton1Click);
    connect(dxToolButton2, &QToolButton::clicked, this, &TDllForms::dxToolButton2Click);
    connect(chkAutoHeight, &QCheckBox::clicked, this, &TDllForms::chkAutoHeightClick);
    connect(ColCount, &QSpinBox::valueChanged, this, &TDllForms::ColCountChange);
    connect(RowCount, &QSpinBox::valueChanged, this, &TDllForms::RowCountChange);
    connect(ColCount, &platform::SpinEdit::upClicked, this, &TDllForms::ColCountTopClick);
    connect(ColCount, &platform::SpinEdit::downClicked, this, &TDllForms::ColCountBottomClick);
    connect(RowCount, &platform::SpinEdit::upClicked, this, &TDllForms::RowCountTopClick);
    connect(RowCount, &platform::SpinEdit::downClicked, this, &TDllForms::RowCountBottomClick);
    connect(chkColH, &QCheckBox::clicked, this, &TDllForms::chkColHClick);
    connect(chkRowH, &QCheckBox::clicked, this, &TDllForms::chkRowHClick);
    connect(RbButton1, &QPushButton::clicked, this, &TDllForms::RbButton1Click);
    connect(dxButton6, &QPushButton::clicked, this, &TDllForms::dxButton6Click);
    connect(dxButton5, &QPushButton::clicked, this, &TDllForms::dxButton5Click);
    connect(RbButton5, &QPushButton::clicked, this, &TDllForms::dxButton3Click);
    connect(btnAlignLeft, &QToolButton::clicked, this, &TDllForms::btnAlignLeftClick);
    connect(btnAlignCenter, &QToolButton::clicked, this, &TDllForms::btnAlignCenterClick);
    connect(btnAlignRight, &QToolButton::clicked, this, &TDllForms::btnAlignRightClick);
    connect(RbButton3, &QPushButton::clicked, this, &TDllForms::dxButton4Click);
    connect(FontDialog1, &platform::FontDialog::applied, this, &TDllForms::FontDialog1Apply);
    connect(RbButton4, &QPushButton::clicked, this, &TDllForms::dxButton1Click);
    connect(FontDialog2, &platform::FontDialog::applied, this, &TDllForms::FontDialog2Apply);
    connect(btnClearTabel, &QToolButton::clicked, this, &TDllForms::btnClearTabelClick);
    connect(btnImport, &QPushButton::clicked, this, &TDllForms::btnImportClick);
    connect(btnExport, &QPushButton::clicked, this, &TDllForms::btnExportClick);
    connect(btnInsert, &QPushButton::clicked, this, &TDllForms::btnInsertClick);
    connect(btnEmf, &QPushButton::clicked, this, &TDllForms::btnEmfClick);
    connect(RbButton6, &QPushButton::clicked, this, &TDllForms::dxButton7Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TDllForms::SpeedButton1Click);
    connect(RbButton7, &QPushButton::clicked, this, &TDllForms::dxButton2Click);
}

GridShape TDllForms::shape() const
{
    return GridShape{StringGrid1->colCount(), StringGrid1->rowCount(), StringGrid1->fixedRows() > 0,
                     StringGrid1->fixedCols() > 0,  StringGrid1->fixedColor(), StringGrid1->color()};
}

void TDllForms::focusGrid()
{
    if (StringGrid1->isEnabled())
        StringGrid1->setFocus();
}

void TDllForms::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    focusGrid();
}

// --- painting and text entry -----------------------------------------------------------

void TDllForms::StringGrid1DrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const int current = StringGrid1->col();
    if (SetColWidth->value() != StringGrid1->colWidth(current))
        SetColWidth->setValue(StringGrid1->colWidth(current));
    if (SetRowHeight->value() != StringGrid1->rowHeight(StringGrid1->row()))
        SetRowHeight->setValue(StringGrid1->rowHeight(StringGrid1->row()));
    const QString status = columnWidthStatus(StringGrid1->colWidth(current), PixelsPerInch);
    if (Label3->text() != status)
        Label3->setText(status);

    const TCellStyle* style = Styles.FindCellStyle(row, col);
    if (!style)
        return;
    painter.fillRect(rect, style->Color);
    painter.setFont(style->Font->font);
    painter.setPen(style->Font->color);
    const CellTextFormat format = chkColH->isChecked() && row == 0 ? CellTextFormat::HeaderCentred
        : chkRowH->isChecked() && col == 0                        ? CellTextFormat::HeaderLeft
                                                                  : bodyTextFormat(style->Alignment);
    drawCellText(painter, rect, StringGrid1->cell(col, row), format);
}

void TDllForms::StringGrid1SelectCell(int col, int row) { Edit1->setText(StringGrid1->cell(col, row)); }

void TDllForms::StringGrid1GetEditText(int col, int row)
{
    if (!Edit1->isEnabled() || !Edit1->isVisible())
        return;
    Edit1->setFocus();
    Edit1->setText(StringGrid1->cell(col, row));
}

void TDllForms::Edit1KeyDown()
{
    StringGrid1->setCell(StringGrid1->col(), StringGrid1->row(), Edit1->text());
    StringGrid1Click();
    focusGrid();
}

// --- the click step and row fitting ----------------------------------------------------

int TDllForms::measuredHeight(int col, int row) const
{
    const TCellStyle* style = Styles.FindCellStyle(row, col);
    const QFont font = style ? style->Font->font : StringGrid1->font();
    const QRect room(0, 0, StringGrid1->colWidth(col), 1 << 20);
    return QFontMetrics(font, StringGrid1)
        .boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, StringGrid1->cell(col, row))
        .height();
}

void TDllForms::StringGrid1Click()
{
    const int col = StringGrid1->col();
    const int row = StringGrid1->row();
    SetColWidth->setValue(StringGrid1->colWidth(col));
    SetRowHeight->setValue(StringGrid1->rowHeight(row));
    if (!chkAutoHeight->isChecked())
        return;
    if (col == 0 && row == 0) {
        // Only reachable with both headers hidden; this cell may end lower than 24.
        const bool empty = StringGrid1->cell(0, 0).isEmpty();
        StringGrid1->setRowHeight(0, empty ? PlainRowHeight : measuredHeight(0, 0));
    } else if (col > 0 && row > 0) {
        int height = PlainRowHeight;
        for (int c = 1; c < StringGrid1->colCount(); ++c)
            if (!StringGrid1->cell(c, row).isEmpty())
                height = std::max(height, measuredHeight(c, row));
        StringGrid1->setRowHeight(row, height);
    }
}

void TDllForms::FitRowHeights()
{
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        int height = PlainRowHeight;
        for (int c = 1; c < StringGrid1->colCount(); ++c)
            if (!StringGrid1->cell(c, r).isEmpty())
                height = std::max(height, measuredHeight(c, r));
        StringGrid1->setRowHeight(r, height);
    }
}

// --- sizes -----------------------------------------------------------------------------

void TDllForms::setCurrentColWidth(int width)
{
    StringGrid1->setColWidth(StringGrid1->col(), width);
    StringGrid1Click();
    focusGrid();
}

void TDllForms::setCurrentRowHeight(int height)
{
    StringGrid1->setRowHeight(StringGrid1->row(), height);
    StringGrid1Click();
    focusGrid();
}

void TDllForms::SetColWidthTopClick()
{
    setCurrentColWidth(std::min(StringGrid1->colWidth(StringGrid1->col()) + 10, MaxWidth));
}

void TDllForms::SetColWidthBottomClick()
{
    setCurrentColWidth(std::max(StringGrid1->colWidth(StringGrid1->col()) - 10, MinWidth));
}

void TDllForms::SetColWidthKeyDown() { setCurrentColWidth(SetColWidth->value()); }

void TDllForms::SetRowHeightTopClick()
{
    setCurrentRowHeight(std::min(StringGrid1->rowHeight(StringGrid1->row()) + 10, MaxHeight));
}

void TDllForms::SetRowHeightBottomClick()
{
    setCurrentRowHeight(std::max(StringGrid1->rowHeight(StringGrid1->row()) - 10, MinHeight));
}

void TDllForms::SetRowHeightKeyDown() { setCurrentRowHeight(SetRowHeight->value()); }

void TDllForms::dxToolButton1Click()
{
    setCurrentColWidth(std::max(StringGrid1->colWidth(StringGrid1->col()) - 1, MinWidth));
}

void TDllForms::dxToolButton2Click()
{
    setCurrentColWidth(std::min(StringGrid1->colWidth(StringGrid1->col()) + 1, MaxWidth));
}

void TDllForms::chkAutoHeightClick() { SetRowHeight->setEnabled(!chkAutoHeight->isChecked()); }

// --- grid size -------------------------------------------------------------------------

void TDllForms::ColCountChange(int value)
{
    StringGrid1->setColCount(value);
    // A typed count keeps the focus in the box, so that "15" can be typed whole.
    if (!ColCount->hasFocus() || ColCount->isStepping())
        focusGrid();
}

void TDllForms::RowCountChange(int value)
{
    StringGrid1->setRowCount(value);
    if (!RowCount->hasFocus() || RowCount->isStepping())
        focusGrid();
}

void TDllForms::ColCountTopClick() { Styles.ColumnAdded(shape(), ColCount->value() - 1); }

void TDllForms::ColCountBottomClick() { Styles.ColumnDropped(ColCount->value()); }

void TDllForms::RowCountTopClick() { Styles.RowAdded(shape(), RowCount->value() - 1); }

void TDllForms::RowCountBottomClick() { Styles.RowDropped(RowCount->value()); }

// --- headers ---------------------------------------------------------------------------

void TDllForms::chkColHClick() { headerClicked(chkColH, true); }

void TDllForms::chkRowHClick() { headerClicked(chkRowH, false); }

void TDllForms::headerClicked(QCheckBox* box, bool row)
{
    const auto setFixed = [this, row](int count) {
        return row ? StringGrid1->setFixedRows(count) : StringGrid1->setFixedCols(count);
    };
    if (box->isChecked()) {
        const platform::Status shown = setFixed(1);
        if (!shown) {
            box->setChecked(false);
            platform::showError(shown.error());
        } else {
            Styles.SetHeaderColor(shape(), StringGrid1->fixedColor());
            Styles.SetHeaderFont(shape(), Styles.HeaderFont);
        }
    } else {
        (void)setFixed(0);
        if (row)
            Styles.ColumnHeaderHidden(shape(), chkRowH->isChecked());
        else
            Styles.RowHeaderHidden(shape(), chkColH->isChecked());
    }
    StringGrid1->viewport()->update();
    focusGrid();
}

// --- colours and alignment -------------------------------------------------------------

void TDllForms::RbButton1Click()
{
    const int col = StringGrid1->col();
    const int row = StringGrid1->row();
    if (const auto colour = platform::Dialogs::instance().chooseColor(Styles.CellColor(row, col, StringGrid1->color())))
        Styles.SetCellColor(row, col, *colour);
    StringGrid1->viewport()->update();
    focusGrid();
}

void TDllForms::colourLine(bool column)
{
    const int col = StringGrid1->col();
    const int row = StringGrid1->row();
    if (const auto colour = platform::Dialogs::instance().chooseColor(Styles.CellColor(row, col, StringGrid1->color()))) {
        if (column) {
            for (int r = StringGrid1->fixedRows() > 0 ? 1 : 0; r < StringGrid1->rowCount(); ++r)
                Styles.SetCellColor(r, col, *colour);
        } else {
            for (int c = StringGrid1->fixedCols() > 0 ? 1 : 0; c < StringGrid1->colCount(); ++c)
                Styles.SetCellColor(row, c, *colour);
        }
    }
    StringGrid1->viewport()->update();
    focusGrid();
}

void TDllForms::dxButton6Click() { colourLine(false); }

void TDllForms::dxButton5Click() { colourLine(true); }

void TDllForms::dxButton3Click()
{
    if (const auto colour = platform::Dialogs::instance().chooseColor(StringGrid1->fixedColor())) {
        StringGrid1->setFixedColor(*colour);
        Styles.SetHeaderColor(shape(), *colour);
    }
    StringGrid1->viewport()->update();
    focusGrid();
}

void TDllForms::btnAlignLeftClick()
{
    Styles.SetCellAlignment(StringGrid1->row(), StringGrid1->col(), AlignLeftCell);
    StringGrid1->viewport()->update();
    focusGrid();
}

void TDllForms::btnAlignCenterClick()
{
    Styles.SetCellAlignment(StringGrid1->row(), StringGrid1->col(), AlignCentreCell);
    StringGrid1->viewport()->update();
    focusGrid();
}

void TDllForms::btnAlignRightClick()
{
    Styles.SetCellAlignment(StringGrid1->row(), StringGrid1->col(), AlignRightCell);
    StringGrid1->viewport()->update();
    focusGrid();
}

// --- fonts -----------------------------------------------------------------------------

void TDllForms::applyBodyFont()
{
    *bodyDialogFont_ = CellFont{FontDialog1->chosenFont(), FontDialog1->chosenColor()};
    Styles.BodyFont = bodyDialogFont_;
    Styles.SetBodyFont(shape(), Styles.BodyFont);
    StringGrid1->viewport()->update();
}

void TDllForms::applyHeaderFont()
{
    *headerDialogFont_ = CellFont{FontDialog2->chosenFont(), FontDialog2->chosenColor()};
    Styles.HeaderFont = headerDialogFont_;
    Styles.SetHeaderFont(shape(), Styles.HeaderFont);
    StringGrid1->viewport()->update();
}

void TDllForms::dxButton4Click()
{
    FontDialog1->setChosenFont(Styles.BodyFont->font, Styles.BodyFont->color);
    if (ExecuteFontDialog(*FontDialog1))
        applyBodyFont();
    if (chkAutoHeight->isChecked())
        FitRowHeights();
    focusGrid();
}

void TDllForms::FontDialog1Apply()
{
    applyBodyFont();
    if (chkAutoHeight->isChecked())
        FitRowHeights();
    focusGrid();
}

void TDllForms::dxButton1Click()
{
    FontDialog2->setChosenFont(Styles.HeaderFont->font, Styles.HeaderFont->color);
    if (ExecuteFontDialog(*FontDialog2))
        applyHeaderFont();
    StringGrid1->viewport()->update();
    focusGrid();
}

void TDllForms::FontDialog2Apply()
{
    applyHeaderFont();
    focusGrid();
}

// --- clear, files and pictures ---------------------------------------------------------

void TDllForms::btnClearTabelClick()
{
    if (platform::Dialogs::instance().message(platform::MessageKind::Confirmation,
                                              QStringLiteral("Clear Table and Reset Cell Sizes?"),
                                              platform::Button::Yes | platform::Button::No)
        == platform::Button::Yes) {
        platform::GridTable table = StringGrid1->table();
        table.clearTexts();
        for (int r = 0; r < table.rowCount(); ++r)
            table.setRowHeight(r, PlainRowHeight);
        for (int c = 0; c < table.colCount(); ++c)
            table.setColWidth(c, platform::GridTable::DefaultColWidth);
        table.setColCount(StartCount);
        table.setRowCount(StartCount);
        StringGrid1->setTable(table);
        ColCount->setValue(StartCount);
        RowCount->setValue(StartCount);
        Styles.ClearCellStyles();
        Styles.InitCellStyles(shape());
    }
    focusGrid();
}

void TDllForms::btnImportClick()
{
    QApplication::processEvents();
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open Text File");
    request.filters = {{QStringLiteral("Table To Text File (*.txt)"), QStringLiteral("*.txt")}};
    const auto answer = platform::Dialogs::instance().openFile(request);
    if (answer) {
        // Read whole before anything changes: a bad file leaves the table as it was.
        const auto read = table_files::ImportTableText(answer->path);
        if (!read) {
            platform::showError(read.error());
        } else {
            Styles.ClearCellStyles();
            Styles.InitCellStyles(shape());
            platform::GridTable table = StringGrid1->table();
            table.clearTexts();
            table.setColCount(read->cols);
            table.setRowCount(read->rows);
            for (int c = 0; c < read->cols; ++c)
                for (int r = 0; r < read->rows; ++r)
                    table.setCell(c, r, read->cell(c, r));
            StringGrid1->setTable(table);
            ColCount->setValue(StringGrid1->colCount());
            RowCount->setValue(StringGrid1->rowCount());
            if (chkAutoHeight->isChecked())
                FitRowHeights();
        }
    }
    focusGrid();
}

void TDllForms::btnExportClick()
{
    QApplication::processEvents();
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Save Table to Text or CSV");
    request.filters = {{QStringLiteral("Table To Text File (*.txt)"), QStringLiteral("*.txt")},
                       {QStringLiteral("CSV - Comma Separated Values File (*.csv)"), QStringLiteral("*.csv")}};
    request.defaultExtension = QStringLiteral("txt");
    request.overwritePrompt = true;
    if (const auto answer = platform::Dialogs::instance().saveFile(request)) {
        const QString extension = QFileInfo(answer->path).suffix().toLower();
        platform::Status written = platform::Status::success();
        if (extension == QLatin1String("txt"))
            written = table_files::ExportTableText(StringGrid1->table(), answer->path);
        else if (extension == QLatin1String("csv"))
            written = table_files::ExportTableCsv(StringGrid1->table(), answer->path);
        else
            written = platform::Status::failure(
                QStringLiteral("The table was not exported: \"%1\" is neither a .txt nor a .csv file.")
                    .arg(QFileInfo(answer->path).fileName()));
        if (!written)
            platform::showError(written.error());
    }
    focusGrid();
}

QImage TDllForms::VisibleAreaBitmap()
{
    QImage bitmap = StringGrid1->grabVisibleCells();
    if (bitmap.isNull())
        return bitmap;
    QPainter painter(&bitmap);
    painter.setPen(chkRowH->isChecked() ? QColor(Qt::black) : Silver);
    painter.drawLine(0, 0, 0, bitmap.height() - 1);
    painter.setPen(chkColH->isChecked() ? QColor(Qt::black) : Silver);
    painter.drawLine(0, 0, bitmap.width() - 1, 0);
    return bitmap;
}

void TDllForms::btnInsertClick()
{
    // Off the grid, so that the picture shows no editor or focus frame.
    Edit1->setFocus();
    QApplication::processEvents();
    const QImage bitmap = VisibleAreaBitmap();
    if (bitmap.isNull()) {
        InsertRequested = false;
        platform::showPlainMessage(QStringLiteral("Error in Creating Image"));
        reject();
        return;
    }
    clipboard_picture::putBitmap(bitmap);
    InsertRequested = true;
    accept();
}

void TDllForms::btnEmfClick()
{
    TRenderGrid renderer(&StringGrid1->table(), &Styles.StyleList, int(PixelsPerInch));
    const platform::Status rendered = renderer.Render();
    QApplication::processEvents();
    if (rendered) {
        clipboard_picture::putMetafile(renderer.Metafile(), renderer.Bitmap());
        InsertRequested = true;
        accept();
        return;
    }
    InsertRequested = false;
    platform::showError(rendered.error());
    reject();
}

void TDllForms::dxButton7Click()
{
    QApplication::processEvents();
    const QImage bitmap = VisibleAreaBitmap();
    platform::FileDialogRequest request;
    request.filters = {{QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("*.bmp")},
                       {QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("*.jpg")},
                       {QStringLiteral("Enhanced Metafiles (*.emf)"), QStringLiteral("*.emf")}};
    request.defaultExtension = QStringLiteral("bmp");
    const auto answer = platform::Dialogs::instance().saveFile(request);
    if (!answer)
        return;
    platform::Status saved = platform::Status::success();
    switch (answer->filterIndex) {
    case 1:
        saved = bitmap.isNull() ? platform::Status::failure(QString()) : platform::saveBmp32(answer->path, bitmap);
        break;
    case 2:
        saved = bitmap.isNull() ? platform::Status::failure(QString()) : platform::saveJpeg(answer->path, bitmap, 100);
        break;
    case 3: {
        TRenderGrid renderer(&StringGrid1->table(), &Styles.StyleList, int(PixelsPerInch));
        saved = renderer.Render();
        QApplication::processEvents();
        if (saved)
            saved = platform::saveFileAtomically(answer->path, renderer.Metafile());
        break;
    }
    default:
        saved = platform::Status::failure(QString());
        break;
    }
    if (!saved)
        platform::showPlainMessage(QStringLiteral("Error in Creating Image File"));
}

QStringList TDllForms::helpLines()
{
    return {
        QStringLiteral("This is a short help tutorial for Inserting a Table / StringGrid."),
        QString(),
        QStringLiteral("- If you insert the table as a Bitmap image, only what is visible will be used."),
        QStringLiteral("  Everything outside the visible area will be cut automatically from the Bitmap. "),
        QString(),
        QStringLiteral("- If you insert the table as a Metafile, everything will be added to the image."),
        QStringLiteral("  Even the table cells beyond the scrolling area will be included into the image."),
        QString(),
        QStringLiteral("- The Metafile has better text quality when printing or for viewing purposes only."),
        QStringLiteral("  Any of the two image formats are compatible and usable no matter what the contents are."),
        QString(),
        QStringLiteral("- There is a maximum of 100 rows and 100 columns available. Only the Metafile can use them all."),
        QString(),
        QStringLiteral("To fill a cell with text, just press on the [Enter] button and start typing."),
        QStringLiteral("When finished typing, press on the [Enter] button again to insert your text."),
        QString(),
        QStringLiteral("To move around in the table, use the direction keys or [TAB] button, the mouse's scrollwheel works too."),
    };
}

void TDllForms::SpeedButton1Click() { platform::showInformation(helpLines().join(QLatin1Char('\n'))); }

void TDllForms::dxButton2Click()
{
    InsertRequested = false;
    reject();
}
