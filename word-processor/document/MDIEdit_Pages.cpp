// TEditForm's pages: the layout into preview pages, the print thumbnails that follow
// it, and the page buttons. The preview is a snapshot: editing leaves it alone until
// the next rebuild, and typing rebuilds only after a pause.
#include "MDIEdit.h"

#include "PageInfo.h"

#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr double kTwipsPerMm = 1440.0 / 25.4;
constexpr int kTypingPauseMs = 400;
constexpr int kWheelStepPixels = 40;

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
        } else if (event->type() == QEvent::Enter && form_->GmThumbnails1 && form_->GmThumbnails1->isVisible()) {
            // The thumbnails move the editor only while the pointer is over the left panel.
            const QObject* const left[] = {form_->XiPanel1,    form_->Image1,      form_->GmThumbnails1->viewport(),
                                           form_->imgToolTips, form_->imgDocStats, form_->imgLastDoc};
            form_->PreviewReady = std::find(std::begin(left), std::end(left), watched) != std::end(left);
        }
        return false;
    }

private:
    TEditForm* form_;
};

void TEditForm::installPageCommands()
{
    GmPreview1 = new platform::PagePreview(this);
    const FrameMargins& m = host_.margins();
    setPreviewMargins(*GmPreview1, m.LeftMargin, m.TopMargin, m.RightMargin, m.BottomMargin);
    GmThumbnails1->setPreview(GmPreview1);
    GmThumbnails1->setFixedWidth(150);
    GmThumbnails1->setToolTip(QStringLiteral("Print Preview - A4 Paper"));
    connect(GmPreview1, &platform::PagePreview::pageChanged, this, &TEditForm::GmPreview1PageChanged);

    rebuildTimer_ = new QTimer(this);
    rebuildTimer_->setSingleShot(true);
    rebuildTimer_->setInterval(kTypingPauseMs);
    connect(rebuildTimer_, &QTimer::timeout, this, &TEditForm::RefreshSidePreview);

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
    if (auto* layout = qobject_cast<QBoxLayout*>(XiPanel2->layout()))
        layout->addWidget(Panel4);
}

void TEditForm::setPreviewMargins(platform::PagePreview& preview, int left, int top, int right, int bottom)
{
    preview.beginUpdate();
    preview.setMargins(left * kTwipsPerMm, top * kTwipsPerMm, right * kTwipsPerMm, bottom * kTwipsPerMm);
    preview.setHeaderHeight(10 * kTwipsPerMm);
    preview.setFooterHeight(10 * kTwipsPerMm);
    preview.endUpdate();
}

void TEditForm::watchPanelPointer()
{
    auto* watcher = new TEditFormPageWatcher(this);
    QObject* const watched[] = {Editor,   XiPanel1, Image1,      GmThumbnails1->viewport(), imgToolTips, imgDocStats,
                                imgLastDoc, XiPanel2, Image2, Panel4, ToolBar1, ToolBar2};
    for (QObject* o : watched)
        if (o)
            o->installEventFilter(watcher);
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
    if (!GmThumbnails1 || !GmThumbnails1->isVisible()) {
        if (ScrollBox1 && ScrollBox1->isVisible())
            BuildThumbnailStrip();
        return;
    }
    // A rebuild asked for while one runs (through the events it processes) becomes
    // one more run after it, never a nested one.
    commands_.run("RefreshSidePreview", CommandGuard::Reentry::Queue, [this] { rebuildSidePreview(); });
}

void TEditForm::rebuildSidePreview()
{
    PreviewReady = false;
    RebuildPrintThumbnails(*GmPreview1);
    if (commands_.closed())
        return; // closed during the rebuild: touch nothing
    PreviewReady = true;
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
