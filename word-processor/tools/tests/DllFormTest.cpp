#include "DllFormU.h"

#include "CaseNames.h"
#include "CheckerRun.h"
#include "SvgOfEmf.h"
#include "ClipboardPicture.h"
#include "FontDialog.h"
#include "SpinEdit.h"
#include "StringGrid.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QColor Header(255, 234, 179);

class TableEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TDllForms>();
        form->PixelsPerInch = 96;
        form->show();
        form->activateWindow();
        QApplication::processEvents();
        grid = form->StringGrid1;
        grid->setFocus();
        QApplication::processEvents();
    }

    void key(QWidget* target, int code, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
    }

    void type(QWidget* target, const QString& text)
    {
        for (QChar c : text)
            key(target, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QColor colourAt(int row, int col) const { return form->Styles.FindCellStyle(row, col)->Color; }

    // What the window shows of a cell, sampled inside its rectangle.
    QColor shownColour(int col, int row)
    {
        const QImage image = grid->grabVisibleCells();
        const QRect r = grid->cellRect(col, row);
        return image.pixelColor(r.left() + 3, r.bottom() - 2);
    }

    testing_support::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<TDllForms> form;
    platform::StringGrid* grid = nullptr;
};

TEST_F(TableEditor, FirstShowing)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Scrivora StringGrid Table"));
    EXPECT_EQ(grid->colCount(), 5);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->fixedCols(), 1);
    EXPECT_EQ(grid->fixedRows(), 1);
    EXPECT_EQ(form->SetColWidth->value(), 64);
    EXPECT_EQ(form->SetRowHeight->value(), 24);
    EXPECT_FALSE(form->SetRowHeight->isEnabled());
    (void)grid->grabVisibleCells(); // paints, which writes the status
    EXPECT_EQ(form->Label3->text(), QStringLiteral("Col Width: 16.933 mm - 0.667 inches"));
    EXPECT_EQ(shownColour(2, 0), Header);
    EXPECT_EQ(shownColour(0, 2), Header);
    EXPECT_EQ(shownColour(2, 2), QColor(Qt::white));
    EXPECT_EQ(form->Styles.StyleList.size(), 25);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(TableEditor, SelectedCellLooksLikeTheOthers)
{
    grid->setCurrentCell(2, 2);
    form->Edit1->setFocus(); // no focus frame
    EXPECT_EQ(shownColour(2, 2), QColor(Qt::white));
}

TEST_F(TableEditor, TextGoesThroughTheTextBox)
{
    grid->setCell(2, 3, QStringLiteral("old"));
    grid->setCurrentCell(2, 3);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("old"));
    key(grid, Qt::Key_Return);
    EXPECT_TRUE(form->Edit1->hasFocus());
    EXPECT_FALSE(grid->isEditing());
    form->Edit1->setText(QStringLiteral("new text"));
    key(form->Edit1, Qt::Key_Return);
    EXPECT_EQ(grid->cell(2, 3), QStringLiteral("new text"));
    EXPECT_TRUE(grid->hasFocus());
    // Typing on the grid goes on in the text box.
    key(grid, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("new textx"));
}

TEST_F(TableEditor, WidthCommandsStayWithinTenAndSixHundred)
{
    struct Case { const char* name; int start; std::function<void(TDllForms&)> press; int width; };
    const Case cases[] = {
        {"decrease at 10", 10, [](TDllForms& f) { f.dxToolButton1->click(); }, 10},
        {"down button at 10", 10, [](TDllForms& f) { f.SetColWidth->stepBy(-1); }, 10},
        {"down button at 15", 15, [](TDllForms& f) { f.SetColWidth->stepBy(-1); }, 10},
        {"increase at 600", 600, [](TDllForms& f) { f.dxToolButton2->click(); }, 600},
        {"up button at 600", 600, [](TDllForms& f) { f.SetColWidth->stepBy(1); }, 600},
        {"up button at 64", 64, [](TDllForms& f) { f.SetColWidth->stepBy(1); }, 74},
        {"increase at 64", 64, [](TDllForms& f) { f.dxToolButton2->click(); }, 65},
    };
    for (const Case& c : cases) {
        grid->setColWidth(grid->col(), c.start);
        c.press(*form);
        EXPECT_EQ(grid->colWidth(grid->col()), c.width) << c.name;
        EXPECT_EQ(form->SetColWidth->value(), c.width) << c.name;
    }
}

TEST_F(TableEditor, HeightBoxWorksOnlyWithoutAutoHeight)
{
    form->chkAutoHeight->click();
    EXPECT_TRUE(form->SetRowHeight->isEnabled());
    form->SetRowHeight->stepBy(1);
    EXPECT_EQ(grid->rowHeight(grid->row()), 34);
    grid->setRowHeight(grid->row(), 1000);
    form->SetRowHeight->stepBy(1);
    EXPECT_EQ(grid->rowHeight(grid->row()), 1000);
    form->chkAutoHeight->click();
    EXPECT_FALSE(form->SetRowHeight->isEnabled());
}

TEST_F(TableEditor, AutoHeightFitsTheRowToItsLongestText)
{
    grid->setCurrentCell(2, 2);
    form->Edit1->setText(QStringLiteral("a long text that needs several lines in a narrow column"));
    key(form->Edit1, Qt::Key_Return);
    EXPECT_GT(grid->rowHeight(2), 24);
    EXPECT_EQ(grid->rowHeight(1), 24);
    // A short text never makes a body row lower than 24.
    form->Edit1->setText(QStringLiteral("x"));
    key(form->Edit1, Qt::Key_Return);
    EXPECT_EQ(grid->rowHeight(2), 24);
}

TEST_F(TableEditor, ColumnUpAtOneHundredLeavesTheTableAsItWas)
{
    form->ColCount->setValue(100);
    ASSERT_EQ(grid->colCount(), 100);
    const int styles = form->Styles.StyleList.size();
    form->Styles.SetCellColor(4, 4, Qt::green); // the last entry, which column 99 shows
    const QColor shown = colourAt(2, 99);
    form->ColCount->stepBy(1);
    EXPECT_EQ(grid->colCount(), 100);
    EXPECT_EQ(form->ColCount->value(), 100);
    // A set of styles for column 99 that lookups of the column do reach now, but a
    // second press adds one that they never reach.
    EXPECT_EQ(form->Styles.StyleList.size(), styles + 5);
    form->Styles.SetCellColor(2, 99, Qt::red);
    form->ColCount->stepBy(1);
    EXPECT_EQ(form->Styles.StyleList.size(), styles + 10);
    EXPECT_EQ(colourAt(2, 99), QColor(Qt::red));
    EXPECT_EQ(shown, QColor(Qt::green));
}

TEST_F(TableEditor, CountButtonsKeepOneStylePerCell)
{
    form->ColCount->stepBy(1);
    form->RowCount->stepBy(1);
    EXPECT_EQ(grid->colCount(), 6);
    EXPECT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(form->Styles.StyleList.size(), 36);
    EXPECT_EQ(colourAt(0, 5), Header);
    EXPECT_EQ(colourAt(5, 0), Header);
    form->ColCount->stepBy(-1);
    EXPECT_EQ(form->Styles.StyleList.size(), 30);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(TableEditor, TypedColumnCountTakesTheLastStyle)
{
    form->Styles.SetCellColor(4, 4, Qt::green);
    form->ColCount->setFocus();
    form->ColCount->selectAll();
    type(form->ColCount, QStringLiteral("8"));
    EXPECT_EQ(grid->colCount(), 8);
    EXPECT_EQ(form->Styles.StyleList.size(), 25);
    EXPECT_EQ(shownColour(6, 0), QColor(Qt::green)); // not the header colour
}

// Regression: the first digit of a typed count took the focus to the grid, so "15"
// gave one column and typed "5" into a cell.
TEST_F(TableEditor, TwoDigitCountsCanBeTyped)
{
    grid->setCell(3, 2, QStringLiteral("kept"));
    form->ColCount->setFocus();
    form->ColCount->selectAll();
    type(form->ColCount, QStringLiteral("15"));
    EXPECT_EQ(grid->colCount(), 15);
    EXPECT_EQ(form->ColCount->value(), 15);
    EXPECT_EQ(grid->cell(3, 2), QStringLiteral("kept"));
    EXPECT_TRUE(form->Edit1->text().isEmpty());
}

TEST_F(TableEditor, HidingTheColumnHeaderMakesRowZeroBodyCells)
{
    grid->setCell(2, 0, QStringLiteral("top"));
    form->chkColH->click();
    EXPECT_EQ(grid->fixedRows(), 0);
    EXPECT_EQ(colourAt(0, 2), QColor(Qt::white));
    EXPECT_EQ(colourAt(0, 0), Header); // the row header still shows
    EXPECT_EQ(form->Styles.FindCellStyle(0, 2)->Alignment, AlignCentreCell);
    form->chkColH->click();
    EXPECT_EQ(grid->fixedRows(), 1);
    EXPECT_EQ(colourAt(0, 2), Header);
}

TEST_F(TableEditor, HeaderThatWouldLeaveNoBodyIsRefused)
{
    form->chkColH->click();
    form->RowCount->setValue(1);
    form->chkColH->click();
    EXPECT_EQ(grid->fixedRows(), 0);
    EXPECT_FALSE(form->chkColH->isChecked());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
}

TEST_F(TableEditor, ColoursAndAlignment)
{
    grid->setCurrentCell(2, 3);
    dialogs.colors = {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green), QColor(Qt::cyan)};
    form->RbButton1->click();
    EXPECT_EQ(colourAt(3, 2), QColor(Qt::red));
    form->dxButton6->click(); // the row, header column left alone
    EXPECT_EQ(colourAt(3, 1), QColor(Qt::blue));
    EXPECT_EQ(colourAt(3, 4), QColor(Qt::blue));
    EXPECT_EQ(colourAt(3, 0), Header);
    form->dxButton5->click(); // the column, header row left alone
    EXPECT_EQ(colourAt(1, 2), QColor(Qt::green));
    EXPECT_EQ(colourAt(0, 2), Header);
    form->RbButton5->click(); // the header colour
    EXPECT_EQ(grid->fixedColor(), QColor(Qt::cyan));
    EXPECT_EQ(colourAt(0, 2), QColor(Qt::cyan));
    EXPECT_EQ(colourAt(3, 0), QColor(Qt::cyan));
    form->RbButton1->click(); // cancelled: nothing changes
    EXPECT_EQ(colourAt(3, 2), QColor(Qt::green));

    form->btnAlignRight->click();
    EXPECT_EQ(form->Styles.FindCellStyle(3, 2)->Alignment, AlignRightCell);
    form->btnAlignCenter->click();
    EXPECT_EQ(form->Styles.FindCellStyle(3, 2)->Alignment, AlignCentreCell);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(TableEditor, FontsWithOkAndApply)
{
    QFont big(QStringLiteral("Arial"), 20);
    form->ExecuteFontDialog = [&](platform::FontDialog& dialog) {
        dialog.setChosenFont(big, Qt::darkRed);
        return true;
    };
    grid->setCell(2, 2, QStringLiteral("text"));
    form->RbButton3->click();
    EXPECT_EQ(form->Styles.FindCellStyle(2, 2)->Font->font.pointSize(), 20);
    EXPECT_EQ(form->Styles.FindCellStyle(2, 2)->Font->color, QColor(Qt::darkRed));
    EXPECT_NE(form->Styles.FindCellStyle(0, 2)->Font->font.pointSize(), 20);
    EXPECT_GT(grid->rowHeight(2), 24); // fitted to the larger font

    // Apply while the dialog is open changes the table at once, even when it is then cancelled.
    form->ExecuteFontDialog = [&](platform::FontDialog& dialog) {
        dialog.setChosenFont(QFont(QStringLiteral("Arial"), 14), Qt::black);
        emit dialog.applied(dialog.chosenFont(), dialog.chosenColor());
        return false;
    };
    form->RbButton4->click();
    EXPECT_EQ(form->Styles.FindCellStyle(0, 2)->Font->font.pointSize(), 14);
    EXPECT_EQ(form->Styles.FindCellStyle(2, 0)->Font->font.pointSize(), 14);
    EXPECT_EQ(form->Styles.FindCellStyle(2, 2)->Font->font.pointSize(), 20);
}

TEST_F(TableEditor, ClearTableKeepsHeaderColourAndFonts)
{
    form->ColCount->setValue(10);
    form->RowCount->setValue(10);
    grid->setCell(7, 7, QStringLiteral("x"));
    grid->setColWidth(3, 200);
    grid->setRowHeight(3, 90);
    grid->setFixedColor(Qt::cyan);
    dialogs.buttons = {platform::Button::No, platform::Button::Yes};
    form->btnClearTabel->click();
    EXPECT_EQ(grid->colCount(), 10);
    form->btnClearTabel->click();
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("Clear Table and Reset Cell Sizes?"));
    EXPECT_EQ(grid->colCount(), 5);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(form->ColCount->value(), 5);
    EXPECT_EQ(grid->colWidth(3), 64);
    EXPECT_EQ(grid->rowHeight(3), 24);
    EXPECT_EQ(form->Styles.StyleList.size(), 25);
    EXPECT_EQ(grid->fixedColor(), QColor(Qt::cyan));
    EXPECT_EQ(colourAt(0, 1), QColor(Qt::cyan));
    form->ColCount->setValue(10);
    form->RowCount->setValue(10);
    EXPECT_EQ(grid->cell(7, 7), QString());
}

TEST_F(TableEditor, ImportRebuildsTheStylesForTheOldSize)
{
    form->Styles.SetCellColor(4, 4, Qt::green);
    QByteArray file("10\r\n10\r\n");
    for (int i = 0; i < 100; ++i)
        file += "c" + QByteArray::number(i / 10) + "r" + QByteArray::number(i % 10) + "\r\n";
    dialogs.answerFile(writeFile(QStringLiteral("t.txt"), file));
    form->btnImport->click();
    EXPECT_EQ(dialogs.fileRequests.back().title, QStringLiteral("Open Text File"));
    EXPECT_EQ(grid->colCount(), 10);
    EXPECT_EQ(form->ColCount->value(), 10);
    EXPECT_EQ(form->RowCount->value(), 10);
    EXPECT_EQ(grid->cell(7, 3), QStringLiteral("c7r3"));
    EXPECT_EQ(form->Styles.StyleList.size(), 25);
    EXPECT_EQ(colourAt(4, 4), QColor(Qt::white)); // rebuilt
    EXPECT_EQ(colourAt(7, 7), QColor(Qt::white)); // the last style
}

TEST_F(TableEditor, ImportOfAWideFileShowsOneHundredColumns)
{
    dialogs.answerFile(writeFile(QStringLiteral("wide.txt"), "150\r\n2\r\n"));
    form->btnImport->click();
    EXPECT_EQ(form->ColCount->value(), 100);
    EXPECT_EQ(grid->colCount(), 100);
}

// Regression: a file that failed half-way had already emptied the table and reset
// its styles.
TEST_F(TableEditor, BadImportLeavesTheTableAsItWas)
{
    grid->setCell(2, 2, QStringLiteral("mine"));
    form->Styles.SetCellColor(2, 2, Qt::green);
    dialogs.answerFile(writeFile(QStringLiteral("bad.txt"), "7\r\nseven\r\n"));
    form->btnImport->click();
    EXPECT_EQ(grid->cell(2, 2), QStringLiteral("mine"));
    EXPECT_EQ(grid->colCount(), 5);
    EXPECT_EQ(colourAt(2, 2), QColor(Qt::green));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Invalid numeric input"));
}

TEST_F(TableEditor, ExportByExtension)
{
    grid->setCell(1, 1, QStringLiteral("a, b"));
    struct Case { const char* name; const char* file; bool written; const char* start; };
    const Case cases[] = {
        {"text", "t.txt", true, "5\r\n5\r\n"},
        {"text in capitals", "T.TXT", true, "5\r\n5\r\n"},
        {"csv", "t.csv", true, ",,,,\r\n,\"a, b\""},
        // Regression: an unknown extension wrote nothing and said nothing.
        {"unknown", "t.dat", false, ""},
    };
    for (const Case& c : cases) {
        const size_t asked = dialogs.messages.size();
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        dialogs.answerFile(path, 1);
        form->btnExport->click();
        QFile file(path);
        EXPECT_EQ(file.exists(), c.written) << c.name;
        EXPECT_EQ(dialogs.messages.size(), asked + (c.written ? 0 : 1)) << c.name;
        if (c.written && file.open(QIODevice::ReadOnly)) {
            EXPECT_TRUE(file.readAll().startsWith(c.start)) << c.name;
        }
    }
    EXPECT_EQ(dialogs.fileRequests.back().title, QStringLiteral("Save Table to Text or CSV"));
    EXPECT_TRUE(dialogs.fileRequests.back().overwritePrompt);
}

TEST_F(TableEditor, BitmapPutsTheVisibleCellsOnTheClipboard)
{
    form->ColCount->setValue(30);
    form->RowCount->setValue(40);
    grid->setLeftCol(10);
    QApplication::processEvents(); // the scroll bars settle
    const QRect visible = grid->visibleCellArea();
    form->btnInsert->click();
    EXPECT_TRUE(form->InsertRequested);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const QImage image = QApplication::clipboard()->image();
    EXPECT_EQ(image.size(), visible.size());
    EXPECT_LT(image.width(), 30 * 65);
    // Black border lines while both headers show.
    EXPECT_EQ(image.pixelColor(0, 40), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(40, 0), QColor(Qt::black));
}

// Regression: a bitmap that could not be made still reached the clipboard and set
// the flag, so the document pasted whatever the clipboard held.
TEST_F(TableEditor, FailedBitmapInsertsNothing)
{
    QApplication::clipboard()->setText(QStringLiteral("the user's"));
    grid->setFixedHeight(2); // no cell can be shown
    QApplication::processEvents();
    form->btnInsert->click();
    EXPECT_FALSE(form->InsertRequested);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's"));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Error in Creating Image")});
    EXPECT_FALSE(form->isVisible());
}

// Regression: a metafile that could not be made still set the flag, so the document
// pasted whatever the clipboard held.
TEST_F(TableEditor, FailedMetafileInsertsNothing)
{
    QApplication::clipboard()->setText(QStringLiteral("the user's"));
    for (int c = 0; c < grid->colCount(); ++c)
        grid->setColWidth(c, 1 << 30); // wider together than a picture can be
    form->btnEmf->click();
    EXPECT_FALSE(form->InsertRequested);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TableEditor, MetafileHoldsEveryCell)
{
    form->ColCount->setValue(30);
    grid->setLeftCol(10);
    form->btnEmf->click();
    EXPECT_TRUE(form->InsertRequested);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(QString::fromLatin1(clipboard_picture::MetafileMime)));
    const QByteArray emf = data->data(QString::fromLatin1(clipboard_picture::MetafileMime));
    EXPECT_TRUE(emf.startsWith(QByteArray("\x01\0\0\0", 4)));
    // The same picture as pixels, the whole table.
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(30 * 64, 5 * 24));
}

TEST_F(TableEditor, CloseClearsTheFlagAndTheCloseBoxLeavesIt)
{
    form->InsertRequested = true;
    form->close();
    EXPECT_TRUE(form->InsertRequested);
    form->show();
    form->RbButton7->click();
    EXPECT_FALSE(form->InsertRequested);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TableEditor, DraggedColumnTakesItsTextsAndWidthButNotItsStyles)
{
    grid->setCell(2, 2, QStringLiteral("moved"));
    grid->setColWidth(2, 80);
    form->Styles.SetCellColor(2, 2, Qt::green);
    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &e);
    };
    const QPoint from = grid->cellRect(2, 0).center();
    const QPoint to = grid->cellRect(4, 0).center();
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_EQ(grid->cell(4, 2), QStringLiteral("moved"));
    EXPECT_EQ(grid->colWidth(4), 80);
    EXPECT_EQ(colourAt(2, 2), QColor(Qt::green));
    EXPECT_EQ(colourAt(2, 4), QColor(Qt::white));
}

TEST_F(TableEditor, HelpTellsTheLimits)
{
    form->SpeedButton1->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Information);
    EXPECT_EQ(dialogs.messages[0].text.split(QLatin1Char('\n')).size(), 17);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("maximum of 100 rows and 100 columns")));
}

// --- pictures saved as files, read by programs we did not write --------------------------

struct SavedPicture {
    const char* name;
    const char* file;
    int filter;
    const char* format; // as identify names it; "" for the metafile
};

class SavedPictures : public TableEditor, public ::testing::WithParamInterface<SavedPicture> {};

TEST_P(SavedPictures, FilterDecidesTheFormat)
{
    const SavedPicture& c = GetParam();
    for (int r = 0; r < 5; ++r)
        for (int col = 0; col < 5; ++col)
            grid->setCell(col, r, QStringLiteral("r%1c%2").arg(r).arg(col));
    const QString path = dir.filePath(QString::fromLatin1(c.file));
    dialogs.answerFile(path, c.filter);
    form->RbButton6->click();
    EXPECT_TRUE(form->isVisible());
    ASSERT_TRUE(QFile::exists(path));
    if (*c.format) {
        const CheckerRun run = runChecker(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"), path});
        if (run.missing)
            GTEST_SKIP() << "identify is not installed";
        const QRect visible = grid->visibleCellArea();
        const QStringList seen = run.output.trimmed().split(QLatin1Char(' '));
        ASSERT_EQ(seen.size(), 3) << run.output.toStdString();
        EXPECT_TRUE(seen[0].startsWith(QLatin1String(c.format))) << seen[0].toStdString(); // BMP3 is a BMP
        EXPECT_EQ(seen[1].toInt(), visible.width());
        EXPECT_EQ(seen[2].toInt(), visible.height());
        return;
    }
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    bool missing = false;
    const QString text = svgOfEmf(saved.readAll(), &missing);
    if (missing)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(text.count(QStringLiteral("<rect ")), 25);
    for (int r = 0; r < 5; ++r)
        for (int col = 0; col < 5; ++col)
            EXPECT_TRUE(text.contains(QStringLiteral("r%1c%2").arg(r).arg(col))) << r << "," << col;
}

INSTANTIATE_TEST_SUITE_P(TableEditor, SavedPictures,
                         ::testing::Values(SavedPicture{"bitmap", "t.bmp", 1, "BMP"},
                                           SavedPicture{"jpeg", "t.jpg", 2, "JPEG"},
                                           SavedPicture{"jpeg under a bmp name", "t.bmp", 2, "JPEG"},
                                           SavedPicture{"metafile", "t.emf", 3, ""}),
                         CaseName());

} // namespace
