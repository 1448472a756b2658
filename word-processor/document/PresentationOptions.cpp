#include "PresentationOptions.h"

QPointer<TfrmPresentation> frmPresentation;

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/WindowDrag.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

const QStringList& PresentationChoice::screenSizes()
{
    static const QStringList sizes{QStringLiteral("800 x 600"), QStringLiteral("900 x 675"), QStringLiteral("1000 x 750")};
    return sizes;
}

QSize PresentationChoice::pageSize() const
{
    switch (selected) {
    case PresentationSize::FullPage: return ExportPages::kPageBitmap;
    case PresentationSize::HalfPage: return QSize(693, 485);
    case PresentationSize::Screen43: break;
    }
    static const QSize screens[] = {{800, 600}, {900, 675}, {1000, 750}};
    return screens[screenIndex];
}

void ChoicePanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

void ChoicePanel::enterEvent(QEnterEvent* event)
{
    emit entered();
    QLabel::enterEvent(event);
}

namespace {

QFrame* bevel(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->hide();
    return frame;
}

} // namespace

TfrmPresentation::TfrmPresentation(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Presentation Options"));
    setFixedSize(634, 253);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* title = new QLabel(QStringLiteral("Presentation Page Options"), this);
    RbPanel1 = title;
    title->setFixedHeight(26);
    title->setCursor(Qt::PointingHandCursor);
    title->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; padding-left: 8px;"
                                        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3C8CC8, stop:1 #0A4E84); }"));
    platform::installWindowDrag(title);
    outer->addWidget(title);

    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // Left: the page size.
    RbPanel3 = new QWidget(this);
    RbPanel3->setMouseTracking(true);
    RbPanel3->installEventFilter(this);
    auto* sizes = new QGridLayout(RbPanel3);
    sizes->addWidget(new QLabel(QStringLiteral("Presentation Page Size"), RbPanel3), 0, 0, 1, 4);
    auto choicePanel = [this](const QString& text) {
        auto* p = new ChoicePanel(text, RbPanel3);
        p->setAlignment(Qt::AlignCenter);
        p->setAutoFillBackground(true);
        p->setCursor(Qt::PointingHandCursor);
        return p;
    };
    Panel1 = choicePanel(QStringLiteral("Full Page"));
    Panel1->setFixedSize(70, 100);
    Panel2 = choicePanel(QStringLiteral("Half Page"));
    Panel3 = choicePanel(QStringLiteral("Half Page"));
    Panel2->setFixedSize(70, 48);
    Panel3->setFixedSize(70, 48);
    Panel4 = choicePanel(QStringLiteral("Screen Size 4:3"));
    Panel4->setFixedSize(130, 100);
    Panel4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3 = new ChoicePanel(choice.screenLabel(), Panel4);
    Label3->setGeometry(0, 50, 130, 20);
    Label3->setAlignment(Qt::AlignCenter);
    auto* halves = new QVBoxLayout;
    halves->setSpacing(4);
    halves->addWidget(Panel2);
    halves->addWidget(Panel3);
    sizes->addWidget(Panel1, 1, 0);
    sizes->addLayout(halves, 1, 1);
    sizes->addWidget(Panel4, 1, 2);
    dxToolButton1 = new QToolButton(RbPanel3);
    dxToolButton1->setArrowType(Qt::LeftArrow);
    dxToolButton1->setToolTip(QStringLiteral("Smaller"));
    dxToolButton2 = new QToolButton(RbPanel3);
    dxToolButton2->setArrowType(Qt::RightArrow);
    dxToolButton2->setToolTip(QStringLiteral("Larger"));
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(dxToolButton1);
    arrows->addWidget(dxToolButton2);
    sizes->addLayout(arrows, 2, 2);
    Bevel1 = bevel(RbPanel3);
    Bevel2 = bevel(RbPanel3);
    Bevel3 = bevel(RbPanel3);
    body->addWidget(RbPanel3, 1);

    // Right: time and frame.
    auto* right = new QWidget(this);
    auto* options = new QGridLayout(right);
    options->addWidget(new QLabel(QStringLiteral("Set the Viewing Time Per Page"), right), 0, 0, 1, 3);
    RxSpinEdit1 = new QSpinBox(right);
    RxSpinEdit1->setRange(5, 60);
    RxSpinEdit1->setValue(15);
    options->addWidget(RxSpinEdit1, 1, 0);
    options->addWidget(new QLabel(QStringLiteral("Seconds"), right), 1, 1);
    chkFrame = new QCheckBox(QStringLiteral("Add a frame to each page."), right);
    options->addWidget(chkFrame, 2, 0, 1, 3);
    options->addWidget(new QLabel(QStringLiteral("Frame Colour:"), right), 3, 0);
    Panel5 = new QLabel(right);
    Panel5->setFixedSize(40, 20);
    Panel5->setAutoFillBackground(true);
    options->addWidget(Panel5, 3, 1);
    RbButton3 = new QPushButton(QStringLiteral("..."), right);
    RbButton3->setFixedWidth(30);
    options->addWidget(RbButton3, 3, 2);
    body->addWidget(right, 1);

    btnClose = new QPushButton(QStringLiteral("Save"), this);
    btnClose->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 4, 8, 8);
    bottom->addStretch();
    bottom->addWidget(btnClose);
    outer->addLayout(bottom);

    connect(Panel1, &ChoicePanel::clicked, this, &TfrmPresentation::Panel1Click);
    connect(Panel2, &ChoicePanel::clicked, this, &TfrmPresentation::Panel2Click);
    connect(Panel3, &ChoicePanel::clicked, this, &TfrmPresentation::Panel2Click);
    connect(Panel4, &ChoicePanel::clicked, this, &TfrmPresentation::Panel4Click);
    connect(Label3, &ChoicePanel::clicked, this, &TfrmPresentation::Panel4Click);
    connect(Panel1, &ChoicePanel::entered, this, &TfrmPresentation::Panel1MouseMove);
    connect(Panel2, &ChoicePanel::entered, this, &TfrmPresentation::Panel2MouseMove);
    connect(Panel3, &ChoicePanel::entered, this, &TfrmPresentation::Panel2MouseMove);
    connect(Panel4, &ChoicePanel::entered, this, &TfrmPresentation::Panel4MouseMove);
    connect(dxToolButton1, &QToolButton::clicked, this, &TfrmPresentation::dxToolButton1Click);
    connect(dxToolButton2, &QToolButton::clicked, this, &TfrmPresentation::dxToolButton2Click);
    connect(RbButton3, &QPushButton::clicked, this, &TfrmPresentation::RbButton3Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    setFrameColour(kSelectedColour);
    paintChoices();
}

ExportPages::AnimationSettings TfrmPresentation::settings() const
{
    ExportPages::AnimationSettings s;
    s.presentation = true;
    s.page = choice.pageSize();
    s.seconds = RxSpinEdit1->value();
    if (chkFrame->isChecked())
        s.frame = frameColour_;
    return s;
}

void TfrmPresentation::showEvent(QShowEvent* event)
{
    FormShow();
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

bool TfrmPresentation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RbPanel3 && event->type() == QEvent::MouseMove)
        RbPanel3MouseMove();
    return QDialog::eventFilter(watched, event);
}

void TfrmPresentation::FormShow() { showBevel(nullptr); }
void TfrmPresentation::RbPanel3MouseMove() { showBevel(nullptr); }
void TfrmPresentation::Panel1MouseMove() { showBevel(Bevel1); }
void TfrmPresentation::Panel2MouseMove() { showBevel(Bevel2); }
void TfrmPresentation::Panel4MouseMove() { showBevel(Bevel3); }

void TfrmPresentation::Panel1Click()
{
    choice.selected = PresentationSize::FullPage;
    paintChoices();
}

void TfrmPresentation::Panel2Click()
{
    choice.selected = PresentationSize::HalfPage;
    paintChoices();
}

void TfrmPresentation::Panel4Click()
{
    choice.selected = PresentationSize::Screen43;
    paintChoices();
}

void TfrmPresentation::dxToolButton1Click()
{
    choice.smaller();
    Label3->setText(choice.screenLabel());
}

void TfrmPresentation::dxToolButton2Click()
{
    choice.larger();
    Label3->setText(choice.screenLabel());
}

void TfrmPresentation::RbButton3Click()
{
    if (const std::optional<QColor> c = platform::Dialogs::instance().chooseColor(frameColour_))
        setFrameColour(*c);
}

void TfrmPresentation::showBevel(QFrame* shown)
{
    const std::pair<QFrame*, QWidget*> frames[] = {{Bevel1, Panel1}, {Bevel2, nullptr}, {Bevel3, Panel4}};
    for (const auto& [frame, around] : frames) {
        if (frame != shown) {
            frame->hide();
            continue;
        }
        // The half-page frame goes round both half panels.
        const QRect r = around ? around->geometry() : Panel2->geometry().united(Panel3->geometry());
        frame->setGeometry(r.adjusted(-3, -3, 3, 3));
        frame->show();
        frame->raise();
    }
}

void TfrmPresentation::paintChoices()
{
    const auto paint = [](QLabel* panel, bool selected) {
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, selected ? kSelectedColour : kUnselectedColour);
        pal.setColor(QPalette::WindowText, selected ? Qt::white : Qt::black);
        panel->setPalette(pal);
    };
    paint(Panel1, choice.selected == PresentationSize::FullPage);
    paint(Panel2, choice.selected == PresentationSize::HalfPage);
    paint(Panel3, choice.selected == PresentationSize::HalfPage);
    paint(Panel4, choice.selected == PresentationSize::Screen43);
    QPalette pal = Label3->palette();
    pal.setColor(QPalette::WindowText, choice.selected == PresentationSize::Screen43 ? Qt::white : Qt::black);
    Label3->setPalette(pal);
}

void TfrmPresentation::setFrameColour(const QColor& colour)
{
    frameColour_ = colour;
    QPalette pal = Panel5->palette();
    pal.setColor(QPalette::Window, colour);
    Panel5->setPalette(pal);
}
