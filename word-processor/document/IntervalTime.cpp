#include "IntervalTime.h"

QPointer<TfrmInterval> frmInterval;

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmInterval::TfrmInterval(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Viewing Time Interval"));
    setFixedSize(267, 156);
    auto* outer = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setStyleSheet(QStringLiteral("QFrame { background: white; border-radius: 8px; }"));
    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(new QLabel(QStringLiteral("Set the Viewing Time Per Page"), panel));
    auto* row = new QHBoxLayout;
    RxSpinEdit1 = new QSpinBox(panel);
    RxSpinEdit1->setRange(5, 60);
    RxSpinEdit1->setValue(5);
    row->addWidget(RxSpinEdit1);
    row->addWidget(new QLabel(QStringLiteral("Seconds"), panel));
    row->addStretch();
    inner->addLayout(row);
    outer->addWidget(panel);
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnSave->setDefault(true);
    outer->addWidget(btnSave, 0, Qt::AlignRight);
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
}

int TfrmInterval::seconds() const { return RxSpinEdit1->value(); }
