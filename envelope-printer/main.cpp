// Posterra, the envelope printer.
#include "Envelopeu.h"
#include "splashenvelope.h"

#include "ApplicationTitle.h"
#include "ThemeIcons.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setWindowIcon(platform::programIcon(platform::ProgramIcon::Posterra));
    auto* splash = new envelope::TForm1;
    splash->showUntilTimer();
    platform::ApplicationTitle::set(QStringLiteral("Tavrel Envelope Printer"));
    envelope::TMainForm mainForm;
    splash->hide();
    delete splash;
    mainForm.show();
    return app.exec();
}
