#include "CharMaps.h"

#include "ToolClipboard.h"
#include "ToolWindowParts.h"

#include "platform/core/Cp1252.h"
#include "platform/widgets/StringGrid.h"

#include <QAction>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// The grid is looked at, not edited: keys that would open its editor are dropped.
class NoEditing : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2)
            return true;
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
};

} // namespace

TDLLForm::TDLLForm(QWidget* owner) : QDialog(owner)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Special Character Map"));
    setFixedSize(718, 538);
    auto* title = new TitlePanel(QStringLiteral("Special Character Map"), 24, this);
    title->setGeometry(0, 0, 718, 45);
    auto* panel = new GradientPanel({Qt::white}, this);
    panel->setGeometry(0, 45, 718, 448);
    auto* caption = new QLabel(QStringLiteral("<b>Current Font Selection</b>"), panel);
    caption->move(6, 4);

    FontComboBox1 = new QFontComboBox(panel);
    FontComboBox1->setGeometry(24, 24, 521, 28);
    StringGrid1 = new platform::StringGrid(panel);
    StringGrid1->setGeometry(24, 64, 521, 361);
    StringGrid1->setColCount(kCols);
    StringGrid1->setRowCount(kRows);
    (void)StringGrid1->setFixedCols(0);
    (void)StringGrid1->setFixedRows(0);
    for (int c = 0; c < kCols; ++c)
        StringGrid1->setColWidth(c, 24);
    for (int r = 0; r < kRows; ++r)
        StringGrid1->setRowHeight(r, 24);
    StringGrid1->setCurrentCell(0, 0);
    StringGrid1->installEventFilter(new NoEditing(StringGrid1));
    QFont gridStart(QStringLiteral("Arial"));
    gridStart.setPixelSize(24);
    StringGrid1->setFont(gridStart);
    QPalette navy = StringGrid1->palette();
    navy.setColor(QPalette::Text, FontDialog1Color);
    StringGrid1->setPalette(navy);

    Image1 = new QLabel(panel);
    Image1->setGeometry(568, 64, 121, 129);
    auto* alt = new QLabel(QStringLiteral("<b>ALT + </b>"), panel);
    alt->move(592, 208);
    Label4 = new QLabel(panel);
    Label4->setGeometry(638, 208, 60, 16);
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    btnInsert = new QPushButton(QStringLiteral("  Insert"), panel);
    btnInsert->setGeometry(568, 240, 121, 49);
    btnInsert->setFont(bold);
    btnInsert->setStatusTip(QStringLiteral("Insert Selected Character"));
    btnAdd = new QPushButton(QStringLiteral("Add"), panel);
    btnAdd->setGeometry(568, 340, 40, 25);
    btnInsertLine = new QPushButton(QStringLiteral("Insert Line"), panel);
    btnInsertLine->setGeometry(622, 340, 65, 25);
    Edit1 = new QLineEdit(panel);
    Edit1->setGeometry(568, 373, 121, 21);

    auto* bar = new ButtonBar(this);
    bar->setGeometry(0, 493, 718, 45);
    RbButton1 = bar->add("  Close");
    RbButton1->setStatusTip(QStringLiteral("Close"));

    EditCopy1 = new QAction(QStringLiteral("&Copy"), this);
    EditCopy1->setShortcut(QKeySequence::Copy);
    EditCopy1->setStatusTip(QStringLiteral("Copies the selection and puts it on the Clipboard"));
    EditCopy1->setToolTip(QStringLiteral("Copy"));
    addAction(EditCopy1);

    connect(FontComboBox1, &QFontComboBox::currentFontChanged, this, &TDLLForm::FontComboBox1Change);
    connect(StringGrid1, &platform::StringGrid::cellSelected, this, &TDLLForm::StringGrid1SelectCell);
    connect(btnInsert, &QPushButton::clicked, this, &TDLLForm::dxButton2Click);
    connect(btnAdd, &QPushButton::clicked, this, &TDLLForm::btnAddClick);
    connect(btnInsertLine, &QPushButton::clicked, this, &TDLLForm::btnInsertLineClick);
    connect(RbButton1, &QPushButton::clicked, this, &TDLLForm::dxButton1Click);
    connect(EditCopy1, &QAction::triggered, Edit1, &QLineEdit::copy);
}

QFont TDLLForm::gridFont() const
{
    return StringGrid1->font();
}

QString TDLLForm::characterFor(int code, bool symbolFace)
{
    const auto byte = static_cast<unsigned char>(code);
    return QString(symbolFace ? QChar(byte) : platform::Cp1252::toUnicode(byte));
}

QString TDLLForm::altCode(int code)
{
    return QStringLiteral("0") + QString::number(code);
}

bool TDLLForm::isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

QString TDLLForm::withoutControls(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if (!isControl(c))
            kept += c;
    return kept;
}

void TDLLForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnOwner(this);
    FormShow();
}

void TDLLForm::FormShow()
{
    StringGrid1SelectCell(CurrentCol, CurrentRow);
    Edit1->clear();
}

void TDLLForm::FontComboBox1Change()
{
    FontDialog1 = QFont(FontComboBox1->currentFont().family());
    FontDialog1.setPointSize(12);
    const QString face = FontDialog1.family();
    symbolFace_ = isSymbolFont ? isSymbolFont(face)
                               : QFontDatabase::writingSystems(face).contains(QFontDatabase::Symbol);
    StringGrid1->setFont(FontDialog1);
    Edit1->setFont(gridFont());
    FillCharacterGrid();
}

void TDLLForm::FillCharacterGrid()
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            StringGrid1->setCell(c, r, characterFor((kCols * r + c) % 256, symbolFace_));
}

void TDLLForm::StringGrid1SelectCell(int col, int row)
{
    const QString text = StringGrid1->cell(col, row);
    const int code = text.isEmpty() ? 0 : (symbolFace_ ? text.at(0).unicode() : platform::Cp1252::fromUnicode(text.at(0)));
    Label4->setText(altCode(code));
    CurrentCol = col;
    CurrentRow = row;
    drawPreview(code == 0 ? QString() : text);
}

void TDLLForm::drawPreview(const QString& text)
{
    QPixmap picture(Image1->size());
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    QFont big = gridFont();
    big.setPointSize(70);
    p.setFont(big);
    p.setPen(FontDialog1Color);
    p.drawText(picture.rect().adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, text);
    p.end();
    Image1->setPixmap(picture);
}

void TDLLForm::dxButton2Click()
{
    const QString text = StringGrid1->cell(CurrentCol, CurrentRow);
    // A control code (NUL among them) is no character to insert.
    if (text.isEmpty() || isControl(text.at(0)))
        return;
    if (toolclipboard::putText(text))
        done(QDialog::Accepted);
}

void TDLLForm::btnAddClick()
{
    const QString text = StringGrid1->cell(CurrentCol, CurrentRow);
    if (!text.isEmpty() && !isControl(text.at(0)))
        Edit1->setText(Edit1->text() + text.at(0));
}

void TDLLForm::btnInsertLineClick()
{
    // OK only when the clipboard holds the line, so nothing stale is pasted.
    done(toolclipboard::putText(withoutControls(Edit1->text())) ? QDialog::Accepted : QDialog::Rejected);
}

void TDLLForm::dxButton1Click()
{
    CurrentCol = StringGrid1->col();
    CurrentRow = StringGrid1->row();
    done(QDialog::Rejected);
}
