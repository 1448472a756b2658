#include "PageExport.h"

QPointer<TfrmExport> frmExport;

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmExport::TfrmExport(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Document Export Status..."));
    setModal(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    lblStatus = new QLabel(QStringLiteral("Exporting Data..."), this);
    Animation = new QProgressBar(this);
    Animation->setRange(0, 0); // a busy bar moves by itself
    Animation->setTextVisible(false);
    Animation->setFixedHeight(12);
    lblProgBar = new QLabel(QStringLiteral("0%"), this);
    lblProgBar->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblStatus);
    layout->addWidget(Animation);
    layout->addWidget(lblProgBar);
    setFixedSize(260, 110);
}

void TfrmExport::beginExport()
{
    running_ = true;
    cancelled_ = false;
    lblProgBar->setText(QStringLiteral("0%"));
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    show();
    raise();
}

void TfrmExport::endExport()
{
    running_ = false;
    close();
}

void TfrmExport::FormClose() { lblProgBar->setText(QStringLiteral("0%")); }

void TfrmExport::setPercent(int percent) { lblProgBar->setText(QString::number(percent) + QLatin1Char('%')); }

void TfrmExport::closeEvent(QCloseEvent* event)
{
    // Closed by the user while an export runs: the export stops at its next page.
    if (running_)
        cancelled_ = true;
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmExport::reject()
{
    // Escape is a close too.
    if (running_)
        cancelled_ = true;
    FormClose();
    QDialog::reject();
}
