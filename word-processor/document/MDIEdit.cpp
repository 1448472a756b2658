#include "MDIEdit.h"

#include "CommandImages.h"
#include "OutsidePrograms.h"

#include "platform/core/FormatSettings.h"
#include "platform/widgets/ApplicationTitle.h"
#include "platform/widgets/MenuStyle.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/SpinEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QKeyEvent>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr const char* kTitleSuffix = " - Tavrel Scrivora Portable";

} // namespace

TEditForm::TEditForm(DocumentHost& host, QWidget* parent)
    : QMainWindow(parent)
    , host_(host)
{
    setWindowTitle(fileName());
    resize(1024, 650);

    Editor = new platform::RichEdit(this);
    Editor->setFrameShape(QFrame::NoFrame);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setTabChangesFocus(false);
    QFont editorFont(QStringLiteral("Arial"));
    editorFont.setPixelSize(15);
    Editor->setFont(editorFont);
    // Typed and pasted web addresses and file links can be clicked.
    Editor->setAutoUrlDetect(true);
    documentCounts_ = new WordStatistics::DocumentCounts(*Editor->document());
    rebuild_.self = std::make_shared<TEditForm*>(this);

    buildMenus();
    buildToolBars();
    buildPanels();
    createStatusBar();
    connectSignals();
    installFileCommands();
    installPageCommands();
    installExportCommands();
    installStatusCommands();
    installFormatCommands();
    installParagraphCommands();
    installEditCommands();
    installFindCommands();
    installToolCommands();
    installOutsideCommands();
    installPrintCommands();
    installInsertCommands();
    installTransformCommands();
    installViewCommands();
    watchPanelPointer();
    applyCommandImages(this);
    setProperty(platform::MenuStyle::kClipExtraProperty, 2); // the highlight reaches 2 pixels further

    // 1. Register the tab; its caption is the host's pending tab caption.
    host_.AddDocumentTab(this);
    // 2.-4.
    LayoutPending = true;
    NoMouseRepositioning = host_.viewSettings().NoMouseRepositioning;
    MouseRepositioning1->setChecked(NoMouseRepositioning);
    FirstActivation = true;
    Editor->clearUndo();

    // 6. The record's values; a window whose record could not be read still opens
    // with its tab and keeps the defaults (zoom step 0 is shown as step 1).
    SidePanelWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width() : 0;
    if (readOptionsAtCreation()) {
        saveDialogFolder_ = Options.documentFolderOrDefault();
        // 7. Help file.
        if (Options.AfrikaansHelp) {
            OutsidePrograms::setHelpFile(QString::fromLatin1(OutsidePrograms::kAfrikaansHelp));
        } else {
            HelpInEnglish1->setChecked(true);
            OutsidePrograms::setHelpFile(QString::fromLatin1(OutsidePrograms::kEnglishHelp));
        }
        // 8. The shared print preview takes this record's margins.
        if (platform::PagePreview* shared = host_.sharedPrintPreview())
            setPreviewMargins(*shared, Options.LeftMargin, Options.TopMargin, Options.RightMargin, Options.BottomMargin);
        // 15.
        SidePanelWidth = OptionsRecord::sidePanelWidth(SidePanelWidth, Options.PanelOffset);
        ZoomStep = Options.InitialZoomStep;
    }
    // 10.-14. The frame's view settings.
    applyFrameViewSettings();
    // 16. Advanced typography.
    Editor->setAdvancedTypography(true);
}

TEditForm::~TEditForm()
{
    // A rebuild still on a worker thread finds no window to hand its pages to.
    rebuild_.self.reset();
    // The clipboard watcher is disconnected so a late clipboard change cannot reach
    // a dead window.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        disconnect(clipboard, nullptr, this, nullptr);
}

bool TEditForm::readOptionsAtCreation()
{
    platform::Result<OptionsRecord> record = readOptionsRecordFile();
    if (!record) {
        platform::showError(record.error());
        return false;
    }
    Options = record.value();
    return true;
}

void TEditForm::applyFrameViewSettings()
{
    FrameViewSettings& view = host_.viewSettings();
    // Print thumbnails.
    GmThumbnails1->setVisible(view.PrintThumbnails);
    PrintThumbnails1->setChecked(view.PrintThumbnails);
    // Export strip.
    if (view.PdfThumbnails || view.ImageThumbnails) {
        if (view.PdfThumbnails)
            PdfThumbnails1->setChecked(true);
        else
            ImageThumbnails1->setChecked(true);
        ScrollBox1->show();
    } else {
        view.PdfThumbnails = false;
        view.ImageThumbnails = false;
        ScrollBox1->hide();
    }
    // Rulers.
    SideRulers1->setChecked(view.ShowRulers);
    Image1->setVisible(view.ShowRulers);
    Image2->setVisible(view.ShowRulers);
    // Display page.
    RulerColour = QColor(128, 128, 128);
    if (view.PhysicalPage) {
        RulerColour = Qt::white;
        Panel1->show();
        Panel3->show();
        Image1->show();
        Image2->show();
        DisplayPage1->setChecked(true);
    } else {
        Panel1->hide();
        Panel3->hide();
        DisplayPage1->setChecked(false);
    }
    // View-mode label.
    QString mode;
    if (view.PrintThumbnails)
        mode = QStringLiteral("Print Mode");
    else if (view.PdfThumbnails)
        mode = QStringLiteral("PDF Mode");
    else if (view.ImageThumbnails)
        mode = QStringLiteral("Image Mode");
    lblViewMode->setText(mode);
    lblViewMode->setVisible(!mode.isEmpty());
}

void TEditForm::buildMenus()
{
    FileMenu = new QMenu(QStringLiteral("&File"), this);
    New1 = FileMenu->addAction(QStringLiteral("&New"));
    New1->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    Open1 = FileMenu->addAction(QStringLiteral("&Open..."));
    Open1->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    Save1 = FileMenu->addAction(QStringLiteral("&Save"));
    Save1->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    SaveAs1 = FileMenu->addAction(QStringLiteral("Save &as..."));
    Close1 = FileMenu->addAction(QStringLiteral("&Close"));
    Exit1 = FileMenu->addAction(QStringLiteral("E&xit Tavrel Scrivora Editor"));

    QMenu* edit = new QMenu(QStringLiteral("&Edit"), this);
    Undo1 = edit->addAction(QStringLiteral("&Undo "));
    Undo1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    Redo1 = edit->addAction(QStringLiteral("&Redo "));
    Redo1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
    // The tool buttons keep their short captions while the items name the action.
    Undo1->setIconText(QStringLiteral("Undo"));
    Redo1->setIconText(QStringLiteral("Redo"));
    edit->addSection(QStringLiteral("Clipboard Actions"));
    Cut1 = edit->addAction(QStringLiteral("Cu&t"));
    Copy1 = edit->addAction(QStringLiteral("&Copy"));
    Paste1 = edit->addAction(QStringLiteral("&Paste"));

    QMenu* view = new QMenu(QStringLiteral("View"), this);
    auto checkable = [](QMenu* menu, const char* text) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        action->setCheckable(true);
        return action;
    };
    NormalView1 = checkable(view, "Full Width Outline Layout");
    PrintLayout1 = checkable(view, "Centred Outline Layout");
    FullHeight1 = checkable(view, "Full Height Viewing Layout");
    view->addSection(QStringLiteral("Document Thumbnail Views"));
    PrintThumbnails1 = checkable(view, "Print Preview Thumbnails");
    PdfThumbnails1 = checkable(view, "PDF Export Preview Thumbnails");
    ImageThumbnails1 = checkable(view, "Image Export Preview Thumbnails");
    MouseRepositioning1 = checkable(view, "Disable Mouse Repositioning in Thumbnail View");
    view->addSection(QStringLiteral("Editor Viewing Options"));
    SideRulers1 = checkable(view, "Editor Side Rulers");
    DisplayPage1 = checkable(view, "Display Page Mode");
    DisplayPage1->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    TabbedInterface1 = checkable(view, "Tabbed Document Interface");

    QMenu* insert = new QMenu(QStringLiteral("&Insert"), this);
    insert->addSection(QStringLiteral("Document Enhancements")); // heads the objects and pictures added later
    QMenu* format = new QMenu(QStringLiteral("F&ormat"), this);
    RightToLeft1 = checkable(format, "RTL - Right To Left Text");
    LeftToRight1 = checkable(format, "LTR - Left To Right Text");
    QMenu* tools = new QMenu(QStringLiteral("&Tools"), this);
    EditingMenus = {edit, view, insert, format, tools};

    HelpMenu = new QMenu(QStringLiteral("&Help"), this);
    HelpMenu->addSection(QStringLiteral("Help File Selection"));
    HelpInEnglish1 = checkable(HelpMenu, "Help in English");
}

void TEditForm::buildToolBars()
{
    // Each bar starts with an empty indent that centres its buttons on a window as
    // wide as the screen (FormResize).
    auto indent = [](QToolBar* bar) {
        auto* spacer = new QWidget(bar);
        spacer->setFixedWidth(0);
        bar->addWidget(spacer);
        return spacer;
    };
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setMinimumHeight(30);
    ToolBar1->setMovable(false);
    ToolBar1Indent = indent(ToolBar1);
    for (QAction* action : {New1, Open1, Save1, Close1})
        ToolBar1->addAction(action);
    ToolBar1->addSeparator();
    for (QAction* action : {Cut1, Copy1, Paste1, Undo1, Redo1})
        ToolBar1->addAction(action);
    addToolBarBreak();
    ToolBar2 = addToolBar(QStringLiteral("ToolBar2"));
    ToolBar2->setMinimumHeight(30);
    ToolBar2->setMovable(false);
    ToolBar2Indent = indent(ToolBar2);
    // The formatting controls follow (installFormatCommands).
}

void TEditForm::buildPanels()
{
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel1 = new QWidget(central);
    Panel1->setFixedHeight(18);
    Panel1->setAutoFillBackground(true);
    Panel1->setPalette(QPalette(QColor(185, 185, 185)));
    outer->addWidget(Panel1);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    outer->addLayout(row, 1);

    XiPanel1 = new QWidget(central);
    auto* left = new QVBoxLayout(XiPanel1);
    left->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(XiPanel1);
    GmThumbnails1 = new platform::PageThumbnails(XiPanel1);
    GmThumbnails1->hide();
    left->addWidget(Image1);
    left->addWidget(GmThumbnails1, 1);
    left->addStretch();
    row->addWidget(XiPanel1);

    auto* centre = new QWidget(central);
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(0);
    Panel3 = new QWidget(centre);
    Panel3->setFixedHeight(35);
    Panel3->setAutoFillBackground(true);
    Panel3->setPalette(QPalette(Qt::white));
    centreLayout->addWidget(Panel3);
    centreLayout->addWidget(Editor, 1);
    row->addWidget(centre, 1);

    XiPanel2 = new QWidget(central);
    auto* right = new QVBoxLayout(XiPanel2);
    right->setContentsMargins(0, 0, 0, 0);
    Image2 = new QLabel(XiPanel2);
    // The mode label and the clock stand near the panel's bottom, outside its layout
    // (placePanelFooter).
    lblViewMode = new QLabel(XiPanel2);
    RxClock1 = new QLabel(XiPanel2);
    RxClock1->setObjectName(QStringLiteral("RxClock1"));
    RxClock1->setAlignment(Qt::AlignCenter);
    auto showTime = [this] {
        RxClock1->setText(platform::FormatSettings::formatTime(platform::FormatSettings::longTimeFormat(),
                                                               QTime::currentTime()));
    };
    showTime();
    auto* tick = new QTimer(RxClock1);
    connect(tick, &QTimer::timeout, RxClock1, showTime);
    tick->start(1000);
    ScrollBox1 = new ExportStrip(XiPanel2);
    ScrollBox1->hide();
    right->addWidget(Image2);
    right->addWidget(ScrollBox1, 1);
    right->addStretch();
    row->addWidget(XiPanel2);

    setCentralWidget(central);
}

void TEditForm::connectSignals()
{
    connect(New1, &QAction::triggered, this, [this] { host_.New1Click(); });
    connect(Open1, &QAction::triggered, this, [this] { host_.Open1Click(); });
    connect(Exit1, &QAction::triggered, this, [this] { host_.Exit1Click(); });
    connect(Close1, &QAction::triggered, this, &TEditForm::Close1Click);
    connect(Save1, &QAction::triggered, this, [this] { Save1Click(); });
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
    connect(Undo1, &QAction::triggered, this, &TEditForm::Undo1Click);
    connect(Redo1, &QAction::triggered, this, &TEditForm::Redo1Click);
    connect(Cut1, &QAction::triggered, this, &TEditForm::Cut1Click);
    connect(Copy1, &QAction::triggered, Editor, &platform::RichEdit::copy);
    connect(Paste1, &QAction::triggered, this, &TEditForm::Paste1Click);
    // Queued: the control names its undo and redo steps only once an undo or redo
    // is over, so the captions are read after pending events.
    connect(Editor, &platform::RichEdit::changed, this, &TEditForm::EditorChange, Qt::QueuedConnection);
    connect(Editor, &platform::RichEdit::modifiedChanged, this, &TEditForm::EditorChange);
    connect(Editor->document(), &QTextDocument::undoAvailable, this, &TEditForm::EditorChange, Qt::QueuedConnection);
    connect(Editor->document(), &QTextDocument::redoAvailable, this, &TEditForm::EditorChange, Qt::QueuedConnection);
    Editor->installEventFilter(this);
    // The clipboard watcher.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &TEditForm::ClipboardChanged);
}

void TEditForm::updateCaptionAndTitle()
{
    setWindowTitle(fileName());
    updateApplicationTitle();
}

void TEditForm::updateApplicationTitle()
{
    platform::ApplicationTitle::set(shortFileName() + QLatin1String(kTitleSuffix));
}

// Alt with a key that is no menu's mnemonic must not type that key into the document.
bool TEditForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        if (mods == Qt::AltModifier && !key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TEditForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TEditForm::FormShow()
{
    applyOutlineLayout();
    GmThumbnails1->setVisible(host_.viewSettings().PrintThumbnails);
    PrintThumbnails1->setChecked(host_.viewSettings().PrintThumbnails);
    UpdateLockKeyPanels();
    EditorChange();
    if (Editor->isEnabled() && Editor->isVisible())
        Editor->setFocus();
    ClipboardChanged();
    StatusBar1Click();
}

void TEditForm::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    FormPaint();
}

// Only the first paint of the first window after start-up refreshes the tab bar and
// builds the print thumbnails; the build waits until the paint is over.
void TEditForm::FormPaint()
{
    if (!host_.takeRefreshOnFirstPaint())
        return;
    host_.refreshTabBar();
    QTimer::singleShot(0, this, &TEditForm::RefreshSidePreview);
}

void TEditForm::FormActivate()
{
    RedrawLock lock(host_);
    host_.mergeMenus(this);

    if (FirstActivation) {
        platform::Result<OptionsRecord> record = readOptionsRecordFile();
        if (!record) {
            // FirstActivation stays set: the next activation tries again.
            platform::showError(record.error());
            return;
        }
        FirstActivation = false;
        const OptionsRecord& options = record.value();
        showFaceInFontBox(options.DefaultFontName);
        FontSize1->setValue(options.DefaultFontSize);
        if (options.RightToLeft) {
            // The paragraphs' own direction, which the document keeps and saves (a
            // display option would be lost with the window).
            QTextCursor all(Editor->document());
            all.select(QTextCursor::Document);
            QTextBlockFormat direction;
            direction.setLayoutDirection(Qt::RightToLeft);
            // Not an edit the user could undo.
            const bool undo = Editor->document()->isUndoRedoEnabled();
            Editor->document()->setUndoRedoEnabled(false);
            all.mergeBlockFormat(direction);
            Editor->document()->setUndoRedoEnabled(undo);
            RightToLeft1->setChecked(true);
        } else {
            LeftToRight1->setChecked(true);
        }
        const int size = FontSize1->value();
        if (size > 0)
            Editor->setFontPointSize(size);
    }

    StatusBar1Click();
    UpdateLockKeyPanels();
    updateCaptionAndTitle();
    TabbedInterface1->setChecked(host_.viewSettings().TabbedDocuments);

    if (LayoutPending) {
        LayoutPending = false;
        host_.setTabBarVisible(host_.viewSettings().TabbedDocuments);
        if (host_.viewSettings().FullHeight) {
            FullHeight1->setChecked(true);
            ToolBar1->hide();
            ToolBar2->hide();
            statusBar()->hide();
        }
        // A window never starts out modified.
        Editor->setModified(false);
        SetModifiedStatus(false);
        if (ScrollBox1->isVisible())
            BuildThumbnailStrip();
    }

    if (Editor->isEnabled() && Editor->isVisible())
        Editor->setFocus();
    UpdateStatusBar();
}

void TEditForm::FormDeactivate()
{
    RedrawLock lock(host_);
    host_.unmergeMenus(this);
}

void TEditForm::EditorChange()
{
    SetModifiedStatus(Editor->isModified());
    const bool canUndo = Editor->canUndo();
    Undo1->setEnabled(canUndo);
    Undo1->setText(QStringLiteral("&Undo ") + platform::undoKindName(Editor->undoKind()));
    Redo1->setEnabled(Editor->canRedo());
    Redo1->setText(QStringLiteral("&Redo ") + platform::undoKindName(Editor->redoKind()));
}

void TEditForm::ClipboardChanged()
{
    Paste1->setEnabled(Editor->canPaste());
}

bool TEditForm::FormCloseQuery()
{
    if (!Editor->isModified())
        return true;
    const QString question =
        QStringLiteral("Do you want to save changes to \"%1\"?").arg(shortFileName());
    switch (platform::confirm(question, (platform::Button::Yes | platform::Button::No) | unsigned(platform::Button::Cancel))) {
    case platform::Button::Yes:
        // A Save (or Save As) that was cancelled or failed keeps the window open:
        // closing would lose the changes the user just asked to keep. Refused (false)
        // while another command of the window is processing events.
        return Save1Click();
    case platform::Button::No:
        return true;
    default:
        return false;
    }
}

void TEditForm::FormClose()
{
    commands_.markClosed();
    host_.RemoveDocumentTab(this);
}

void TEditForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TEditForm::Close1Click()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}
