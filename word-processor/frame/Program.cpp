#include "Program.h"

#include "MDIFrame.h"
#include "Splash.h"
#include "SymbolFont.h"

#include "platform/core/FormatSettings.h"
#include "platform/widgets/ApplicationTitle.h"
#include "platform/widgets/ThemeIcons.h"

#include <QApplication>
#include <memory>

void ScrivoraProgram::watch(QObject* form)
{
    if (!log)
        return;
    const QString name = form->objectName();
    log(QStringLiteral("create ") + name);
    QObject::connect(form, &QObject::destroyed, [callback = log, name] { callback(QStringLiteral("destroy ") + name); });
}

void ScrivoraProgram::start(const QStringList& arguments)
{
    started_ = true;
    platform::ApplicationTitle::set(QStringLiteral("Tavrel Scrivora Editor"));
    QApplication::setWindowIcon(platform::programIcon(platform::ProgramIcon::Scrivora));
    // Day and month names follow the system's language.
    platform::FormatSettings::setNamesLocale(QLocale::system());

    auto splash = std::make_unique<TSplashForm>();
    if (log)
        log(QStringLiteral("splash shown"));
    splash->showUntilTimer();

    installSymbolFont(); // before the frame lists the symbol fonts
    FrameForm = new TFrameForm(arguments);
    watch(FrameForm);
    forms_.createAll(FrameForm);
    for (const QPointer<QWidget>& form : forms_.forms())
        watch(form);

    splash->hide();
    splash.reset();
    if (log)
        log(QStringLiteral("splash freed"));
    FrameForm->show();
}

void ScrivoraProgram::finish()
{
    if (!started_)
        return;
    started_ = false;
    forms_.destroyAll();
    delete FrameForm.data();
}

TFrameForm* ScrivoraProgram::frame() const
{
    return FrameForm;
}
