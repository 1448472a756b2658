#include "EquationBuilder.h"

#include "ToolClipboard.h"
#include "ToolWindowParts.h"

#include "platform/core/Cp1252.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richtext/Formats.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

// Symbol codes stay 8-bit in the document (U+0000 to U+00FF); the ANSI faces read
// their codes as Windows-1252.
QString captionText(const PaletteButton& button)
{
    return button.face == PaletteButton::Face::Symbol ? QString::fromLatin1(button.caption)
                                                      : platform::Cp1252::toUnicode(button.caption);
}

QFont pixelFont(const QString& face, int pixels, bool bold = false)
{
    QFont font(face);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* marker(QWidget* parent, QPoint at)
{
    auto* label = new QLabel(QStringLiteral("*"), parent);
    label->setFont(pixelFont(QStringLiteral("Arial"), 16, true));
    label->move(at);
    label->adjustSize();
    label->hide();
    return label;
}

QToolButton* faceButton(QWidget* parent, const QString& text, const QFont& font, QRect geometry)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setFont(font);
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

QSize equationPictureSize(const QFont& base, const QStringList& lines)
{
    const QFontMetrics metrics(base);
    const int h = metrics.height();
    // Line 0 is measured even when there are none.
    int width = metrics.horizontalAdvance(lines.value(0) + QStringLiteral("WW"));
    for (qsizetype i = 1; i < lines.size(); ++i)
        width = std::max(width, metrics.horizontalAdvance(lines[i] + QStringLiteral("WW")));
    return {width, h * int(lines.size() + 1)};
}

TfrmEBuilder::TfrmEBuilder(QWidget* owner) : QDialog(owner)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Equation Builder"));
    setFixedSize(848, 526);
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));

    auto* title = new TitlePanel(QStringLiteral("Equation Builder"), 24, this);
    title->setGeometry(0, 0, 848, 45);

    auto* paletteArea = new GradientPanel({Qt::white}, this);
    paletteArea->setGeometry(0, 45, 848, 275);
    for (const PaletteButton& entry : equationPalette()) {
        QToolButton* button = faceButton(paletteArea, captionText(entry), pixelFont(entry.faceName(), 19), entry.geometry);
        button->setObjectName(entry.name());
        connect(button, &QToolButton::clicked, this, [this, entry] { InsertSymbol(entry); });
        palette_.append(button);
    }
    const QFont times = pixelFont(QStringLiteral("Times New Roman"), 16);
    RbButton156 = faceButton(paletteArea, QStringLiteral("Tab"), times, QRect(24, 102, 60, 30));
    RbButton157 = faceButton(paletteArea, QStringLiteral("Space"), times, QRect(84, 102, 60, 30));
    RbButton86 = faceButton(paletteArea, QStringLiteral("x\u00b2"), times, QRect(352, 224, 30, 30));
    RbButton86->setToolTip(QStringLiteral("Superscript"));
    RbButton87 = faceButton(paletteArea, QStringLiteral("x\u2082"), times, QRect(382, 224, 30, 30));
    RbButton87->setToolTip(QStringLiteral("Subscript"));
    Label1 = marker(paletteArea, {364, 254});
    Label2 = marker(paletteArea, {394, 254});

    auto* output = new GradientPanel({Qt::white}, this);
    output->setGeometry(0, 320, 848, 161);
    auto* outputCaption = new QLabel(QStringLiteral("Equation Output Text"), output);
    outputCaption->setGeometry(0, 2, 848, 18);
    outputCaption->setAlignment(Qt::AlignHCenter);
    auto* sizeLabel = new QLabel(QStringLiteral("Font Size:"), output);
    sizeLabel->move(20, 23);
    RxSpinEdit1 = new platform::SpinEdit(output);
    RxSpinEdit1->setGeometry(20, 40, 65, 27);
    RxSpinEdit1->setRange(8, 100);
    RxSpinEdit1->setValue(14);
    btnUnderline = faceButton(output, QStringLiteral("U"), pixelFont(QStringLiteral("Arial"), 16, true), QRect(38, 82, 30, 30));
    btnUnderline->setToolTip(QStringLiteral("Underline Script"));
    Label3 = marker(output, {75, 93});
    EQBuilder = new platform::RichEdit(output);
    EQBuilder->setGeometry(100, 23, 649, 120);
    EQBuilder->setFrameShape(QFrame::Panel);
    EQBuilder->setFrameShadow(QFrame::Sunken);
    EQBuilder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EQBuilder->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EQBuilder->setLineWrapMode(QTextEdit::WidgetWidth);
    EQBuilder->setTabChangesFocus(false);
    EQBuilder->setDefaultFont(QStringLiteral("Symbol"), 14);
    {
        platform::CharAttributes base;
        base.mask = platform::CharAttributes::Charset | platform::CharAttributes::Color;
        base.charset = 2;
        base.color = Qt::black;
        EQBuilder->setCharAttributes(platform::CharScope::Default, base);
    }
    chk1 = new QCheckBox(this);
    chk2 = new QCheckBox(this);
    chk3 = new QCheckBox(this);
    for (QCheckBox* hidden : {chk1, chk2, chk3})
        hidden->hide();

    auto* bar = new GradientPanel({QColor(120, 190, 110), QColor(40, 120, 50)}, this);
    bar->setGeometry(0, 481, 848, 45);
    const auto button = [bar](const char* caption, int x, int width = 90) {
        auto* b = new QPushButton(QString::fromLatin1(caption), bar);
        b->setGeometry(x, 10, width, 25);
        return b;
    };
    btnClear = button("   Clear", 24);
    btnCopy = button("   Copy", 120);
    btnPaste = button("  Paste", 216);
    btnPlainText = button("Plain Text", 312, 100);
    SpeedButton1 = new QToolButton(bar);
    SpeedButton1->setText(QStringLiteral("?"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setGeometry(424, 10, 30, 25);
    SpeedButton1->setStyleSheet(QStringLiteral("color: yellow; font-weight: bold;"));
    SpeedButton1->setToolTip(QStringLiteral("Help..."));
    btnInsertImage = button("   Insert As Image", 488, 113);
    btnInsertText = button("   Insert As Text", 620, 113);
    btnClose = button("Close", 752, 80);

    connect(RbButton156, &QToolButton::clicked, this, [this] { insertThroughClipboard(QStringLiteral("\t")); });
    connect(RbButton157, &QToolButton::clicked, this, [this] { insertThroughClipboard(QStringLiteral(" ")); });
    connect(RbButton86, &QToolButton::clicked, this, &TfrmEBuilder::RbButton86Click);
    connect(RbButton87, &QToolButton::clicked, this, &TfrmEBuilder::RbButton87Click);
    connect(btnUnderline, &QToolButton::clicked, this, &TfrmEBuilder::btnUnderlineClick);
    connect(RxSpinEdit1, &platform::SpinEdit::enterPressed, this, &TfrmEBuilder::applySizeBox);
    connect(RxSpinEdit1, &platform::SpinEdit::upClicked, this, &TfrmEBuilder::applySizeBox);
    connect(RxSpinEdit1, &platform::SpinEdit::downClicked, this, &TfrmEBuilder::applySizeBox);
    connect(btnPlainText, &QPushButton::clicked, this, &TfrmEBuilder::btnPlainTextClick);
    connect(EQBuilder, &QTextEdit::cursorPositionChanged, this, &TfrmEBuilder::EQBuilderSelectionChange);
    connect(EQBuilder, &QTextEdit::selectionChanged, this, &TfrmEBuilder::EQBuilderSelectionChange);
    connect(btnCopy, &QPushButton::clicked, this, &TfrmEBuilder::btnCopyClick);
    connect(btnPaste, &QPushButton::clicked, this, &TfrmEBuilder::btnPasteClick);
    connect(btnClear, &QPushButton::clicked, this, &TfrmEBuilder::btnClearClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmEBuilder::SpeedButton1Click);
    connect(btnInsertText, &QPushButton::clicked, this, &TfrmEBuilder::btnInsertTextClick);
    connect(btnInsertImage, &QPushButton::clicked, this, &TfrmEBuilder::btnInsertImageClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

QToolButton* TfrmEBuilder::paletteButton(int number) const
{
    return findChild<QToolButton*>(QStringLiteral("RbButton%1").arg(number));
}

void TfrmEBuilder::focusBox()
{
    if (EQBuilder->isEnabled() && EQBuilder->isVisibleTo(this))
        EQBuilder->setFocus();
}

void TfrmEBuilder::InsertSymbol(const PaletteButton& button)
{
    platform::CharAttributes face;
    face.mask = platform::CharAttributes::Face | platform::CharAttributes::Charset;
    face.face = button.faceName();
    face.charset = button.charset();
    EQBuilder->setCharAttributes(platform::CharScope::Selection, face);
    insertThroughClipboard(captionText(button));
}

void TfrmEBuilder::insertThroughClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    EQBuilder->paste();
    focusBox();
}

void TfrmEBuilder::setScript(int script)
{
    platform::CharAttributes a;
    a.mask = platform::CharAttributes::ScriptPosition;
    a.script = platform::Script(script);
    EQBuilder->setCharAttributes(platform::CharScope::Selection, a);
}

void TfrmEBuilder::RbButton86Click()
{
    const bool on = !chk1->isChecked();
    chk1->setChecked(on);
    Label1->setVisible(on);
    setScript(int(on ? platform::Script::Superscript : platform::Script::None));
    focusBox();
}

void TfrmEBuilder::RbButton87Click()
{
    const bool on = !chk2->isChecked();
    chk2->setChecked(on);
    Label2->setVisible(on);
    setScript(int(on ? platform::Script::Subscript : platform::Script::None));
    focusBox();
}

void TfrmEBuilder::btnUnderlineClick()
{
    const bool on = !chk3->isChecked();
    chk3->setChecked(on);
    Label3->setVisible(on);
    platform::CharAttributes a;
    a.mask = platform::CharAttributes::Underline;
    a.underline = on;
    EQBuilder->setCharAttributes(platform::CharScope::Selection, a);
    focusBox();
}

void TfrmEBuilder::applySizeBox()
{
    RxSpinEdit1->interpretText();
    platform::CharAttributes a;
    a.mask = platform::CharAttributes::Size;
    a.sizeTwips = RxSpinEdit1->value() * 20;
    EQBuilder->setCharAttributes(platform::CharScope::Selection, a);
    focusBox();
}

void TfrmEBuilder::btnPlainTextClick()
{
    platform::CharAttributes a;
    a.mask = platform::CharAttributes::Face | platform::CharAttributes::Size;
    a.face = QStringLiteral("Arial");
    a.sizeTwips = RxSpinEdit1->value() * 20;
    EQBuilder->setCharAttributes(platform::CharScope::Selection, a);
    focusBox();
}

void TfrmEBuilder::EQBuilderSelectionChange()
{
    const platform::CharAttributes a = EQBuilder->charAttributes(platform::CharScope::Selection);
    Label1->setVisible(a.script == platform::Script::Superscript);
    chk1->setChecked(Label1->isVisibleTo(Label1->parentWidget()));
    Label2->setVisible(a.script == platform::Script::Subscript);
    chk2->setChecked(Label2->isVisibleTo(Label2->parentWidget()));
    Label3->setVisible(a.underline);
    chk3->setChecked(Label3->isVisibleTo(Label3->parentWidget()));
    if (a.sizeTwips > 0) {
        const QSignalBlocker block(RxSpinEdit1);
        RxSpinEdit1->setValue(a.sizeTwips / 20);
    }
}

void TfrmEBuilder::btnCopyClick()
{
    if (EQBuilder->selLength() > 0)
        EQBuilder->copy();
}

void TfrmEBuilder::btnPasteClick()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasText())
        EQBuilder->paste();
    focusBox();
}

void TfrmEBuilder::btnClearClick()
{
    EQBuilder->clear();
    focusBox();
}

const QString& TfrmEBuilder::helpText()
{
    static const QString text = QStringLiteral(
        "This is a short help tutorial.\r\n\r\n- To copy part or all of your equations, simply make your selection and click on the\r\n"
        "  Copy button.\r\n\r\n- To enter plain text into your equation, click on the plain text button.\r\n\r\n"
        "Inserting equations as an image\r\n^^^^^^^^^^^^^^^^^^^^^\r\n"
        "When creating equations incorporating tabs to align your symbols,\r\n"
        "make sure to add a line at the bottom of the editor that is filled with spaces\r\n"
        "upto and a bit beyond the longest line of symbols used in your equations.\r\n\r\n"
        "This will ensure that your equations fit properly inside the image.");
    return text;
}

void TfrmEBuilder::SpeedButton1Click()
{
    platform::showPlainMessage(helpText());
}

void TfrmEBuilder::btnInsertTextClick()
{
    EQBuilder->selectAll();
    EQBuilder->copy();
    // An empty box copies nothing: the clipboard keeps the user's content, which
    // must not be pasted as if it were the formula.
    const QString formula = EQBuilder->toPlainText();
    InsertAsTextRequested = !formula.isEmpty() && QGuiApplication::clipboard()->text() == formula;
    done(QDialog::Accepted);
}

QFont TfrmEBuilder::baseFont() const
{
    return pixelFont(QStringLiteral("Symbol"), 19);
}

QStringList TfrmEBuilder::displayLines() const
{
    QStringList lines;
    const int count = EQBuilder->lineCount();
    for (int i = 0; i < count; ++i)
        lines.append(EQBuilder->lineText(i));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TfrmEBuilder::btnInsertImageClick()
{
    pumpMessages();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int dpiX = screen ? qRound(screen->logicalDotsPerInchX()) : 96;
    const int dpiY = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    const QStringList lines = displayLines();
    const QSize picture = equationPictureSize(baseFont(), lines);
    const int lineHeight = QFontMetrics(baseFont()).height();
    // Twips: 5 pixels in from the left and top, 620 pixels to the right side.
    const QRect render(7200 / dpiX, 7200 / dpiY, 892800 / dpiX - 7200 / dpiX,
                       lineHeight * int(lines.size() + 1) * 1440 / dpiY - 7200 / dpiY);
    const int length = EQBuilder->length();
    pumpMessages();
    const bool written = toolclipboard::putPicture(
        picture, [&](QPainter& painter) { EQBuilder->formatRange(0, length, render, render, &painter); },
        {toolclipboard::PictureOptions().creator, toolclipboard::PictureOptions().title, dpiX});
    pumpMessages();
    EQBuilder->releaseFormatRange();
    pumpMessages();
    InsertAsImageRequested = written;
    done(QDialog::Accepted);
}

void TfrmEBuilder::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnOwner(this);
    FormShow();
}

void TfrmEBuilder::FormShow()
{
    InsertAsTextRequested = false;
    InsertAsImageRequested = false;
    EQBuilder->setSelection(std::min(lastSelectionLength_, EQBuilder->length()), 0);
    EQBuilder->scrollCaretIntoView();
    focusBox();
}

void TfrmEBuilder::done(int result)
{
    lastSelectionLength_ = EQBuilder->selLength();
    QDialog::done(result);
}
