#include "CreativeArt.h"

#include "ClipboardPicture.h"
#include "FormParts.h"
#include "Dialogs.h"
#include "FillGradient.h"
#include "SpinEdit.h"
#include "WindowDrag.h"

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int WheelStep = 10;

class TitlePanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        platform::FillGradient(p, rect(), {QColor(0, 64, 128), QColor(0, 128, 192)});
    }
};

QComboBox* styleBox(const QStringList& names, const QString& text, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(names);
    box->setEditText(text);
    return box;
}

} // namespace

TfrmCreativeArt::TfrmCreativeArt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    ArtInsertRequested = &ownFlag_;
    Screen = art::screenMetrics(QGuiApplication::primaryScreen());
    buildWindow();
    connectHandlers();
    // Wheel turns anywhere over the window reach the preview first.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

TfrmCreativeArt::~TfrmCreativeArt() = default;

void TfrmCreativeArt::buildWindow()
{
    setWindowTitle(QStringLiteral("Colourful Character Art for Text Ouput"));
    resize(800, 607);

    RbPanel1 = new TitlePanel(this);
    RbPanel1->setFixedHeight(45);
    RbPanel1->setCursor(Qt::PointingHandCursor);
    auto* title = new QLabel(QStringLiteral("Colourful Character Art Panel"), RbPanel1);
    QFont titleFont(QStringLiteral("Arial"), 12, QFont::Bold);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* titleLayout = new QHBoxLayout(RbPanel1);
    titleLayout->addWidget(title);
    platform::installWindowDrag(RbPanel1);

    // Left: the text and its font.
    auto* textGroup = new QGroupBox(QStringLiteral("Text"), this);
    textGroup->setFixedWidth(481);
    FontComboBox1 = new QFontComboBox(textGroup);
    RxSpinEdit1 = new platform::SpinEdit(textGroup);
    RxSpinEdit1->setRange(10, 100);
    RxSpinEdit1->setSingleStep(2);
    RxSpinEdit1->setValue(36);
    btnBold = new QToolButton(textGroup);
    btnBold->setText(QStringLiteral("B"));
    btnItalic = new QToolButton(textGroup);
    btnItalic->setText(QStringLiteral("I"));
    memo1 = new QTextEdit(textGroup);
    QPalette white = memo1->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    memo1->setPalette(white);
    setTextFont(QFont(QStringLiteral("Times New Roman"), 36));
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(QStringLiteral("Font:"), textGroup));
    fontRow->addWidget(FontComboBox1, 1);
    fontRow->addWidget(new QLabel(QStringLiteral("Font Size:"), textGroup));
    fontRow->addWidget(RxSpinEdit1);
    fontRow->addWidget(btnBold);
    fontRow->addWidget(btnItalic);
    auto* textLayout = new QVBoxLayout(textGroup);
    textLayout->addLayout(fontRow);
    textLayout->addWidget(memo1, 1);

    // Right: the style and its colours.
    auto* styleGroup = new QGroupBox(QStringLiteral("Creative Text Selections"), this);
    rdbGrayString = new QRadioButton(QStringLiteral("Gray string chequered text"), styleGroup);
    rdbStrokeFill = new QRadioButton(QStringLiteral("Pen stroke and fill text"), styleGroup);
    rdbEmbossed = new QRadioButton(QStringLiteral("Embossed text - { Shaded text }"), styleGroup);
    rdbEmbossed->setChecked(true);
    RxSpinEdit2 = new platform::SpinEdit(styleGroup);
    RxSpinEdit2->setRange(1, 5);
    RxSpinEdit2->setValue(1);
    ComboBox2 = styleBox({QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                          QStringLiteral("DashDot"), QStringLiteral("Clear")},
                         QStringLiteral("Solid"), styleGroup);
    Panel2 = new QLabel(styleGroup);
    RbButton4 = plainButton(QStringLiteral("..."), styleGroup);
    ComboBox1 = styleBox({QStringLiteral("Solid"), QStringLiteral("Cross"), QStringLiteral("Diagonal Cross"),
                          QStringLiteral("Back Diagonal"), QStringLiteral("Horizontal"),
                          QStringLiteral("Forward Diagonal"), QStringLiteral("Vertical"), QStringLiteral("Clear")},
                         QStringLiteral("Diagonal Cross"), styleGroup);
    Panel1 = new QLabel(styleGroup);
    RbButton3 = plainButton(QStringLiteral("..."), styleGroup);
    for (QLabel* swatch : {Panel1, Panel2}) {
        swatch->setFixedSize(60, 20);
        swatch->setAutoFillBackground(true);
        swatch->setFrameShape(QFrame::Box);
    }
    setSwatch(Panel2, QColor(0xC0, 0xC0, 0xC0));
    setSwatch(Panel1, QColor(0, 128, 192));
    auto* styleLayout = new QGridLayout(styleGroup);
    styleLayout->addWidget(rdbGrayString, 0, 0, 1, 3);
    styleLayout->addWidget(rdbStrokeFill, 1, 0, 1, 3);
    styleLayout->addWidget(rdbEmbossed, 2, 0, 1, 3);
    styleLayout->addWidget(new QLabel(QStringLiteral("Pen Width:"), styleGroup), 3, 0);
    styleLayout->addWidget(RxSpinEdit2, 3, 1, 1, 2);
    styleLayout->addWidget(new QLabel(QStringLiteral("Pen Style:"), styleGroup), 4, 0);
    styleLayout->addWidget(ComboBox2, 4, 1, 1, 2);
    styleLayout->addWidget(new QLabel(QStringLiteral("Pen / Font Colour:"), styleGroup), 5, 0);
    styleLayout->addWidget(Panel2, 5, 1);
    styleLayout->addWidget(RbButton4, 5, 2);
    styleLayout->addWidget(new QLabel(QStringLiteral("Fill Style:"), styleGroup), 6, 0);
    styleLayout->addWidget(ComboBox1, 6, 1, 1, 2);
    styleLayout->addWidget(new QLabel(QStringLiteral("Fill / Shade Colour:"), styleGroup), 7, 0);
    styleLayout->addWidget(Panel1, 7, 1);
    styleLayout->addWidget(RbButton3, 7, 2);

    // Below: the preview.
    auto* outputGroup = new QGroupBox(QStringLiteral("Creative Output Text"), this);
    ScrollBox1 = new QScrollArea(outputGroup);
    Image1 = new QLabel;
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setStyleSheet(QStringLiteral("background: transparent;"));
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setWidgetResizable(false);
    auto* outputLayout = new QVBoxLayout(outputGroup);
    outputLayout->addWidget(ScrollBox1);

    btnCopy = plainButton(QStringLiteral("Copy"), this);
    btnCopy->setEnabled(false);
    RbButton2 = plainButton(QStringLiteral("Insert"), this);
    RbButton1 = plainButton(QStringLiteral("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCopy);
    buttons->addWidget(RbButton2);
    buttons->addWidget(RbButton1);

    auto* top = new QHBoxLayout;
    top->addWidget(textGroup);
    top->addWidget(styleGroup, 1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addLayout(top);
    body->addWidget(outputGroup, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(RbPanel1);
    layout->addLayout(body, 1);
}

void TfrmCreativeArt::connectHandlers()
{
    connect(memo1, &QTextEdit::textChanged, this, &TfrmCreativeArt::btnApplyClick);
    for (QRadioButton* mode : {rdbGrayString, rdbStrokeFill, rdbEmbossed})
        connect(mode, &QRadioButton::clicked, this, &TfrmCreativeArt::btnApplyClick);
    connect(ComboBox1, &QComboBox::editTextChanged, this, &TfrmCreativeArt::btnApplyClick);
    connect(ComboBox2, &QComboBox::editTextChanged, this, &TfrmCreativeArt::btnApplyClick);
    connect(RxSpinEdit2, &QSpinBox::valueChanged, this, &TfrmCreativeArt::btnApplyClick);
    connect(FontComboBox1, &QFontComboBox::currentFontChanged, this, &TfrmCreativeArt::FontComboBox1Change);
    connect(RxSpinEdit1, &platform::SpinEdit::upClicked, this, &TfrmCreativeArt::RxSpinEdit1Change);
    connect(RxSpinEdit1, &platform::SpinEdit::downClicked, this, &TfrmCreativeArt::RxSpinEdit1Change);
    connect(RxSpinEdit1, &platform::SpinEdit::enterPressed, this, &TfrmCreativeArt::RxSpinEdit1Change);
    connect(btnBold, &QToolButton::clicked, this, &TfrmCreativeArt::btnBoldClick);
    connect(btnItalic, &QToolButton::clicked, this, &TfrmCreativeArt::btnItalicClick);
    connect(RbButton4, &QPushButton::clicked, this, &TfrmCreativeArt::RbButton4Click);
    connect(RbButton3, &QPushButton::clicked, this, &TfrmCreativeArt::RbButton3Click);
    connect(btnCopy, &QPushButton::clicked, this, &TfrmCreativeArt::btnCopyClick);
    connect(RbButton2, &QPushButton::clicked, this, &TfrmCreativeArt::RbButton2Click);
    connect(RbButton1, &QPushButton::clicked, this, &TfrmCreativeArt::RbButton1Click);
}

void TfrmCreativeArt::setSwatch(QLabel* swatch, const QColor& color)
{
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, color);
    swatch->setPalette(p);
}

QColor TfrmCreativeArt::penColor() const { return Panel2->palette().color(QPalette::Window); }

QColor TfrmCreativeArt::fillColor() const { return Panel1->palette().color(QPalette::Window); }

art::ArtSettings TfrmCreativeArt::settings() const
{
    art::ArtSettings s;
    // The box's paragraphs joined as the platform's text boxes give them.
    s.text = memo1->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    s.font = memo1->font();
    s.mode = rdbGrayString->isChecked() ? art::ArtMode::GrayString
        : rdbStrokeFill->isChecked()    ? art::ArtMode::StrokeFill
                                        : art::ArtMode::Embossed;
    s.penWidth = RxSpinEdit2->value();
    s.penStyle = ComboBox2->currentText();
    s.fillStyle = ComboBox1->currentText();
    s.penColor = penColor();
    s.fillColor = fillColor();
    return s;
}

void TfrmCreativeArt::focusText()
{
    if (memo1->isEnabled())
        memo1->setFocus();
}

void TfrmCreativeArt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShow) {
        FirstShow = false;
        FontComboBox1->setCurrentFont(QFont(QStringLiteral("Times New Roman")));
        memo1->setPlainText(QStringLiteral("Place Your Text Here "));
        memo1->selectAll();
    }
    focusText();
}

// --- rendering -------------------------------------------------------------------------

void TfrmCreativeArt::btnApplyClick()
{
    picture_ = art::renderArt(settings(), Screen);
    pictureComplete_ = picture_.status.ok();
    Image1->setPixmap(picture_.preview.isNull() ? QPixmap() : QPixmap::fromImage(picture_.preview));
    Image1->resize(picture_.preview.isNull() ? QSize(0, 0) : picture_.preview.size());
    if (!pictureComplete_) {
        platform::showError(picture_.status.error());
        return;
    }
    btnCopy->setEnabled(true);
    focusText();
}

void TfrmCreativeArt::setTextFont(const QFont& font)
{
    memo1->setFont(font);
    memo1->document()->setDefaultFont(font);
}

// The font commands change the box's font; the box shows it at once, so the picture
// follows at once too.
void TfrmCreativeArt::FontComboBox1Change()
{
    QFont font = memo1->font();
    font.setFamily(FontComboBox1->currentFont().family());
    setTextFont(font);
    btnApplyClick();
}

void TfrmCreativeArt::RxSpinEdit1Change()
{
    QFont font = memo1->font();
    font.setPointSize(RxSpinEdit1->value());
    setTextFont(font);
    btnApplyClick();
}

void TfrmCreativeArt::btnBoldClick()
{
    QFont font = memo1->font();
    font.setBold(!font.bold());
    setTextFont(font);
    btnApplyClick();
}

void TfrmCreativeArt::btnItalicClick()
{
    QFont font = memo1->font();
    font.setItalic(!font.italic());
    setTextFont(font);
    btnApplyClick();
}

void TfrmCreativeArt::RbButton4Click()
{
    if (const auto colour = platform::Dialogs::instance().chooseColor(penColor())) {
        setSwatch(Panel2, *colour);
        btnApplyClick();
    }
}

void TfrmCreativeArt::RbButton3Click()
{
    if (const auto colour = platform::Dialogs::instance().chooseColor(fillColor())) {
        setSwatch(Panel1, *colour);
        btnApplyClick();
    }
}

// --- buttons ---------------------------------------------------------------------------

void TfrmCreativeArt::btnCopyClick()
{
    if (pictureComplete_)
        clipboard_picture::putMetafile(picture_.metafile, picture_.preview);
}

void TfrmCreativeArt::RbButton2Click()
{
    btnCopy->setEnabled(false);
    // A picture that failed half-way stays on the screen only.
    if (pictureComplete_)
        clipboard_picture::putMetafile(picture_.metafile, picture_.preview);
    *ArtInsertRequested = pictureComplete_;
    QApplication::processEvents();
    accept();
}

void TfrmCreativeArt::RbButton1Click()
{
    btnCopy->setEnabled(true);
    *ArtInsertRequested = false;
    reject();
}

// --- the wheel -------------------------------------------------------------------------

bool TfrmCreativeArt::FormMouseWheel(int steps)
{
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    const int range = Image1->height();
    if (range <= 0)
        return false;
    for (; steps < 0; ++steps) {
        if (bar->value() < range - WheelStep)
            bar->setValue(bar->value() + WheelStep);
    }
    for (; steps > 0; --steps)
        bar->setValue(std::max(bar->value() - WheelStep, 0));
    return true;
}

bool TfrmCreativeArt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        wheelRest_ += wheel->angleDelta().y();
        const int steps = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
        wheelRest_ -= steps * QWheelEvent::DefaultDeltasPerStep;
        if (Image1->height() <= 0) {
            wheelRest_ = 0;
            return QDialog::eventFilter(watched, event);
        }
        FormMouseWheel(steps);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
