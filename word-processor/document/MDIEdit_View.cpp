// TEditForm's View commands: the outline and full-height layouts, the three thumbnail
// views, the side rulers and the display-page look, the splitter between the editor
// and the right panel, and the editor's key and mouse hooks that go with them. Each
// command records its state on the frame (for the next window) and in "Halvorn.ini".
#include "MDIEdit.h"

#include "ViewLayout.h"

#include "platform/widgets/Dialogs.h"

#include <QAction>
#include <algorithm>
#include <QBoxLayout>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kRulerWidth = 45;
constexpr int kSplitterWidth = 3;

QSize screenPixels(const QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

// The box layout that holds `widget` directly, searched from `layout` down.
QBoxLayout* layoutHolding(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* inner = layoutHolding(layout->itemAt(i)->layout(), widget))
            return inner;
    return nullptr;
}

// Checkable items whose command sets the check itself: the click's own toggle is
// taken back first, so the command sees the check as it was.
void connectCommand(QAction* action, TEditForm* form, const std::function<void()>& command)
{
    QObject::connect(action, &QAction::triggered, form, [action, command] {
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        command();
    });
}

void refreshEditor(platform::RichEdit* editor)
{
    editor->viewport()->update();
}

} // namespace

// The 3-pixel splitter left of the right panel: dragging it resizes the panel live,
// within the window's rule; letting go runs the window's "moved" step.
class TEditFormSplitter : public QWidget {
public:
    explicit TEditFormSplitter(TEditForm* form, QWidget* parent) : QWidget(parent), form_(form)
    {
        setFixedWidth(kSplitterWidth);
        setCursor(Qt::SplitHCursor);
        setObjectName(QStringLiteral("RbSplitter1"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        dragging_ = true;
        startX_ = event->globalPosition().toPoint().x();
        startWidth_ = form_->XiPanel2->width();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!dragging_)
            return;
        // The right panel grows by what the splitter moved left.
        const int newWidth = startWidth_ + startX_ - event->globalPosition().toPoint().x();
        if (form_->RbSplitter1CanResize(newWidth))
            form_->XiPanel2->setFixedWidth(newWidth);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !dragging_)
            return;
        dragging_ = false;
        form_->RbSplitter1Moved();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), palette().window());
    }

private:
    TEditForm* form_;
    bool dragging_ = false;
    int startX_ = 0;
    int startWidth_ = 0;
};

// The editor's key-up and mouse-up hooks, and the rulers' place at the panels' edges.
class TEditFormViewWatcher : public QObject {
public:
    explicit TEditFormViewWatcher(TEditForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event's type is looked at first: while the window is taken down its
        // children still send others, and the window must not be touched then.
        switch (event->type()) {
        case QEvent::KeyRelease:
            if (watched == form_->Editor)
                form_->sidePreviewKeyUp(static_cast<QKeyEvent*>(event)->key());
            break;
        case QEvent::CursorChange:
            // The editor sets its own cursor as the mouse moves; the armed painter keeps the hand.
            if (watched == form_->Editor->viewport() && form_->PainterArmed
                && form_->Editor->viewport()->cursor().shape() != Qt::PointingHandCursor)
                form_->Editor->viewport()->setCursor(Qt::PointingHandCursor);
            break;
        case QEvent::MouseButtonRelease:
            // The selection is complete by the release; the painter applies to it.
            if (watched == form_->Editor->viewport() && form_->PainterArmed)
                QMetaObject::invokeMethod(form_, [form = QPointer<TEditForm>(form_)] {
                    if (form && form->PainterArmed)
                        form->btnWebClick();
                }, Qt::QueuedConnection);
            break;
        case QEvent::Resize:
        case QEvent::Show:
            if (watched == form_->XiPanel1 || watched == form_->XiPanel2) {
                placeRuler(static_cast<QWidget*>(watched));
                form_->placePanelFooter(static_cast<QWidget*>(watched));
            }
            break;
        default:
            break;
        }
        return false;
    }

public:
    // The rulers stand at the panels' inner edges, outside the panels' layouts, which
    // leave them room while they are shown.
    void placeRuler(QWidget* panel)
    {
        const bool left = panel == form_->XiPanel1;
        QLabel* ruler = left ? form_->Image1 : form_->Image2;
        const bool shown = !ruler->isHidden();
        if (QLayout* layout = panel->layout()) {
            QMargins margins = layout->contentsMargins();
            (left ? margins.setRight(shown ? kRulerWidth : 0) : margins.setLeft(shown ? kRulerWidth : 0));
            layout->setContentsMargins(margins);
        }
        ruler->setGeometry(left ? panel->width() - kRulerWidth : 0, 0, kRulerWidth, panel->height());
        ruler->raise();
    }

private:
    TEditForm* form_;
};

void TEditForm::installViewCommands()
{
    const FrameViewSettings& view = host_.viewSettings();
    // The rulers leave the panels' layouts for their edges.
    auto* watcher = new TEditFormViewWatcher(this);
    for (QLabel* ruler : {Image1, Image2}) {
        if (QBoxLayout* layout = layoutHolding(ruler->parentWidget()->layout(), ruler))
            layout->removeWidget(ruler);
        ruler->setFixedWidth(kRulerWidth);
        ruler->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ruler->setObjectName(ruler == Image1 ? QStringLiteral("Image1") : QStringLiteral("Image2"));
    }
    for (QWidget* panel : {XiPanel1, XiPanel2})
        panel->installEventFilter(watcher);
    Editor->installEventFilter(watcher);
    Editor->viewport()->installEventFilter(watcher);
    // A ruler shown or hidden gives its panel's layout its room back.
    for (QLabel* ruler : {Image1, Image2}) {
        struct RulerVisibility : QObject {
            RulerVisibility(QObject* parent, TEditFormViewWatcher* w, QWidget* p) : QObject(parent), w_(w), p_(p) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
                    w_->placeRuler(p_);
                return false;
            }
            TEditFormViewWatcher* w_;
            QWidget* p_;
        };
        ruler->installEventFilter(new RulerVisibility(ruler, watcher, ruler->parentWidget()));
    }

    // The splitter between the editor and the right panel.
    auto* splitter = new TEditFormSplitter(this, XiPanel2->parentWidget());
    RbSplitter1 = splitter;
    if (QBoxLayout* row = layoutHolding(XiPanel2->parentWidget()->layout(), XiPanel2))
        row->insertWidget(row->indexOf(XiPanel2), splitter);

    // The panel icons that run the thumbnail commands.
    const struct {
        const char* name;
        const char* hint;
        const char* text;
        void (TEditForm::*command)();
    } icons[] = {
        {"imgImageMode", "Image Thumbnail View", "Image View", &TEditForm::ImageExportThumbnailsView1Click},
        {"imgPDFMode", "PDF Thumbnail View", "PDF View", &TEditForm::PDFExportThumbnailsView1Click},
        {"imgPrintMode", "Print Thumbnail View", "Print View", &TEditForm::humbnails1Click},
    };
    for (const auto& icon : icons) {
        QToolButton* button = panelImage(XiPanel1, icon.hint, icon.text);
        button->setObjectName(QString::fromLatin1(icon.name));
        connect(button, &QToolButton::clicked, this, icon.command);
    }
    QFont modeFont(QStringLiteral("Arial"));
    modeFont.setBold(true);
    modeFont.setPixelSize(16);
    lblViewMode->setFont(modeFont);
    lblViewMode->setObjectName(QStringLiteral("lblViewMode"));
    // The tool icons start in the right panel, or in the left one beside the strip.
    moveControlsTo(view.PdfThumbnails || view.ImageThumbnails ? XiPanel1 : XiPanel2);

    connectCommand(NormalView1, this, [this] { NormalView1Click(true); });
    connectCommand(PrintLayout1, this, [this] { PrintLayout1Click(true); });
    connectCommand(FullHeight1, this, [this] { FullScreenViewing1Click(); });
    connectCommand(PrintThumbnails1, this, [this] { humbnails1Click(); });
    connectCommand(PdfThumbnails1, this, [this] { PDFExportThumbnailsView1Click(); });
    connectCommand(ImageThumbnails1, this, [this] { ImageExportThumbnailsView1Click(); });
    connectCommand(MouseRepositioning1, this, [this] { DisableMouseRepositioninginThumbnailView1Click(); });
    connectCommand(SideRulers1, this, [this] { Rulers1Click(); });
    connectCommand(DisplayPage1, this, [this] { PhysicalPageMode1Click(); });

    DrawLeftRuler();
    DrawRightRuler();
}

QList<QWidget*> TEditForm::movingPanelControls() const
{
    QList<QWidget*> controls;
    for (QWidget* control : {static_cast<QWidget*>(imgViewDocs), findChild<QWidget*>(QStringLiteral("imgCustSpell")),
                             findChild<QWidget*>(QStringLiteral("imgTranslation")),
                             static_cast<QWidget*>(imgCustomText), findChild<QWidget*>(QStringLiteral("imgFindReplace")),
                             static_cast<QWidget*>(imgTemplates), static_cast<QWidget*>(RxClock1),
                             static_cast<QWidget*>(lblViewMode)})
        if (control)
            controls << control;
    return controls;
}

void TEditForm::moveControlsTo(QWidget* panel)
{
    auto* target = qobject_cast<QBoxLayout*>(panel->layout());
    if (!target)
        return;
    // They go in above the panel's preview, in their order.
    QWidget* preview = panel == XiPanel1 ? static_cast<QWidget*>(GmThumbnails1) : static_cast<QWidget*>(ScrollBox1);
    for (QWidget* control : movingPanelControls()) {
        const bool hidden = control->isHidden();
        if (control == RxClock1 || control == lblViewMode) {
            control->setParent(panel);
            control->setHidden(hidden);
            continue;
        }
        if (control->parentWidget() != panel) {
            if (QBoxLayout* from = layoutHolding(control->parentWidget()->layout(), control))
                from->removeWidget(control);
            control->setParent(panel);
        } else {
            target->removeWidget(control);
        }
        const int at = target->indexOf(preview);
        target->insertWidget(at < 0 ? target->count() : at, control);
        control->setHidden(hidden);
    }
    placePanelFooter(XiPanel1);
    placePanelFooter(XiPanel2);
}

// The clock, the mode label and the page buttons keep their distances from the bottom
// of the panel that holds them; the panel's layout stops above the highest of them.
void TEditForm::placePanelFooter(QWidget* panel)
{
    QLayout* layout = panel->layout();
    if (!layout)
        return;
    QMargins margins = layout->contentsMargins();
    const int left = margins.left();
    const int width = std::max(0, panel->width() - margins.left() - margins.right());
    const int height = panel->height();
    int reserved = 0;
    const auto place = [&](QWidget* control, int fromBottom, int controlHeight, int controlWidth) {
        if (!control || control->parentWidget() != panel)
            return;
        control->setGeometry(left + (width - controlWidth) / 2, height - fromBottom, controlWidth, controlHeight);
        control->raise();
        reserved = std::max(reserved, fromBottom);
    };
    place(RxClock1, 31, 31, width);
    place(lblViewMode, 60, 29, width);
    if (Panel4)
        place(Panel4, 180, Panel4->height(), Panel4->width());
    margins.setBottom(reserved);
    layout->setContentsMargins(margins);
}

void TEditForm::applyOutlineLayout()
{
    if (host_.viewSettings().FullWidth)
        NormalView1Click(false);
    else
        PrintLayout1Click(false);
}

namespace {

void writeViewSettings(const QList<std::pair<ViewLayout::SettingKey, bool>>& values)
{
    if (const platform::Status written = ViewLayout::writeSettings(values); !written)
        platform::showError(written.error());
}

} // namespace

void TEditForm::NormalView1Click(bool fromMenu)
{
    const FrameViewSettings& view = host_.viewSettings();
    if (view.PrintThumbnails || view.PdfThumbnails || view.ImageThumbnails) {
        platform::showInformation(QStringLiteral("Please unselect thumbnail view before selecting [Full Width] view."));
        return;
    }
    commands_.run("NormalView1Click", CommandGuard::Reentry::Refuse, [this, fromMenu] {
        NormalView1->setChecked(true);
        PrintLayout1->setChecked(false);
        host_.viewSettings().FullWidth = true;
        XiPanel1->hide();
        XiPanel2->hide();
        RbSplitter1->hide();
        // The first showing lays out without pumping: the window is in its show event.
        if (fromMenu && !commands_.processEvents())
            return;
        refreshEditor(Editor);
        if (fromMenu)
            writeViewSettings({{ViewLayout::kOutlineLayout, true}});
    });
}

void TEditForm::PrintLayout1Click(bool fromMenu)
{
    commands_.run("PrintLayout1Click", CommandGuard::Reentry::Refuse, [this, fromMenu] {
        PrintLayout1->setChecked(true);
        NormalView1->setChecked(false);
        host_.viewSettings().FullWidth = false;
        XiPanel1->show();
        XiPanel2->show();
        RbSplitter1->show();
        if (fromMenu && !commands_.processEvents())
            return;
        refreshEditor(Editor);
        if (fromMenu)
            writeViewSettings({{ViewLayout::kOutlineLayout, false}});
    });
}

void TEditForm::FullScreenViewing1Click()
{
    commands_.run("FullScreenViewing1Click", CommandGuard::Reentry::Refuse, [this] {
        const bool full = !FullHeight1->isChecked();
        FullHeight1->setChecked(full);
        ToolBar1->setVisible(!full);
        ToolBar2->setVisible(!full);
        if (!commands_.processEvents())
            return;
        statusBar()->setVisible(!full);
        host_.viewSettings().FullHeight = full;
        writeViewSettings({{ViewLayout::kFullHeight, full}});
    });
}

void TEditForm::humbnails1Click()
{
    if (NormalView1->isChecked())
        return;
    commands_.run("humbnails1Click", CommandGuard::Reentry::Refuse, [this] {
        ScrollBox1->hide();
        if (!commands_.processEvents())
            return;
        const bool on = !PrintThumbnails1->isChecked();
        PrintThumbnails1->setChecked(on);
        GmThumbnails1->setVisible(on);
        Image4->setVisible(on);
        lblViewMode->setVisible(!Image4->isHidden());
        lblViewMode->setText(QStringLiteral("Print Mode"));
        PdfThumbnails1->setChecked(false);
        ImageThumbnails1->setChecked(false);
        FrameViewSettings& view = host_.viewSettings();
        view.PrintThumbnails = on;
        view.PdfThumbnails = false;
        view.ImageThumbnails = false;
        if (!commands_.processEvents())
            return;
        if (on) {
            const FrameMargins& m = host_.margins();
            setPreviewMargins(*GmPreview1, m.LeftMargin, m.TopMargin, m.RightMargin, m.BottomMargin);
            if (!commands_.processEvents())
                return;
            RefreshSidePreview();
            if (!commands_.processEvents())
                return;
        }
        writeViewSettings({{ViewLayout::kPrintThumbnails, PrintThumbnails1->isChecked()},
                           {ViewLayout::kPdfThumbnails, PdfThumbnails1->isChecked()},
                           {ViewLayout::kImageThumbnails, ImageThumbnails1->isChecked()}});
        moveControlsTo(XiPanel2);
        (void)commands_.processEvents();
    });
}

void TEditForm::PDFExportThumbnailsView1Click()
{
    toggleExportStrip(true);
}

void TEditForm::ImageExportThumbnailsView1Click()
{
    toggleExportStrip(false);
}

void TEditForm::toggleExportStrip(bool pdf)
{
    if (NormalView1->isChecked())
        return;
    commands_.run("ExportThumbnailsView", CommandGuard::Reentry::Refuse, [this, pdf] {
        GmThumbnails1->hide();
        Image4->hide();
        if (!commands_.processEvents())
            return;
        QAction* item = pdf ? PdfThumbnails1 : ImageThumbnails1;
        QAction* other = pdf ? ImageThumbnails1 : PdfThumbnails1;
        PrintThumbnails1->setChecked(false);
        const bool on = !item->isChecked();
        item->setChecked(on);
        other->setChecked(false);
        FrameViewSettings& view = host_.viewSettings();
        view.PrintThumbnails = false;
        view.PdfThumbnails = pdf && on;
        view.ImageThumbnails = !pdf && on;
        ScrollBox1->setVisible(on);
        lblViewMode->setVisible(on);
        lblViewMode->setText(pdf ? QStringLiteral("PDF Mode") : QStringLiteral("Image Mode"));
        if (!commands_.processEvents())
            return;
        // Built also when the view was just switched off.
        BuildThumbnailStrip();
        if (!commands_.processEvents())
            return;
        writeViewSettings({{ViewLayout::kPrintThumbnails, false},
                           {ViewLayout::kPdfThumbnails, view.PdfThumbnails},
                           {ViewLayout::kImageThumbnails, view.ImageThumbnails}});
        // The strip takes the right panel.
        moveControlsTo(XiPanel1);
        (void)commands_.processEvents();
    });
}

void TEditForm::DisableMouseRepositioninginThumbnailView1Click()
{
    const bool on = !MouseRepositioning1->isChecked();
    MouseRepositioning1->setChecked(on);
    NoMouseRepositioning = on;
    writeViewSettings({{ViewLayout::kMousePosition, on}});
    (void)commands_.processEvents();
}

void TEditForm::Rulers1Click()
{
    commands_.run("Rulers1Click", CommandGuard::Reentry::Refuse, [this] {
        if (!commands_.processEvents())
            return;
        if (host_.viewSettings().PhysicalPage)
            return;
        const bool on = !SideRulers1->isChecked();
        SideRulers1->setChecked(on);
        Image1->setVisible(on);
        Image2->setVisible(on);
        host_.viewSettings().ShowRulers = on;
        writeViewSettings({{ViewLayout::kRulers, on}});
        (void)commands_.processEvents();
    });
}

void TEditForm::PhysicalPageMode1Click()
{
    commands_.run("PhysicalPageMode1Click", CommandGuard::Reentry::Refuse, [this] {
        const bool on = !DisplayPage1->isChecked();
        DisplayPage1->setChecked(on);
        host_.viewSettings().PhysicalPage = on;
        Panel1->setVisible(on);
        Panel3->setVisible(on);
        // Leaving the mode shows both rulers too, whatever "Editor Side Rulers" says.
        Image1->show();
        Image2->show();
        if (!commands_.processEvents())
            return;
        RulerColour = on ? QColor(Qt::white) : QColor(128, 128, 128);
        DrawLeftRuler();
        DrawRightRuler();
        Image1->repaint();
        Image2->repaint();
        writeViewSettings({{ViewLayout::kPhysicalPage, on}});
    });
}

void TEditForm::DrawLeftRuler()
{
    Image1->setPixmap(QPixmap::fromImage(ViewLayout::renderRuler(ViewLayout::RulerSide::Left, kRulerWidth,
                                                                 screenPixels(this).height(), RulerColour, font())));
}

void TEditForm::DrawRightRuler()
{
    Image2->setPixmap(QPixmap::fromImage(ViewLayout::renderRuler(ViewLayout::RulerSide::Right, kRulerWidth,
                                                                 screenPixels(this).height(), RulerColour, font())));
}

bool TEditForm::RbSplitter1CanResize(int newWidth) const
{
    // Panel1 spans the client width, shown or not.
    return ViewLayout::splitterAccepts(newWidth, centralWidget()->width());
}

void TEditForm::RbSplitter1Moved()
{
    const int width = XiPanel2->width();
    if (ViewLayout::leftPanelFollows(width, centralWidget()->width()))
        XiPanel1->setFixedWidth(width);
    refreshEditor(Editor);
}

// The side preview itself is rebuilt after a pause in typing (MDIEdit_Pages.cpp), never
// once per key; here the keys that rebuild it take the pointer off the thumbnails.
void TEditForm::sidePreviewKeyUp(int key)
{
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Backspace:
    case Qt::Key_Delete: case Qt::Key_Space: case Qt::Key_Tab:
        break;
    default:
        return;
    }
    if (GmThumbnails1->isVisible() && !NoMouseRepositioning)
        QCursor::setPos(XiPanel1->width() + Editor->width() + 25, screenPixels(this).height() / 2);
}
