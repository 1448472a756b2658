#include "Margins.h"

#include "ToolWindowParts.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/SpinEdit.h"
#include "platform/widgets/WindowDrag.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "#0.0#": at least one digit before the point, one or two after it.
QString inches(int millimetres)
{
    QString text = QString::number(millimetres / 25.4, 'f', 2);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

const QList<QColor> kTitleColours{QColor(16, 132, 208), QColor(113, 184, 255)};
const QList<QColor> kButtonColours{QColor(0, 159, 0), QColor(3, 199, 82)};

} // namespace

QVBoxLayout* buildPageSetupDialog(QDialog* dialog, const QString& caption, QSize size)
{
    QVBoxLayout* root = buildToolWindow(dialog, caption, size);
    if (auto* title = dialog->findChild<TitlePanel*>())
        title->setColors(kTitleColours);
    dialog->setAutoFillBackground(true);
    dialog->setPalette(QPalette(QColor(239, 235, 222)));
    platform::installWindowDrag(dialog);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 12, 14, 12);
    root->addLayout(body, 1);
    return body;
}

QWidget* roundedPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid silver; border-radius: 8px; }")
                             .arg(QString::fromLatin1(name)));
    return panel;
}

void addApplyAndClose(QDialog* dialog, QPushButton*& apply, QPushButton*& close)
{
    auto* bar = new ButtonBar(dialog);
    bar->setColors(kButtonColours);
    apply = bar->add("  Apply");
    apply->setToolTip(QStringLiteral("Apply Changes"));
    close = bar->add("  Close");
    close->setToolTip(QStringLiteral("Close"));
    dialog->layout()->addWidget(bar); // at the foot, below the fields
    QObject::connect(apply, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
}

QString marginInchesText(int tag, const DocumentPrint::MarginSet& v)
{
    const QString lead = QStringLiteral("Value in Inches: ");
    switch (tag) {
    case 1:
        return lead + inches(v.top) + QStringLiteral(" >> Including Header: ") + inches(v.top + v.header);
    case 2:
        return lead + inches(v.left);
    case 3:
        return lead + inches(v.bottom) + QStringLiteral(" >> Including Footer: ") + inches(v.bottom + v.footer);
    case 4:
        return lead + inches(v.right);
    case 5:
        return lead + inches(v.header);
    case 6:
        return lead + inches(v.footer);
    default:
        return lead + QStringLiteral("0");
    }
}

TMarginsForm::TMarginsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MarginsForm"));
    QVBoxLayout* body = buildPageSetupDialog(this, QStringLiteral("Page Margins"), QSize(360, 330));

    RbPanel3 = roundedPanel(this, "RbPanel3");
    RbPanel3->setMouseTracking(true);
    RbPanel3->installEventFilter(this);
    auto* grid = new QGridLayout(RbPanel3);
    grid->setContentsMargins(16, 12, 16, 12);
    const auto field = [this, grid](const char* name, const char* label, int tag, int low, int high, int value, int row,
                                    int column) {
        auto* f = new platform::SpinEdit(RbPanel3);
        f->setObjectName(QString::fromLatin1(name));
        f->setProperty("Tag", tag);
        f->setRange(low, high);
        f->setValue(value);
        f->setMouseTracking(true);
        f->installEventFilter(this);
        if (QLineEdit* edit = f->findChild<QLineEdit*>()) {
            edit->setMouseTracking(true);
            edit->installEventFilter(this);
            if (high < 100)
                edit->setMaxLength(2);
        }
        grid->addWidget(new QLabel(QString::fromLatin1(label), RbPanel3), row, column);
        grid->addWidget(f, row, column + 1);
        connect(f, &QSpinBox::valueChanged, this, [this, f] { SpinEdit2Change(f); });
        return f;
    };
    SpinEdit2 = field("SpinEdit2", "Top", 1, 1, 100, 19, 0, 0);
    SpinEdit1 = field("SpinEdit1", "Left", 2, 1, 100, 19, 0, 2);
    SpinEdit4 = field("SpinEdit4", "Bottom", 3, 1, 100, 19, 1, 0);
    SpinEdit3 = field("SpinEdit3", "Right", 4, 1, 100, 19, 1, 2);
    SpinHeader = field("SpinHeader", "Header", 5, 5, 15, 10, 2, 0);
    SpinFooter = field("SpinFooter", "Footer", 6, 5, 15, 10, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Millimeters"), RbPanel3), 3, 0, 1, 4, Qt::AlignCenter);
    Label6 = new QLabel(QStringLiteral("Value in Inches: 0"), RbPanel3);
    Label6->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
    Label6->hide();
    grid->addWidget(Label6, 4, 0, 1, 4, Qt::AlignCenter);

    body->addWidget(RbPanel3);
    addApplyAndClose(this, btnApply, btnClose);
}

DocumentPrint::MarginSet TMarginsForm::values() const
{
    return {SpinEdit1->value(), SpinEdit2->value(), SpinEdit3->value(), SpinEdit4->value(), SpinHeader->value(),
            SpinFooter->value()};
}

void TMarginsForm::setMargins(int left, int top, int right, int bottom)
{
    SpinEdit1->setValue(left);
    SpinEdit2->setValue(top);
    SpinEdit3->setValue(right);
    SpinEdit4->setValue(bottom);
}

void TMarginsForm::SpinEdit2Change(QObject* field)
{
    Label6->setText(marginInchesText(field->property("Tag").toInt(), values()));
    Label6->show();
}

void TMarginsForm::RbPanel3MouseMove()
{
    Label6->hide();
}

bool TMarginsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == RbPanel3) {
            RbPanel3MouseMove();
        } else {
            // The field itself, or its edit box.
            QObject* field = watched->property("Tag").isValid() ? watched : watched->parent();
            if (field && field->property("Tag").isValid())
                SpinEdit2Change(field);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMarginsForm::accept()
{
    if (CheckMargins) {
        const QString refusal = CheckMargins(values());
        if (!refusal.isEmpty()) {
            platform::showError(refusal);
            return;
        }
    }
    QDialog::accept();
}
