#include "PrintReport.h"

#include "ApplicationPrinter.h"
#include "ContactReport.h"
#include "Dialogs.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

using namespace address_book;

namespace {
constexpr int kPreviewDpi = 96;
// Smaller on a screen that cannot hold it, so the window never runs off the screen.
constexpr QSize kPreviewSize(860, 900);
}

platform::Status address_book::printContactReport(const std::vector<ContactRecord>& records)
{
    platform::ApplicationPrinter& printer = platform::ApplicationPrinter::instance();
    QPrinter& device = printer.printer();
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm),
                          QPageLayout::Millimeter);
    printer.setTitle(QStringLiteral("Print Contact"));
    if (platform::Status s = printer.beginDoc(); !s)
        return s;
    const double k = printer.resolution() / 25.4;
    const int pages = reportPageCount(records.size());
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            if (platform::Status s = printer.newPage(); !s) {
                printer.abort();
                return s;
            }
        }
        paintReportPage(printer.canvas(), records, page, k);
    }
    return printer.endDoc();
}

TfrmPrintReport::TfrmPrintReport(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print Contact"));
    resize(kPreviewSize);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    btnPrior_ = new QPushButton(QStringLiteral("<"), this);
    btnNext_ = new QPushButton(QStringLiteral(">"), this);
    pageLabel_ = new QLabel(this);
    btnPrint_ = new QPushButton(QStringLiteral("Print"), this);
    btnClose_ = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton* b : {btnPrior_, btnNext_, btnPrint_, btnClose_})
        b->setAutoDefault(false);
    bar->addWidget(btnPrior_);
    bar->addWidget(btnNext_);
    bar->addWidget(pageLabel_);
    bar->addStretch();
    bar->addWidget(btnPrint_);
    bar->addWidget(btnClose_);
    layout->addLayout(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageView_ = new QLabel;
    scroll_->setWidget(pageView_);
    scroll_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(scroll_, 1);

    connect(btnPrior_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(btnNext_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(btnPrint_, &QPushButton::clicked, this, &TfrmPrintReport::btnPrintClick);
    connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmPrintReport::showPage(int page)
{
    const int pages = reportPageCount(records_.size());
    page_ = std::clamp(page, 0, pages - 1);
    const QImage image = renderReportPage(records_, page_, kPreviewDpi);
    pageView_->setPixmap(QPixmap::fromImage(image));
    pageView_->resize(image.size());
    pageLabel_->setText(QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(pages));
    btnPrior_->setEnabled(page_ > 0);
    btnNext_->setEnabled(page_ + 1 < pages);
}

void TfrmPrintReport::fitOnScreen()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : this->screen();
    if (!screen)
        return;
    // The window manager's frame is known only once the window has been shown: until
    // then leave a title bar's room.
    QSize frame = frameGeometry().size() - size();
    if (frame.height() <= 0)
        frame = QSize(8, 32);
    resize(kPreviewSize.boundedTo(screen->availableGeometry().size() - frame));
}

void TfrmPrintReport::Preview(const std::vector<ContactRecord>& records)
{
    records_ = records;
    showPage(0);
    fitOnScreen();
    exec();
    records_.clear();
}

void TfrmPrintReport::btnPrintClick()
{
    if (platform::Status s = printContactReport(records_); !s)
        platform::showError(s.error());
}
