#include "ParaFmt.h"

#include "platform/richedit/RichEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/SpinEdit.h"
#include "platform/widgets/WindowDrag.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>

using platform::ParaAttributes;

ParagraphFields ParagraphFields::fromParagraph(const ParaAttributes& p)
{
    ParagraphFields f;
    f.leftIndent = p.offset / 20;
    f.rightIndent = p.rightIndent / 20;
    f.firstIndent = p.startIndent / 20;
    f.alignment = int(p.alignment);
    f.spaceBefore = p.spaceBefore / 20;
    f.spaceAfter = p.spaceAfter / 20;
    f.lineSpacing = p.lineSpacing / 20;
    f.tabStop = p.tabs.isEmpty() ? 0 : p.tabs.first() / 20;
    if (f.tabStop == 0)
        f.tabStop = kDefaultTabStop;
    return f;
}

ParaAttributes ParagraphFields::toParagraph() const
{
    auto twips = [](int points, int low) { return std::clamp(points, low, kMaxPoints) * 20; };
    ParaAttributes p;
    p.mask = ParaAttributes::Offset | ParaAttributes::RightIndent | ParaAttributes::StartIndent
        | ParaAttributes::Alignment | ParaAttributes::SpaceBefore | ParaAttributes::SpaceAfter
        | ParaAttributes::LineSpacing | ParaAttributes::TabStops;
    p.offset = twips(leftIndent, -kMaxPoints);
    p.rightIndent = twips(rightIndent, -kMaxPoints);
    p.startIndent = twips(firstIndent, -kMaxPoints);
    p.alignment = platform::ParaAlignment(std::clamp(alignment, 0, 3));
    p.spaceBefore = twips(spaceBefore, 0);
    p.spaceAfter = twips(spaceAfter, 0);
    p.lineSpacingRule = lineSpacing <= 0 ? platform::LineSpacingRule::Single : platform::LineSpacingRule::AtLeast;
    p.lineSpacing = twips(lineSpacing, 0);
    const int stop = std::clamp(tabStop, -kMaxTabStop, kMaxTabStop) * 20;
    for (int i = 0; i < kTabCount; ++i)
        p.tabs.push_back((i + 1) * stop);
    return p;
}

QString conversionText(int points)
{
    // "#0.0#": two decimals, the second dropped when it is 0.
    auto format = [](double value) {
        QString text = QLocale().toString(value, 'f', 2);
        if (text.endsWith(u'0'))
            text.chop(1);
        return text;
    };
    const double inches = points / 72.0;
    return format(inches) + QStringLiteral(" Inch / ") + format(inches * 25.4) + QStringLiteral(" mm");
}

namespace {

platform::SpinEdit* field(QWidget* parent, const char* name, int tag, int low, int high, int step = 1)
{
    auto* f = new platform::SpinEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setProperty("Tag", tag);
    f->setRange(low, high);
    f->setSingleStep(step);
    f->setMinimumWidth(110);
    return f;
}

} // namespace

TParaFormatDlg::TParaFormatDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ParaFormatDlg"));
    setWindowTitle(QStringLiteral("Paragraph Formatting"));
    setFixedSize(639, 363);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);

    auto* title = new QLabel(QStringLiteral("Current Paragraph Attributes"), this);
    title->setObjectName(QStringLiteral("RbPanel1"));
    title->setAlignment(Qt::AlignCenter);
    title->setMinimumHeight(28);
    title->setAutoFillBackground(true);
    title->setStyleSheet(QStringLiteral("QLabel { background: #3a5f8f; color: white; font-weight: bold; }"));
    platform::installWindowDrag(title);
    outer->addWidget(title);

    RbPanel3 = new QWidget(this);
    RbPanel3->setObjectName(QStringLiteral("RbPanel3"));
    auto* body = new QGridLayout(RbPanel3);
    outer->addWidget(RbPanel3, 1);

    constexpr int kMax = ParagraphFields::kMaxPoints;
    indentation_ = new QGroupBox(QStringLiteral(" Indentation "), RbPanel3);
    auto* indentGrid = new QGridLayout(indentation_);
    FirstIndent = field(indentation_, "FirstIndent", 1, -kMax, kMax);
    LeftIndent = field(indentation_, "LeftIndent", 2, -kMax, kMax);
    RightIndent = field(indentation_, "RightIndent", 3, -kMax, kMax);
    Label11 = new QLabel(indentation_);
    spacing_ = new QGroupBox(QStringLiteral(" Spacing "), RbPanel3);
    auto* spaceGrid = new QGridLayout(spacing_);
    SpaceBefore = field(spacing_, "SpaceBefore", 1, 0, kMax);
    SpaceAfter = field(spacing_, "SpaceAfter", 2, 0, kMax);
    LineSpacing = field(spacing_, "LineSpacing", 3, 0, kMax, 5);
    Label14 = new QLabel(spacing_);
    auto row = [](QGridLayout* grid, int r, const char* caption, QWidget* edit) {
        auto* label = new QLabel(QString::fromLatin1(caption));
        label->setBuddy(edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(new QLabel(QStringLiteral("pt")), r, 2);
    };
    row(indentGrid, 0, "&First line: ", FirstIndent);
    row(indentGrid, 1, "Hanging Left: ", LeftIndent);
    row(indentGrid, 2, "Right Indent:", RightIndent);
    indentGrid->addWidget(Label11, 3, 0, 1, 3);
    row(spaceGrid, 0, "Space &before: ", SpaceBefore);
    row(spaceGrid, 1, "Space &after: ", SpaceAfter);
    row(spaceGrid, 2, "Li&ne spacing: ", LineSpacing);
    spaceGrid->addWidget(Label14, 3, 0, 1, 3);
    body->addWidget(indentation_, 0, 0);
    body->addWidget(spacing_, 0, 1);

    auto* alignBox = new QGroupBox(QStringLiteral(" Alignment "), RbPanel3);
    alignBox->setObjectName(QStringLiteral("Alignment"));
    auto* alignRow = new QHBoxLayout(alignBox);
    Alignment = new QButtonGroup(this);
    int index = 0;
    for (const char* caption : {"Left", "Right", "Center", "Justify"}) {
        auto* radio = new QRadioButton(QString::fromLatin1(caption), alignBox);
        Alignment->addButton(radio, index++);
        alignRow->addWidget(radio);
    }
    body->addWidget(alignBox, 1, 0, 1, 2);

    auto* tabRow = new QHBoxLayout;
    tabRow->addWidget(new QLabel(QStringLiteral("Tab Size In Current Paragraph:")));
    TabStops = field(RbPanel3, "TabStops", 0, -ParagraphFields::kMaxTabStop, ParagraphFields::kMaxTabStop);
    TabStops->setValue(ParagraphFields::kDefaultTabStop);
    tabRow->addWidget(TabStops);
    tabRow->addWidget(new QLabel(QStringLiteral("pt")));
    Label9 = new QLabel(RbPanel3);
    tabRow->addWidget(Label9);
    tabRow->addStretch();
    body->addLayout(tabRow, 2, 0, 1, 2);
    body->addWidget(new QLabel(QStringLiteral("Default Value: 36 Points / 0.5 Inch / 12.7 mm"), RbPanel3), 3, 0, 1, 2);
    for (QLabel* label : {Label9, Label11, Label14})
        label->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addSpacing(12);
    outer->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (platform::SpinEdit* f : {FirstIndent, LeftIndent, RightIndent, SpaceBefore, SpaceAfter, LineSpacing, TabStops}) {
        // Every change applies at once: buttons and typing alike.
        connect(f, &QSpinBox::valueChanged, this, [this] {
            if (!loading_)
                ApplyToParagraph();
        });
        QLabel* label = conversionLabelOf(f);
        for (auto signal : {&platform::SpinEdit::upClicked, &platform::SpinEdit::downClicked,
                            &platform::SpinEdit::enterPressed})
            connect(f, signal, this, [this, label, f] { showConversion(label, f); });
        f->installEventFilter(this);
    }
    connect(Alignment, &QButtonGroup::idClicked, this, [this] {
        if (isVisible() && !loading_)
            ApplyToParagraph();
    });
    for (QWidget* w : {RbPanel3, static_cast<QWidget*>(indentation_), static_cast<QWidget*>(spacing_)})
        w->installEventFilter(this);
}

QLabel* TParaFormatDlg::conversionLabelOf(const QObject* f) const
{
    if (f == TabStops)
        return Label9;
    if (f == FirstIndent || f == LeftIndent || f == RightIndent)
        return Label11;
    return Label14;
}

void TParaFormatDlg::showConversion(QLabel* label, const platform::SpinEdit* f)
{
    label->setText(conversionText(f->value()));
    label->show();
}

bool TParaFormatDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == RbPanel3 || watched == indentation_ || watched == spacing_) {
            for (QLabel* label : {Label9, Label11, Label14})
                label->hide();
        } else if (watched == TabStops) {
            Label9->show();
        } else if (auto* f = qobject_cast<platform::SpinEdit*>(watched)) {
            showConversion(conversionLabelOf(f), f);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TParaFormatDlg::LoadFromParagraph(const platform::ParaAttributes& paragraph)
{
    loading_ = true;
    const ParagraphFields f = ParagraphFields::fromParagraph(paragraph);
    LeftIndent->setValue(f.leftIndent);
    RightIndent->setValue(f.rightIndent);
    FirstIndent->setValue(f.firstIndent);
    if (QAbstractButton* b = Alignment->button(f.alignment))
        b->setChecked(true);
    SpaceBefore->setValue(f.spaceBefore);
    SpaceAfter->setValue(f.spaceAfter);
    LineSpacing->setValue(f.lineSpacing);
    TabStops->setValue(f.tabStop);
    Label9->setText(conversionText(TabStops->value()));
    loading_ = false;
}

ParagraphFields TParaFormatDlg::fields() const
{
    ParagraphFields f;
    f.firstIndent = FirstIndent->value();
    f.leftIndent = LeftIndent->value();
    f.rightIndent = RightIndent->value();
    f.spaceBefore = SpaceBefore->value();
    f.spaceAfter = SpaceAfter->value();
    f.lineSpacing = LineSpacing->value();
    f.alignment = std::max(0, Alignment->checkedId());
    f.tabStop = TabStops->value();
    return f;
}

void TParaFormatDlg::ApplyToParagraph()
{
    if (ParaAttributes)
        ParaAttributes->setParaAttributes(fields().toParagraph());
}

bool ShowParagraphDialog(platform::RichEdit& editor)
{
    // Owned by the window it is shown over, so closing that window ends it too.
    QPointer<TParaFormatDlg> dialog = new TParaFormatDlg(editor.window());
    const auto free = qScopeGuard([&dialog] { delete dialog.data(); });
    dialog->ParaAttributes = &editor;
    dialog->LoadFromParagraph(editor.paraAttributes());
    if (QWidget* main = editor.window())
        dialog->move(main->mapToGlobal(main->rect().center()) - QPoint(dialog->width() / 2, dialog->height() / 2));
    const bool ok = platform::Dialogs::instance().execDialog(*dialog) == QDialog::Accepted;
    if (ok && dialog)
        dialog->ApplyToParagraph();
    return ok && dialog;
}
