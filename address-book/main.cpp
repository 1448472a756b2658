// Contavo, the address book.
#include "AEContact.h"
#include "ApplicationTitle.h"
#include "ThemeIcons.h"
#include "Import.h"
#include "MainWindow.h"
#include "PrintReport.h"
#include "SplashForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setWindowIcon(platform::programIcon(platform::ProgramIcon::Contavo));
    platform::ApplicationTitle::set(QStringLiteral("Contavo"));

    auto* splash = new TfrmSplashscreen;
    splash->showUntilTimer();

    auto* frmMain = new TfrmMain;
    auto* frmAEContact = new TfrmAEContact(frmMain->tblContavo(), frmMain);
    auto* frmImport = new TfrmImport(frmMain->tblContavo(), frmMain);
    auto* frmPrintReport = new TfrmPrintReport(frmMain);
    frmMain->setForms(frmAEContact, frmImport, frmPrintReport);

    splash->hide();
    delete splash;
    frmMain->show();
    const int rc = app.exec();
    delete frmMain;
    return rc;
}
