#include "HeaderF.h"

#include "Margins.h"
#include "ToolWindowParts.h"
#include "platform/widgets/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kCaptionLength = 40;
constexpr int kSmallestFont = 8, kLargestFont = 12;

} // namespace

const QString THeaderFooterForm::kHelpText = QStringLiteral(
    "This is a short help tutorial for Header and Footers.\r\n\r\nPrinted on: {DATE}\r\n\r\nPage: {PAGE} of "
    "{NUMPAGES}\r\n\r\nTime: {TIME}");

THeaderFooterForm::THeaderFooterForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HeaderFooterForm"));
    QVBoxLayout* body = buildPageSetupDialog(this, QStringLiteral("Header and Footer"), QSize(520, 400));
    QFont arial(QStringLiteral("Arial"));
    int number = 0;
    const auto band = [&](const char* name, const char* title, QLineEdit*& left, QLineEdit*& centre, QLineEdit*& right) {
        QWidget* panel = roundedPanel(this, name);
        auto* grid = new QGridLayout(panel);
        grid->addWidget(new QLabel(QString::fromLatin1(title), panel), 0, 0, 1, 3);
        const char* labels[] = {"Left Text", "Center Text", "Right Text"};
        QLineEdit** edits[] = {&left, &centre, &right};
        for (int i = 0; i < 3; ++i) {
            grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), panel), 1, i);
            auto* edit = new QLineEdit(panel);
            edit->setObjectName(QStringLiteral("Edit%1").arg(++number));
            edit->setMaxLength(kCaptionLength);
            edit->setFont(arial);
            grid->addWidget(edit, 2, i);
            *edits[i] = edit;
        }
        body->addWidget(panel);
        return grid;
    };
    band("RbPanel2", "Header", Edit1, Edit2, Edit3);
    band("RbPanel3", "Footer", Edit4, Edit5, Edit6);

    QWidget* lines = roundedPanel(this, "RbPanel4");
    auto* row = new QGridLayout(lines);
    row->addWidget(new QLabel(QStringLiteral("Line Type:"), lines), 0, 0);
    ComboBox1 = new QComboBox(lines);
    ComboBox1->addItems({QStringLiteral("Solid"), QStringLiteral("Dotted"), QStringLiteral("DashDot"),
                         QStringLiteral("DashDotDot")});
    ComboBox1->setCurrentIndex(0);
    row->addWidget(ComboBox1, 0, 1);
    dxCheckBox1 = new QCheckBox(QStringLiteral("Show Header Line"), lines);
    dxCheckBox2 = new QCheckBox(QStringLiteral("Show Footer Line"), lines);
    row->addWidget(dxCheckBox1, 0, 2);
    row->addWidget(dxCheckBox2, 0, 3);
    RbButton4 = new QPushButton(QStringLiteral("    Font"), lines);
    RbButton3 = new QPushButton(QStringLiteral("Line Colour"), lines);
    SpeedButton1 = new QToolButton(lines);
    SpeedButton1->setText(QStringLiteral("?"));
    SpeedButton1->setToolTip(QStringLiteral("Help..."));
    SpeedButton1->setCursor(Qt::WhatsThisCursor);
    row->addWidget(RbButton4, 1, 0);
    row->addWidget(RbButton3, 1, 1);
    row->addWidget(SpeedButton1, 1, 3, Qt::AlignRight);
    body->addWidget(lines);
    addApplyAndClose(this, btnApply, btnClose);


    connect(RbButton4, &QPushButton::clicked, this, &THeaderFooterForm::dxButton3Click);
    connect(RbButton3, &QPushButton::clicked, this, &THeaderFooterForm::dxButton4Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &THeaderFooterForm::SpeedButton1Click);
}

std::optional<Qt::PenStyle> THeaderFooterForm::lineStyle() const
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    const int item = ComboBox1->currentIndex();
    if (item < 0 || item > 3)
        return std::nullopt;
    return styles[item];
}

void THeaderFooterForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnOwner(this);
    FormActivate();
}

void THeaderFooterForm::FormActivate()
{
    Edit1->setFocus();
}

void THeaderFooterForm::dxButton3Click()
{
    const std::optional<platform::FontChoice> chosen = platform::Dialogs::instance().chooseFont({Edit1->font(), Qt::black});
    if (!chosen)
        return;
    // The captions' sizes are 8 to 12 points.
    QFont font = chosen->font;
    font.setPointSizeF(std::clamp(font.pointSizeF() > 0 ? font.pointSizeF() : 10.0, double(kSmallestFont),
                                  double(kLargestFont)));
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        edit->setFont(font);
}

void THeaderFooterForm::dxButton4Click()
{
    // The colour dialog always starts on black.
    const std::optional<QColor> chosen = platform::Dialogs::instance().chooseColor(Qt::black);
    if (!chosen)
        return;
    LineColour = *chosen;
    QPalette palette = RbButton3->palette();
    palette.setColor(QPalette::ButtonText, LineColour);
    RbButton3->setPalette(palette);
}

void THeaderFooterForm::SpeedButton1Click()
{
    platform::Dialogs::instance().message(platform::MessageKind::Information, kHelpText, unsigned(platform::Button::Ok));
}
