#include "WordCount.h"

#include "platform/widgets/FillGradient.h"
#include "platform/widgets/WindowDrag.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class GradientPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        platform::FillGradient(p, rect(), {QColor(0, 128, 192), QColor(150, 200, 240)});
    }
};

} // namespace

TWordCountForm::TWordCountForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(379, 279);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(239, 235, 222));
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RbPanel1 = new GradientPanel(this);
    RbPanel1->setFixedHeight(45);
    RbPanel1->setCursor(Qt::PointingHandCursor);
    auto* titleLayout = new QVBoxLayout(RbPanel1);
    caption_ = new QLabel(QStringLiteral("Document Word Properties"), RbPanel1);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    titleLayout->addWidget(caption_);
    platform::installWindowDrag(RbPanel1);
    layout->addWidget(RbPanel1);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(24, 12, 24, 12);
    const char* captions[] = {"Words", "Characters without spaces", "Non-AlphaNumeric Characters",
                              "Characters in Total", "Lines", "Words per Line"};
    QLabel** valueLabels[] = {&Label7, &Label8, &Label9, &Label12, &Label10, &Label11};
    for (int row = 0; row < 6; ++row) {
        grid->addWidget(new QLabel(QString::fromLatin1(captions[row]), this), row, 0);
        *valueLabels[row] = new QLabel(QStringLiteral("0"), this);
        (*valueLabels[row])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(*valueLabels[row], row, 1);
    }
    layout->addLayout(grid, 1);

    dxButton1 = new QPushButton(QStringLiteral("  Close"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(dxButton1);
    bottom->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(bottom);
    connect(dxButton1, &QPushButton::clicked, this, &TWordCountForm::dxButton1Click);
}

void TWordCountForm::showCounts(const QString& title, const QStringList& values)
{
    caption_->setText(title);
    QLabel* labels[] = {Label7, Label8, Label9, Label12, Label10, Label11};
    for (int i = 0; i < 6 && i < values.size(); ++i)
        labels[i]->setText(values[i]);
}

QString TWordCountForm::titleCaption() const
{
    return caption_->text();
}

QStringList TWordCountForm::values() const
{
    return {Label7->text(), Label8->text(), Label9->text(), Label12->text(), Label10->text(), Label11->text()};
}

void TWordCountForm::dxButton1Click()
{
    accept();
}
