#include "PrintDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace platform {
namespace {

PrintDialogs* installed = nullptr;

} // namespace

std::optional<PrintRange> PrintDialogs::print(QPrinter& printer, PrintRange preset, bool selectionOffered)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
    if (selectionOffered)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    dialog.setPrintRange(preset == PrintRange::Selection && selectionOffered ? QAbstractPrintDialog::Selection
                                                                               : QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.printRange() == QAbstractPrintDialog::Selection ? PrintRange::Selection : PrintRange::AllPages;
}

bool PrintDialogs::printerSetup(QPrinter& printer)
{
    // The print dialog without its ranges: the printer and its properties.
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogs& PrintDialogs::instance()
{
    static PrintDialogs real;
    return installed ? *installed : real;
}

void PrintDialogs::setInstance(PrintDialogs* dialogs)
{
    installed = dialogs;
}

} // namespace platform
