// Rankelo: the list sorter. The splash shows for its second, then the main window.
#include "ApplicationTitle.h"
#include "ThemeIcons.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setWindowIcon(platform::programIcon(platform::ProgramIcon::Rankelo));

    auto splash = std::make_unique<list_sorter::TForm2>();
    splash->showUntilTimer();

    platform::ApplicationTitle::set(QStringLiteral("The Rankelo"));
    app.setApplicationName(QStringLiteral("Rankelo"));
    list_sorter::TForm1 form;

    // The splash goes before the main window shows, as the message loop starts.
    splash->hide();
    splash.reset();
    form.show();
    return app.exec();
}
