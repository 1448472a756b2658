// TEditForm's exports: the "Export Document as" submenu, the page-file, PDF and
// animated exports through ExportPages, and the export thumbnail strip. Every export
// runs as one guarded command on a snapshot of the document; the progress window
// and the window's own closing stop it between pages.
#include "MDIEdit.h"

#include "IntervalTime.h"
#include "PageExport.h"
#include "PresentationOptions.h"

#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

using namespace ExportPages;

namespace {

ScreenResolution screenResolution()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {qRound(screen->logicalDotsPerInchX()), qRound(screen->logicalDotsPerInchY())};
}

// The running export's view of the window: the progress window shows the
// percentage, and events run through the window's guard, so no other command of the
// window starts meanwhile. Once the window is gone the export stops and the guard,
// which went with it, is not touched again.
class WindowExportObserver : public ExportObserver {
public:
    WindowExportObserver(CommandGuard& guard, TfrmExport* form) : guard_(guard), form_(form) {}

    void progress(int percent) override
    {
        if (form_)
            form_->setPercent(percent);
        pump();
    }
    bool cancelled() override { return gone_ || (form_ && form_->cancelled()); }
    void pause(int milliseconds) override
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired() && !cancelled())
            pump();
    }
    bool windowGone() const { return gone_; }

private:
    void pump()
    {
        if (!gone_ && !guard_.processEvents())
            gone_ = true;
    }
    CommandGuard& guard_;
    QPointer<TfrmExport> form_;
    bool gone_ = false;
};

struct TextPdfCommand {
    const char* caption;
    const char* handler;
    quint8 fontIndex;
    quint8 fontSize;
    bool separatorAfter;
};

constexpr TextPdfCommand kTextPdfCommands[] = {
    {"in Times Roman 12...", "NewTimesRoman1Click", 8, 12, false},
    {"in Times Roman 11...", "inTimesRoman111Click", 8, 11, false},
    {"in Times Roman 10...", "inTimesRoman101Click", 8, 10, true},
    {"in Helvetica 12...", "Helvetica1Click", 0, 12, false},
    {"in Helvetica 11...", "inHelvetica111Click", 0, 11, false},
    {"in Helvetica 10 ...", "inHelvetica101Click", 0, 10, true},
    {"in Courier New 12...", "inCourier121Click", 4, 12, false},
    {"in Courier New 11...", "inCourier111Click", 4, 11, false},
    {"in Courier New 10...", "inCourier101Click", 4, 10, true},
    {"in Courier New 9...", "Courier1Click", 4, 9, false},
    {"in Courier New 8...", "inCourier81Click", 4, 8, false},
    {"in Courier New 7...", "inCourier71Click", 4, 7, false},
};

QString completionMessage(ExportKind kind, int pages)
{
    switch (kind) {
    case ExportKind::Pdf: return QStringLiteral("Document succesfully exported to PDF format.");
    case ExportKind::Gif: return QStringLiteral("Document Succesfully Exported to GIF Animated Format.");
    case ExportKind::Presentation:
        return QStringLiteral("Document Succesfully Exported to Tavrel Presentation File Format.");
    default:
        return QStringLiteral("[ ") + QString::number(pages) + QStringLiteral(" ]")
             + QStringLiteral(" separate image(s) have been created from your document.");
    }
}

} // namespace

void TEditForm::installExportCommands()
{
    ExportMenu = new QMenu(QStringLiteral("Export Document as"), this);
    auto add = [this](QMenu* menu, const char* caption, void (TEditForm::*slot)(), const char* name) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(ExportMenu, "Portable Document Format (*.pdf)...", &TEditForm::PortableDocumentFormat1Click,
        "PortableDocumentFormat1");
    QMenu* text = ExportMenu->addMenu(QStringLiteral("Portable Document Format (Text Only)"));
    for (const TextPdfCommand& c : kTextPdfCommands) {
        QAction* a = text->addAction(QString::fromUtf8(c.caption));
        a->setObjectName(QString::fromLatin1(c.handler));
        connect(a, &QAction::triggered, this, [this, c] { ExportTextPdf(c.fontIndex, c.fontSize); });
        if (c.separatorAfter)
            text->addSeparator();
    }
    ExportMenu->addSection(QStringLiteral("Digital Image Formats"));
    add(ExportMenu, "Windows Bitmap (*.bmp)...", &TEditForm::WindowsBitmap1Click, "WindowsBitmap1");
    add(ExportMenu, "Portable Network Graphic ( *.png)...", &TEditForm::PortableNetworkGraphic1Click,
        "PortableNetworkGraphic1");
    add(ExportMenu, "Graphics Interchange Format (*.gif)...", &TEditForm::GraphicInterchangeFormat1Click,
        "GraphicInterchangeFormat1");
    add(ExportMenu, "Windows Enhanced Metafile (*.emf)...", &TEditForm::WindowsEnhancedMetafile1Click,
        "WindowsEnhancedMetafile1");
    add(ExportMenu, "Tagged Information File Format (*.tiff)...", &TEditForm::aggedInformationFileFormattiff1Click,
        "aggedInformationFileFormattiff1");
    add(ExportMenu, "Joint Photographic Experts Group (*.jpg)...", &TEditForm::JPEGFilejpg1Click, "JPEGFilejpg1");
    ExportMenu->addSection(QStringLiteral("Tavrel Office Presentation Format"));
    add(ExportMenu, "Tavrel Presentation File Format (*.qzp)...", &TEditForm::TavrelPresentationFileFormatqzp1Click,
        "TavrelPresentationFileFormatqzp1");
    FileMenu->insertSection(Exit1, QStringLiteral("Document Save Options"));
    FileMenu->insertMenu(Exit1, ExportMenu);
    FileMenu->insertSeparator(Exit1);

    ScrollBox1->setFixedWidth(150);
    connect(ScrollBox1, &ExportStrip::pageClicked, this, &TEditForm::Image3MouseDown);
}

void TEditForm::SaveDialog1TypeChange()
{
    platform::Dialogs::instance().message(platform::MessageKind::Information, kTypeChangeWarning, unsigned(platform::Button::Ok));
}

void TEditForm::runExport(ExportKind kind,
                          const std::function<ExportReport(ExportDocument&, const QString&, ExportObserver&)>& body,
                          const std::function<bool()>& askOptions)
{
    commands_.run("Export", CommandGuard::Reentry::Refuse, [&] {
        platform::FileDialogRequest request = exportDialogRequest(kind, fileName(), saveDialogFolder_);
        request.onTypeChange = [this](int) { SaveDialog1TypeChange(); };
        if (!commands_.processEvents())
            return;
        const std::optional<platform::FileDialogAnswer> answer = platform::Dialogs::instance().saveFile(request);
        if (!answer || !commands_.processEvents())
            return;
        // Closing an options dialog other than with "Save" cancels the export.
        if (askOptions && (!askOptions() || !commands_.processEvents()))
            return;
        // The document as it is now: what happens to it while the export runs does
        // not reach the files.
        ExportDocument snapshot(*Editor->document());
        // A window without the shared progress window (a test's) makes its own.
        std::unique_ptr<TfrmExport> own;
        TfrmExport* form = frmExport;
        if (!form) {
            own = std::make_unique<TfrmExport>(this);
            form = own.get();
        }
        WindowExportObserver observer(commands_, form);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        form->beginExport();
        const ExportReport report = body(snapshot, answer->path, observer);
        form->endExport();
        QApplication::restoreOverrideCursor();
        if (observer.windowGone())
            return; // closed meanwhile: touch nothing of the window
        const ExportArea area = kind == ExportKind::Pdf ? ExportArea::FullPdf
                              : kind == ExportKind::Presentation ? ExportArea::Presentation : ExportArea::Image;
        Editor->setPageRect(exportRect(area, screenResolution(), pageSize_));
        if (report.outcome == ExportOutcome::Failed)
            platform::showError(report.error);
        else if (report.completed())
            platform::showInformation(completionMessage(kind, report.pages));
    });
}

void TEditForm::WindowsBitmap1Click()
{
    runExport(ExportKind::Bitmap, [](ExportDocument& doc, const QString& chosen, ExportObserver& observer) {
        return exportPageFiles(ExportKind::Bitmap, doc, exportStem(chosen), screenResolution(), observer);
    });
}

void TEditForm::WindowsEnhancedMetafile1Click()
{
    runExport(ExportKind::Metafile, [](ExportDocument& doc, const QString& chosen, ExportObserver& observer) {
        return exportPageFiles(ExportKind::Metafile, doc, exportStem(chosen), screenResolution(), observer);
    });
}

void TEditForm::PortableNetworkGraphic1Click()
{
    runExport(ExportKind::Png, [](ExportDocument& doc, const QString& chosen, ExportObserver& observer) {
        return exportPageFiles(ExportKind::Png, doc, exportStem(chosen), screenResolution(), observer);
    });
}

void TEditForm::JPEGFilejpg1Click()
{
    runExport(ExportKind::Jpeg, [](ExportDocument& doc, const QString& chosen, ExportObserver& observer) {
        return exportPageFiles(ExportKind::Jpeg, doc, exportStem(chosen), screenResolution(), observer);
    });
}

void TEditForm::aggedInformationFileFormattiff1Click()
{
    runExport(ExportKind::Tiff, [](ExportDocument& doc, const QString& chosen, ExportObserver& observer) {
        return exportPageFiles(ExportKind::Tiff, doc, exportStem(chosen), screenResolution(), observer);
    });
}

void TEditForm::PortableDocumentFormat1Click()
{
    runExport(ExportKind::Pdf, [](ExportDocument& doc, const QString& chosen, ExportObserver& observer) {
        return exportFullPdf(doc, chosen, screenResolution(), observer);
    });
}

void TEditForm::GraphicInterchangeFormat1Click()
{
    AnimationSettings settings;
    TfrmInterval local(this);
    TfrmInterval& dialog = frmInterval ? *frmInterval : local;
    const auto ask = [&] {
        if (platform::Dialogs::instance().execDialog(dialog) != QDialog::Accepted)
            return false;
        settings.seconds = dialog.seconds();
        return true;
    };
    runExport(
        ExportKind::Gif,
        [&](ExportDocument& doc, const QString& chosen, ExportObserver& observer) {
            return exportAnimation(doc, exportStem(chosen) + QStringLiteral(".gif"), settings, screenResolution(),
                                   observer);
        },
        ask);
}

void TEditForm::TavrelPresentationFileFormatqzp1Click()
{
    AnimationSettings settings;
    TfrmPresentation local(this);
    TfrmPresentation& dialog = frmPresentation ? *frmPresentation : local;
    const auto ask = [&] {
        if (platform::Dialogs::instance().execDialog(dialog) != QDialog::Accepted)
            return false;
        settings = dialog.settings();
        pageSize_ = settings.page;
        return true;
    };
    runExport(
        ExportKind::Presentation,
        [&](ExportDocument& doc, const QString& chosen, ExportObserver& observer) {
            return exportAnimation(doc, exportStem(chosen) + QStringLiteral(".qzp"), settings, screenResolution(),
                                   observer);
        },
        ask);
}

void TEditForm::ExportTextPdf(quint8 FontIndex, quint8 FontSize)
{
    commands_.run("Export", CommandGuard::Reentry::Refuse, [&] {
        // The lines are taken at the unzoomed width; the zoom comes back on every path.
        const std::uint8_t remembered = ZoomStep;
        ZoomStep = 1;
        ApplyZoom();
        struct RestoreZoom {
            TEditForm* window;
            std::uint8_t step;
            ~RestoreZoom()
            {
                if (window && !window->commands_.closed()) {
                    window->ZoomStep = step;
                    window->ApplyZoom();
                }
            }
        } restore{this, remembered};

        platform::FileDialogRequest request = exportDialogRequest(ExportKind::PdfText, fileName(), saveDialogFolder_);
        request.onTypeChange = [this](int) { SaveDialog1TypeChange(); };
        const std::optional<platform::FileDialogAnswer> answer = platform::Dialogs::instance().saveFile(request);
        if (!answer)
            return;
        QStringList lines;
        for (int i = 0; i < Editor->lineCount(); ++i)
            lines << Editor->lineText(i);
        WindowExportObserver observer(commands_, nullptr);
        const ExportReport report = exportTextPdf(lines, answer->path, FontIndex, FontSize, observer);
        if (observer.windowGone()) {
            restore.window = nullptr;
            return;
        }
        Editor->setSelection(0, 0);
        if (report.outcome == ExportOutcome::Failed)
            platform::showError(report.error);
        else if (report.completed())
            platform::showInformation(QStringLiteral("Export To PDF ") + QFileInfo(answer->path).fileName()
                                      + QStringLiteral(" Completed."));
    });
}

void TEditForm::BuildThumbnailStrip()
{
    const StripView view = PdfThumbnails1->isChecked()     ? StripView::Pdf
                         : ImageThumbnails1->isChecked() ? StripView::Image
                                                         : StripView::None;
    ScrollBox1->setToolTip(view == StripView::Pdf ? QStringLiteral("PDF Preview") : QStringLiteral("Image Preview"));
    if (const platform::Status built = ScrollBox1->build(*Editor->document(), view, screenResolution()); !built)
        platform::showError(built.error());
    if (view != StripView::None)
        Editor->setPageRect(exportRect(view == StripView::Pdf ? ExportArea::FullPdf : ExportArea::Image, screenResolution()));
}

void TEditForm::Image3MouseDown(int, int startChar)
{
    showPageStart(startChar);
}
