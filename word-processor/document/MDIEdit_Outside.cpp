// The document window's hand-offs to the world outside it: the suite's envelope
// printer and list sorter, the outside spreadsheet, spell checker and e-mail program,
// the options and about libraries, the help pages, the online pages and cloud
// storage in the web window, the font-smoothing window and the tabbed-document switch.
#include "MDIEdit.h"

#include "FontSmooth.h"
#include "OnlineWeb.h"
#include "OutsidePrograms.h"
#include "ToolWindows.h"

#include "platform/core/IniFile.h"
#include "platform/core/Launch.h"
#include "platform/core/ProgramFolder.h"
#include "platform/widgets/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using OutsidePrograms::OnlinePage;
using OutsidePrograms::Program;

namespace {

void startOrTell(Program program)
{
    if (const platform::Status started = OutsidePrograms::start(program); !started)
        platform::showInformation(started.error());
}

void showHelpTopic(int topic)
{
    const QString page = OutsidePrograms::helpPage(OutsidePrograms::helpFile(), topic);
    if (!platform::Launcher::instance().openLocalPage(page))
        platform::showError(QStringLiteral("The help page \"%1\" could not be shown.").arg(page));
}

platform::IniFile settingsFile()
{
    return platform::IniFile(platform::ProgramFolder::file(QStringLiteral("Halvorn.ini")));
}

void reportFailure(const platform::Status& status)
{
    if (!status)
        platform::showError(status.error());
}

} // namespace

void TEditForm::installOutsideCommands()
{
    QMenu* tools = EditingMenus.value(4);
    const auto add = [this](QMenu* menu, const char* text, void (TEditForm::*handler)()) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const auto button = [this](const char* text, const char* hint, void (TEditForm::*handler)()) {
        auto* action = new QAction(QString::fromLatin1(text), this);
        action->setToolTip(QString::fromLatin1(hint));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    tools->addSection(QStringLiteral("Tavrel Office Tools"));
    QAction* envelope = add(tools, "Envelope Printer...", &TEditForm::btnEnvelopeClick);
    envelope->setToolTip(QStringLiteral("Open Envelope Printer..."));
    envelope->setStatusTip(QStringLiteral("Open the Envelope Printer..."));
    add(tools, "The Rankelo...", &TEditForm::btnSortClick);
    tools->addSection(QStringLiteral("Online Tools"));
    add(tools, "Online Translations...", &TEditForm::OnlineTranslations1Click);
    add(tools, "Online Dictionary...", &TEditForm::OnlineDictionary1Click);
    add(tools, "Online Tutorials...", &TEditForm::OnlineTutorials1Click);
    add(tools, "Online App Downloads...", &TEditForm::OnlineAppDownloads1Click);
    add(tools, "Online File Conversions...", &TEditForm::OnlineFileConversions1Click);
    tools->addSection(QStringLiteral("Scrivora Custom Options"));
    add(tools, "Font Smoothing Options...", &TEditForm::FontSmoothingSettings1Click);
    add(tools, "Tavrel Scrivora Options...", &TEditForm::Options1Click);

    CloudStorageMenu = new QMenu(QStringLiteral("Online Cloud Storage"), this);
    add(CloudStorageMenu, "Open Dropbox...", &TEditForm::OpenDropBox1Click);
    add(CloudStorageMenu, "Open OneDrive...", &TEditForm::OpenOneDrive1Click);
    add(CloudStorageMenu, "Custom Cloud Storage...", &TEditForm::CustomCloudStorage1Click);
    const QList<QAction*> fileItems = FileMenu->actions();
    const qsizetype exit = fileItems.indexOf(Exit1);
    FileMenu->insertMenu(exit > 0 ? fileItems[exit - 1] : Exit1, CloudStorageMenu);

    TabbedInterface1->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    connect(TabbedInterface1, &QAction::triggered, this, &TEditForm::abbedDocumentInterface1Click);

    auto* index = new QAction(QStringLiteral("Help Index"), this);
    index->setShortcut(QKeySequence(Qt::Key_F1));
    index->setToolTip(QStringLiteral("Help Index"));
    index->setStatusTip(QStringLiteral("Open the Help Index Dialog Box."));
    connect(index, &QAction::triggered, this, &TEditForm::Index1Click);
    HelpMenu->insertAction(HelpInEnglish1, index);
    connect(HelpInEnglish1, &QAction::triggered, this, &TEditForm::HelpinEnglish1Click);
    HelpMenu->addSection(QStringLiteral("Software Updates and Information"));
    add(HelpMenu, "Check for Updates...", &TEditForm::CheckforUpdates1Click);
    add(HelpMenu, "About Tavrel Scrivora", &TEditForm::AboutScrivora1Click);

    ToolBar1->addSeparator();
    ToolBar1->addAction(envelope);
    ToolBar1->addAction(button("Spreadsheet", "Open Tabulon Spreadsheet...", &TEditForm::Tabulon1Click));
    ToolBar1->addAction(button("E-mail", "Open Skelder...", &TEditForm::Skelder1Click));
    ToolBar1->addAction(index);

    QToolButton* spell = panelImage(XiPanel1, "Custom Spell Checker...", "Spell Checker");
    QToolButton* translations = panelImage(XiPanel2, "Online Translations...", "Translations");
    spell->setObjectName(QStringLiteral("imgCustSpell")); // the View commands move it between panels
    translations->setObjectName(QStringLiteral("imgTranslation"));
    connect(spell, &QToolButton::clicked, this, &TEditForm::imgCustSpellClick);
    connect(translations, &QToolButton::clicked, this, &TEditForm::OnlineTranslations1Click);
}

void TEditForm::btnEnvelopeClick()
{
    startOrTell(Program::EnvelopePrinter);
}

void TEditForm::btnSortClick()
{
    startOrTell(Program::ListSorter);
}

void TEditForm::Tabulon1Click()
{
    startOrTell(Program::Spreadsheet);
}

void TEditForm::imgCustSpellClick()
{
    commands_.run("imgCustSpellClick", CommandGuard::Reentry::Refuse, [this] {
        // The spell checker takes its text from the clipboard; the selection stays.
        if (Editor->selLength() == 0)
            Editor->selectAll();
        Editor->copy();
        if (!commands_.processEvents())
            return;
        startOrTell(Program::SpellChecker);
        (void)commands_.processEvents();
    });
}

void TEditForm::Skelder1Click()
{
    commands_.run("Skelder1Click", CommandGuard::Reentry::Refuse, [this] {
        const int caret = Editor->selStart();
        document_.setReadyToMail(false);
        if (document_.isUntitled()) {
            // Save As sets the flag when the user chose a name; a cancelled or failed
            // one hands nothing over.
            if (!SaveAs1Click())
                document_.setReadyToMail(false);
        } else if (Editor->isModified() || document_.forceSave()) {
            platform::Status saved = platform::Status::success();
            {
                QApplication::setOverrideCursor(Qt::WaitCursor);
                saved = document_.saveInPlace(*Editor->document());
                QApplication::restoreOverrideCursor();
            }
            if (!saved) {
                platform::showError(saved.error());
                return;
            }
            if (!DocumentFormats::isTextExtensionExact(DocumentFormats::extensionOf(fileName()))) {
                Editor->setSelection(caret, 0);
                ApplyZoom();
            }
            Editor->setModified(false);
            SetModifiedStatus(false);
            document_.setReadyToMail(true);
        } else {
            document_.setReadyToMail(true);
        }
        if (!document_.readyToMail() || !commands_.processEvents())
            return;
        const platform::Status written = OutsidePrograms::writeHandOffFiles(fileName());
        document_.setReadyToMail(false);
        if (!written) {
            // The e-mail program would forward the wrong document, or none.
            platform::showError(written.error());
            return;
        }
        if (!commands_.processEvents())
            return;
        startOrTell(Program::Mail);
    });
}

void TEditForm::Options1Click()
{
    // Nothing is re-read afterwards: windows made from now on read the new record.
    reportFailure(OutsidePrograms::showLibraryForm(OutsidePrograms::Library::Options));
}

void TEditForm::AboutScrivora1Click()
{
    reportFailure(OutsidePrograms::showLibraryForm(OutsidePrograms::Library::About));
}

void TEditForm::Index1Click()
{
    showHelpTopic(OutsidePrograms::kHelpIndexTopic);
}

void TEditForm::HelpinEnglish1Click()
{
    OutsidePrograms::setHelpFile(QString::fromLatin1(OutsidePrograms::kEnglishHelp));
    HelpInEnglish1->setChecked(true);
    showHelpTopic(OutsidePrograms::kHelpIndexTopic);
}

void TEditForm::showWebPage(const char* title, const QString& address)
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->webWindow || !tools->setWebPage)
        return;
    tools->setWebPage(QString::fromLatin1(title), address);
    (void)showModal(*tools->webWindow, this);
}

namespace {

QString addressOf(OnlinePage page)
{
    return QString::fromLatin1(OutsidePrograms::entry(page).address);
}

} // namespace

void TEditForm::OnlineTranslations1Click()
{
    showWebPage(OutsidePrograms::entry(OnlinePage::Translations).title, addressOf(OnlinePage::Translations));
}

void TEditForm::OnlineDictionary1Click()
{
    showWebPage(OutsidePrograms::entry(OnlinePage::Dictionary).title, addressOf(OnlinePage::Dictionary));
}

void TEditForm::OnlineTutorials1Click()
{
    showWebPage(OutsidePrograms::entry(OnlinePage::Tutorials).title, addressOf(OnlinePage::Tutorials));
}

void TEditForm::OnlineAppDownloads1Click()
{
    showWebPage(OutsidePrograms::entry(OnlinePage::Downloads).title, addressOf(OnlinePage::Downloads));
}

void TEditForm::OnlineFileConversions1Click()
{
    showWebPage(OutsidePrograms::entry(OnlinePage::FileConversions).title, addressOf(OnlinePage::FileConversions));
}

void TEditForm::CheckforUpdates1Click()
{
    showWebPage(OutsidePrograms::entry(OnlinePage::Updates).title, addressOf(OnlinePage::Updates));
}

void TEditForm::openStoragePage(const char* command, OnlinePage page)
{
    commands_.run(command, CommandGuard::Reentry::Refuse, [this, page] {
        // The user pastes the path into the service's upload dialog.
        if (Editor->isModified()) {
            const bool wasUntitled = document_.isUntitled();
            const bool saved = Save1Click();
            // A cancelled Save As still opens the page; a failed write stops here.
            if (!saved && !(wasUntitled && document_.isUntitled()))
                return;
            QGuiApplication::clipboard()->setText(fileName());
            if (!commands_.processEvents())
                return;
        } else {
            QGuiApplication::clipboard()->setText(fileName());
        }
        showWebPage(OutsidePrograms::entry(page).title, addressOf(page));
    });
}

void TEditForm::OpenDropBox1Click()
{
    openStoragePage("OpenDropBox1Click", OnlinePage::Dropbox);
}

void TEditForm::OpenOneDrive1Click()
{
    openStoragePage("OpenOneDrive1Click", OnlinePage::OneDrive);
}

void TEditForm::CustomCloudStorage1Click()
{
    FrameViewSettings& view = host_.viewSettings();
    QString answer = view.CustomCloudAddress;
    if (platform::Dialogs::instance().inputQuery(QStringLiteral("Custom Cloud Storage"),
                                                 QStringLiteral("Enter Custom Cloud Storage Web Address:"), answer)) {
        view.CustomCloudAddress = answer;
        showWebPage(OutsidePrograms::kCustomCloudTitle, answer);
    }
    // Also after Cancel; the window may be gone by now, the frame's settings are not.
    reportFailure(settingsFile().writeString(u"Custom Cloud Storage", u"Website", view.CustomCloudAddress));
}

void TEditForm::abbedDocumentInterface1Click()
{
    commands_.run("abbedDocumentInterface1Click", CommandGuard::Reentry::Refuse, [this] {
        if (!commands_.processEvents())
            return;
        FrameViewSettings& view = host_.viewSettings();
        view.TabbedDocuments = !view.TabbedDocuments;
        TabbedInterface1->setChecked(view.TabbedDocuments);
        host_.setTabBarVisible(view.TabbedDocuments);
        reportFailure(settingsFile().writeBool(u"InterFace", u"Tabbed Document", view.TabbedDocuments));
        (void)commands_.processEvents();
    });
}

void TEditForm::FontSmoothingSettings1Click()
{
    if (ToolWindows* tools = host_.toolWindows(); tools && tools->fontSmoothing)
        (void)showModal(*tools->fontSmoothing, this);
}
