// TEditForm's pages: the layout into preview pages, the print thumbnails that follow
// it, and the page buttons. The preview is a snapshot: editing leaves it alone until
// the next rebuild, and typing rebuilds only after a pause.
#include "MDIEdit.h"

#include "DocumentPrint.h"
#include "ExportStrip.h"
#include "PageInfo.h"

#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QThreadPool>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr int kTypingPauseMs = 400;
constexpr int kWheelStepPixels = 40;
// What one slice of the document's copy for the thumbnails may hold the window up.
constexpr std::chrono::microseconds kSliceBudget{4000};
// How soon the copy looks again while a command of the window is under way.
constexpr int kCommandPauseMs = 20;

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers)
{
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

// Watches the editor's keys and the pointer over the panels.
class TEditFormPageWatcher : public QObject {
public:
    explicit TEditFormPageWatcher(TEditForm* form) : QObject(form), form_(form) {}

    // A picture icon of the side panels: a tool button in either panel, not one of
    // the page buttons.
    static bool isPanelPicture(const TEditForm& form, const QObject* watched)
    {
        const auto* button = qobject_cast<const QToolButton*>(watched);
        return button && (form.XiPanel1->isAncestorOf(button) || form.XiPanel2->isAncestorOf(button))
            && !(form.Panel4 && form.Panel4->isAncestorOf(button));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && watched == form_->Editor) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Backspace:
            case Qt::Key_Delete: case Qt::Key_Space: case Qt::Key_Tab:
                form_->scheduleSidePreviewRebuild();
                break;
            default:
                break;
            }
        } else if (event->type() == QEvent::Wheel && form_->GmThumbnails1
                   && watched == form_->GmThumbnails1->viewport()) {
            // The wheel over the thumbnails moves them 40 pixels a turn, whatever
            // has the focus.
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (delta != 0)
                form_->GmThumbnails1->scrollBy(delta < 0 ? kWheelStepPixels : -kWheelStepPixels);
            event->accept();
            return true;
        } else if (event->type() == QEvent::Wheel && form_->ScrollBox1 && isPanelPicture(watched)) {
            // The side panels' picture icons pass the wheel to the export strip.
            form_->ScrollBox1->wheelStep(static_cast<QWheelEvent*>(event)->angleDelta().y());
            event->accept();
            return true;
        } else if (event->type() == QEvent::Enter && form_->GmThumbnails1 && form_->GmThumbnails1->isVisible()) {
            // The thumbnails move the editor only while the pointer is over the left panel
            // (the panel itself or anything in it; the tool icons move between the panels).
            const auto* widget = qobject_cast<const QWidget*>(watched);
            form_->PreviewReady = widget && (widget == form_->XiPanel1 || form_->XiPanel1->isAncestorOf(widget));
        }
        return false;
    }

private:
    bool isPanelPicture(const QObject* watched) const { return isPanelPicture(*form_, watched); }

    TEditForm* form_;
};

void TEditForm::installPageCommands()
{
    GmPreview1 = new platform::PagePreview(this);
    const FrameMargins& m = host_.margins();
    setPreviewMargins(*GmPreview1, m.LeftMargin, m.TopMargin, m.RightMargin, m.BottomMargin);
    GmThumbnails1->setPreview(GmPreview1);
    // At most 150 wide, narrower with its panel: a fixed width ran under the ruler
    // once zoom had narrowed the panel.
    GmThumbnails1->setMaximumWidth(150);
    GmThumbnails1->setToolTip(QStringLiteral("Print Preview - A4 Paper"));
    connect(GmPreview1, &platform::PagePreview::pageChanged, this, &TEditForm::GmPreview1PageChanged);
    // The strip scrolls to the current page, whoever changed it (the page buttons too).
    connect(GmPreview1, &platform::PagePreview::pageChanged, this, [this](int page) {
        const QRect r = GmThumbnails1->thumbnailRect(page);
        if (r.isValid())
            GmThumbnails1->ensureVisible(r.center().x(), r.center().y(), 0, r.height() / 2);
    });

    rebuildTimer_ = new QTimer(this);
    rebuildTimer_->setSingleShot(true);
    rebuildTimer_->setInterval(kTypingPauseMs);
    connect(rebuildTimer_, &QTimer::timeout, this, &TEditForm::RefreshSidePreview);
    rebuild_.slices = new QTimer(this);
    rebuild_.slices->setSingleShot(true);
    connect(rebuild_.slices, &QTimer::timeout, this, &TEditForm::copySidePreviewSlice);

    // The page buttons below the right panel.
    Panel4 = new QWidget(XiPanel2);
    Panel4->setFixedSize(103, 26);
    auto* row = new QHBoxLayout(Panel4);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [this, row](const char* hint, const char* text, void (TEditForm::*slot)()) {
        auto* b = new QToolButton(Panel4);
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromLatin1(hint));
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    btnStartPage = button("First Page", "|<", &TEditForm::btnStartPageClick);
    btnPriorPage = button("Previous Page", "<", &TEditForm::btnPriorPageClick);
    btnNextPage = button("Next Page", ">", &TEditForm::btnNextPageClick);
    btnEndPage = button("Last Page", ">|", &TEditForm::btnEndPageClick);
    // Placed from the panel's bottom with the clock (placePanelFooter).
}

void TEditForm::setPreviewMargins(platform::PagePreview& preview, int left, int top, int right, int bottom)
{
    DocumentPrint::applyMargins(preview, {left, top, right, bottom, 10, 10});
}

void TEditForm::watchPanelPointer()
{
    auto* watcher = new TEditFormPageWatcher(this);
    QObject* const watched[] = {Editor,   XiPanel1, Image1, GmThumbnails1->viewport(), imgToolTips, imgDocStats,
                                imgLastDoc, XiPanel2, Image2, Panel4, ToolBar1, ToolBar2};
    for (QObject* o : watched)
        if (o)
            o->installEventFilter(watcher);
    // Every picture icon passes the wheel on to the strip.
    for (QWidget* panel : {XiPanel1, XiPanel2})
        for (QToolButton* icon : panel->findChildren<QToolButton*>())
            if (TEditFormPageWatcher::isPanelPicture(*this, icon)
                && std::find(std::begin(watched), std::end(watched), icon) == std::end(watched))
                icon->installEventFilter(watcher);
}

void TEditForm::scheduleSidePreviewRebuild()
{
    if (rebuildTimer_)
        rebuildTimer_->start();
}

void TEditForm::RebuildPrintThumbnails(platform::PagePreview& preview)
{
    PageStarts.clear();
    if (!commands_.processEvents())
        return;
    platform::Result<QList<int>> starts = PageInfo::RebuildPreviewPages(preview, *Editor->document());
    if (!starts) {
        platform::showError(starts.error());
        return;
    }
    PageStarts = starts.value();
}

void TEditForm::RefreshSidePreview()
{
    if (rebuildTimer_)
        rebuildTimer_->stop();
    // Set visible, not on screen: a minimised window's side preview is rebuilt too.
    if (!GmThumbnails1 || !GmThumbnails1->isVisibleTo(this)) {
        if (ScrollBox1 && ScrollBox1->isVisibleTo(this))
            BuildThumbnailStrip();
        return;
    }
    // Not inside the events another command of the window processes: queued until it
    // is over, so no snapshot is taken of a half-done step.
    commands_.run("RefreshSidePreview", CommandGuard::Reentry::Queue, [this] { rebuildSidePreview(); });
}

// The pages are laid out on a worker thread from a copy of the document taken here a
// slice at a time, so that neither typing nor the window's other events wait long for
// a rebuild. One rebuild runs at a time: a request while the copy is under way is its
// own (an edit starts the copy again, and the page size is read when it is done); a
// request while the pages are being laid out makes that result stale, and the next
// rebuild starts from a new copy when it is back.
void TEditForm::rebuildSidePreview()
{
    PreviewReady = false;
    if (rebuild_.running) {
        rebuild_.again = true;
        return;
    }
    rebuild_.again = false;
    if (!rebuild_.copy) {
        rebuild_.copy = std::make_unique<platform::SlicedDocumentCopy>(*Editor->document());
        rebuild_.slices->start(0);
    }
}

void TEditForm::copySidePreviewSlice()
{
    if (!rebuild_.copy || commands_.closed())
        return;
    // Not inside the events another command of the window processes: no copy is made
    // of a half-done step.
    if (commands_.pumping() || commands_.busy()) {
        rebuild_.slices->start(kCommandPauseMs);
        return;
    }
    if (!rebuild_.copy->copyFor(kSliceBudget)) {
        rebuild_.slices->start(0);
        return;
    }
    std::unique_ptr<QTextDocument> copy = rebuild_.copy->take();
    rebuild_.copy.reset();
    layOutSidePreview(std::move(copy));
}

void TEditForm::layOutSidePreview(std::unique_ptr<QTextDocument> copy)
{
    rebuild_.running = true;
    const QSizeF content = PageInfo::rebuildContentSize(*GmPreview1);
    auto layout = std::make_shared<platform::PageLayout>(std::move(copy));
    const std::weak_ptr<TEditForm*> window = rebuild_.self;
    QThreadPool::globalInstance()->start([window, layout, content] {
        auto starts = std::make_shared<platform::Result<QList<int>>>(
            PageInfo::layOutPages(*layout, content.width(), content.height()));
        // Drawn here too: the layout belongs to this thread, and showing the pages
        // from it on the GUI thread would lay the whole document out again there.
        std::shared_ptr<const PageInfo::PagePictures> pictures;
        if (*starts)
            pictures = PageInfo::recordPages(*layout, starts->value(), content.width(), content.height());
        // Back on the GUI thread, to a window that may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window, layout, content, starts, pictures] {
                if (const std::shared_ptr<TEditForm*> alive = window.lock())
                    (*alive)->sidePreviewLaidOut(layout, content, *starts, pictures);
            },
            Qt::QueuedConnection);
    });
}

void TEditForm::sidePreviewLaidOut(const std::shared_ptr<platform::PageLayout>& layout, QSizeF content,
                                   const platform::Result<QList<int>>& starts,
                                   std::shared_ptr<const PageInfo::PagePictures> pictures)
{
    rebuild_.running = false;
    if (commands_.closed())
        return;
    if (rebuild_.again) {
        rebuildSidePreview(); // this result is stale
        return;
    }
    if (!starts) {
        PageInfo::showPages(*GmPreview1, layout, {}, content);
        PageStarts.clear();
        platform::showError(starts.error());
        return;
    }
    PageInfo::showPages(*GmPreview1, layout, starts.value(), content, std::move(pictures));
    PageStarts = starts.value();
    PreviewReady = !rebuild_.running; // a request while the pages went in starts again
}

void TEditForm::GmPreview1PageChanged(int page)
{
    if (!PageInfo::editorFollowsPage(GmThumbnails1 && GmThumbnails1->isVisible(), PreviewReady,
                                     GmPreview1->pageCount(), PaperChange))
        return;
    showPageStart(PageInfo::targetForPage(PageStarts, page));
}

void TEditForm::showPageStart(int target)
{
    Editor->setUpdatesEnabled(false);
    Editor->setSelection(target, 1);
    Editor->scrollCaretIntoView();
    const int line = Editor->lineFromPosition(-1);
    Editor->scrollLines(line - Editor->firstVisibleLine());
    if (Editor->firstVisibleLine() != line)
        Editor->scrollLines(line - Editor->firstVisibleLine() - 1);
    Editor->setUpdatesEnabled(true);
    if (Editor->isEnabled())
        Editor->setFocus();
}

void TEditForm::btnStartPageClick()
{
    if (!commands_.processEvents())
        return;
    sendKey(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    if (!commands_.processEvents())
        return;
    GmPreview1->firstPage();
}

void TEditForm::btnPriorPageClick()
{
    if (commands_.processEvents())
        sendKey(QApplication::focusWidget(), Qt::Key_PageUp, Qt::NoModifier);
}

void TEditForm::btnNextPageClick()
{
    if (commands_.processEvents())
        sendKey(QApplication::focusWidget(), Qt::Key_PageDown, Qt::NoModifier);
}

void TEditForm::btnEndPageClick()
{
    if (!commands_.processEvents())
        return;
    sendKey(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    if (!commands_.processEvents())
        return;
    GmPreview1->lastPage();
}
