// TEditForm's status bar, word statistics and zoom.
#include "MDIEdit.h"

#include "WordStatistics.h"
#include "ZoomTable.h"

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/LockKeys.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QTextDocument>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace {

constexpr int kPanelWidths[TEditForm::kStatusPanelCount] = {125, 100, 45, 45, 65, 80, 140, 172, 100, 125, 50};

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

QString documentsOpenText(int count)
{
    return QString::number(count) + QStringLiteral(" Document(s) Open");
}

} // namespace

namespace {

// The longest texts each panel shows: the design's width is the least a panel gets,
// and a larger font widens it so nothing is cut ("oom Factor: 200% - Maximur").
QList<QStringList> panelTexts()
{
    QStringList zoom{QStringLiteral("Zoom Factor: 100% - Default")};
    for (const bool wide : {true, false})
        for (int step = 1; step <= ZoomTable::stepCount(wide); ++step)
            zoom << QString::fromLatin1(ZoomTable::step(wide, step).text);
    return {{QStringLiteral("Line: 999999  Col: 99999")},
            {QStringLiteral("Modified")},
            {QStringLiteral("NUM")},
            {QStringLiteral("CAPS")},
            {QStringLiteral("SCROLL")},
            {QStringLiteral("INSERT"), QStringLiteral("OVERWRITE")},
            {QStringLiteral("999 Document(s) Open")},
            zoom,
            {QStringLiteral("Words: 99999999")},
            {QStringLiteral("Characters: 999999999")},
            {}};
}

} // namespace

// The panels stand side by side at their own widths; a window too narrow for all
// of them cuts them off at its right edge instead of squeezing them into one another.
class StatusPanelStrip : public QWidget {
public:
    explicit StatusPanelStrip(QWidget* parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    void add(QLabel* panel) { panels_.append(panel); }
    void place()
    {
        int x = 0;
        for (QLabel* panel : panels_) {
            panel->setGeometry(x, 0, panel->width(), height());
            x += panel->width() + kGap;
        }
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        int width = 0;
        int height = 0;
        for (const QLabel* panel : panels_) {
            width += panel->width() + kGap;
            height = std::max(height, panel->sizeHint().height());
        }
        return {width, height};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
    }

private:
    static constexpr int kGap = 2;
    QList<QLabel*> panels_;
};

void TEditForm::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    auto* strip = new StatusPanelStrip(bar);
    statusStrip_ = strip;
    for (int i = 0; i < kStatusPanelCount; ++i) {
        auto* panel = new QLabel(strip);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setAlignment(i == kStatusPanelCount - 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        strip->add(panel);
        statusPanels_.append(panel);
    }
    bar->addWidget(strip, 1);
    sizeStatusPanels();
    statusPanels_[7]->setText(QStringLiteral("Zoom Factor: 100% - Default"));
    StartDateTime = QDateTime::currentDateTime();
}

void TEditForm::sizeStatusPanels()
{
    static const QList<QStringList> texts = panelTexts();
    for (int i = 0; i < statusPanels_.size(); ++i) {
        QLabel* panel = statusPanels_[i];
        int needed = 0;
        for (const QString& text : texts[i])
            needed = std::max(needed, panel->fontMetrics().horizontalAdvance(text) + 2 * panel->frameWidth() + 8);
        panel->setFixedWidth(std::max(kPanelWidths[i], needed));
    }
    if (statusStrip_)
        statusStrip_->place();
}

QString TEditForm::statusPanelText(int panel) const
{
    return panel >= 0 && panel < statusPanels_.size() ? statusPanels_[panel]->text() : QString();
}

void TEditForm::setStatusPanelText(int panel, const QString& text)
{
    if (panel >= 0 && panel < statusPanels_.size())
        statusPanels_[panel]->setText(text);
}

void TEditForm::SetModifiedStatus(bool modified)
{
    if (Editor->isModified() != modified)
        Editor->setModified(modified);
    setStatusPanelText(kModifiedPanel, modified ? QStringLiteral("Modified") : QString());
}

void TEditForm::UpdateLockKeyPanels()
{
    const platform::LockKeyState keys = platform::readLockKeys();
    setStatusPanelText(2, keys.numLock ? QStringLiteral("NUM") : QString());
    setStatusPanelText(3, keys.capsLock ? QStringLiteral("CAPS") : QString());
    setStatusPanelText(4, keys.scrollLock ? QStringLiteral("SCROLL") : QString());
    setStatusPanelText(5, Editor->overwriteMode() ? QStringLiteral("OVERWRITE") : QStringLiteral("INSERT"));
}

void TEditForm::CountWords(const QString& text)
{
    setWordCountValues(WordStatistics::count(text));
}

void TEditForm::setWordCountValues(const WordStatistics::Counts& counts)
{
    const int lines = WordStatistics::lineCount(*Editor->document());
    WordCountValues = {QString::number(counts.words),      QString::number(counts.wordChars),
                       QString::number(counts.separators), QString::number(counts.total()),
                       QString::number(lines),             WordStatistics::wordsPerLine(counts.words, lines)};
}

// Runs at every caret move: nothing here may cost in proportion to the document.
void TEditForm::UpdateStatusBar()
{
    const WordStatistics::CaretPlace caret = WordStatistics::caretPlace(Editor->textCursor());
    setStatusPanelText(0, QStringLiteral("Line: %1  Col: %2").arg(caret.line + 1, 3).arg(caret.column + 1, 3));
    StatusBar1Click();
    setWordCountValues(documentCounts_->totals());
    setStatusPanelText(8, QStringLiteral("Words: ") + WordCountValues[0]);
    setStatusPanelText(9, QStringLiteral("Characters: ") + WordCountValues[3]);
    const bool selected = Editor->selLength() > 0;
    for (QAction* action : {Copy1, Cut1, Saveselectedas1})
        if (action)
            action->setEnabled(selected);
}

void TEditForm::StatusBar1Click()
{
    setStatusPanelText(kDocumentsPanel, documentsOpenText(host_.documentCount()));
}

void TEditForm::WordCount2Click()
{
    if (Editor->selLength() == 0) {
        WordCountTitle = QStringLiteral("Document Word Properties");
        // The line count needs the whole document laid out.
        Editor->document()->documentLayout()->blockBoundingRect(Editor->document()->lastBlock());
        setWordCountValues(documentCounts_->totals());
    } else {
        WordCountTitle = QStringLiteral("Selected Text - Word Count");
        CountWords(Editor->selectedText());
    }
    host_.showWordCount(WordCountTitle, WordCountValues);
}

void TEditForm::imgDocStatsClick()
{
    platform::showInformation(DocumentStatistics::message(QDateTime::currentDateTime(), StartDateTime));
}

void TEditForm::imgToolTipsClick()
{
    static const char* const kLines[] = {
        "Short-Cut keys for the Editor.", "^^^^^^^^^^^^^^^^^^", "",
        "Ctrl + O   -   Open Document...", "Ctrl + N   -   New Document...", "Ctrl + S   -   Save Document...",
        "Ctrl + P   -   Print Preview...", "Ctrl + H   -   Document History...", "",
        "Ctrl + Home -   Move cursor to start of document", "Ctrl + End    -   Move Cursor to end of document", "",
        "Zoom In +    >>  With your mouse - Hold Left button and scroll down.",
        "Zoom Out -   >>  With your mouse - Hold Left button and scroll up.", "",
        "Ctrl + X   -   Cut", "Ctrl + C   -   Copy", "Ctrl + V   -   Paste", "",
        "Ctrl + B   -   Bold", "Ctrl + I    -   Italic", "Ctrl + U   -   Underline", "",
        "Ctrl + F    -   Find Text", "Ctrl + R    -   Find and Replace", "",
        "Ctrl + Shift + L   -   Step through all bullet styles by toggling the L key", "",
        "Ctrl + Alt + K   -   Enable Format Painter", "Ctrl + Alt + F   -   Open Font Dialog Window",
        "Ctrl + Alt + A   -   Open Paragraph Alignment Window",
    };
    QStringList lines;
    for (const char* line : kLines)
        lines.append(QString::fromLatin1(line));
    platform::showInformation(lines.join(QStringLiteral("\r\n")));
}

void TEditForm::ApplyZoom()
{
    if (ScrollBox1 && ScrollBox1->isVisible())
        ScrollBox1->viewport()->update();
    const QSize screen = screenSize();
    const bool wide = ZoomTable::isWideScreen(screen.width(), screen.height());
    int step = ZoomStep;
    const bool apply = ZoomTable::clampStep(step, wide);
    ZoomStep = std::uint8_t(step);
    if (!apply)
        return;
    const ZoomTable::Step& zoom = ZoomTable::step(wide, step);
    if (zoomAvailable_) {
        const int panel = ZoomTable::panelWidth(SidePanelWidth, wide, step);
        if (panel >= 0) {
            XiPanel1->setFixedWidth(panel);
            XiPanel2->setFixedWidth(panel);
        }
    }
    // The same scale again would lay the whole document out again for nothing.
    if (Editor->zoomNumerator() != zoom.numerator || Editor->zoomDenominator() != zoom.denominator)
        Editor->setZoom(zoom.numerator, zoom.denominator);
    setStatusPanelText(7, QString::fromLatin1(zoom.text));
}

void TEditForm::btnZoomPlusClick()
{
    ZoomStep = std::uint8_t(ZoomStep + 1);
    ApplyZoom();
}

void TEditForm::btnZoomMinusClick()
{
    ZoomStep = std::uint8_t(ZoomStep == 0 ? 0 : ZoomStep - 1);
    ApplyZoom();
}

void TEditForm::FormResize()
{
    // Zoom narrows the side panels; it is offered only when the window is about as
    // wide as the screen, otherwise the panels keep fixed widths.
    const int screenWidth = screenSize().width();
    zoomAvailable_ = screenWidth - 40 < width();
    if (ZoomIn1)
        ZoomIn1->setEnabled(zoomAvailable_);
    if (ZoomOut1)
        ZoomOut1->setEnabled(zoomAvailable_);
    for (auto [bar, spacer] : {std::pair{ToolBar1, ToolBar1Indent}, std::pair{ToolBar2, ToolBar2Indent}}) {
        if (!bar || !spacer)
            continue;
        const int buttons = bar->sizeHint().width() - spacer->width();
        spacer->setFixedWidth(ZoomTable::toolBarIndent(screenWidth, zoomAvailable_, width() - buttons));
    }
    if (zoomAvailable_) {
        ApplyZoom();
    } else {
        XiPanel1->setFixedWidth(275);
        XiPanel2->setFixedWidth(200);
    }
    if (!Editor->isModified())
        SetModifiedStatus(false);
}

namespace {

// Resizes of the window and clicks on the status bar.
class StatusWatcher : public QObject {
public:
    StatusWatcher(TEditForm* form, QStatusBar* bar) : QObject(form), form_(form), bar_(bar) {}

protected:
    // Compares pointers only: events also arrive while the window is being destroyed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == form_)
            form_->FormResize();
        else if (event->type() == QEvent::FontChange && watched == bar_)
            form_->sizeStatusPanels();
        else if (event->type() == QEvent::MouseButtonPress && watched == bar_)
            form_->StatusBar1Click();
        return false;
    }

private:
    TEditForm* form_;
    QStatusBar* bar_;
};

} // namespace

QToolButton* panelImage(QWidget* panel, const char* hint, const char* text)
{
    auto* b = new QToolButton(panel);
    b->setText(QString::fromLatin1(text));
    b->setToolTip(QString::fromLatin1(hint));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    if (auto* layout = qobject_cast<QBoxLayout*>(panel->layout()))
        layout->insertWidget(layout->count() > 0 ? 1 : 0, b);
    return b;
}

void TEditForm::installStatusCommands()
{
    QMenu* view = EditingMenus.size() > 1 ? EditingMenus[1] : nullptr;
    QMenu* tools = EditingMenus.isEmpty() ? nullptr : EditingMenus.last();
    ZoomIn1 = new QAction(QStringLiteral("Zoom In"), this);
    ZoomIn1->setShortcut(QKeySequence(Qt::Key_F7));
    ZoomOut1 = new QAction(QStringLiteral("Zoom Out"), this);
    ZoomOut1->setShortcut(QKeySequence(Qt::Key_F8));
    WordCount1 = new QAction(QStringLiteral("Word Count..."), this);
    if (view) {
        view->addSection(QStringLiteral("Document Navigation"));
        view->addAction(ZoomIn1);
        view->addAction(ZoomOut1);
    }
    if (tools)
        tools->addAction(WordCount1);
    if (ToolBar1) {
        ToolBar1->addSeparator();
        ToolBar1->addAction(ZoomIn1);
        ToolBar1->addAction(ZoomOut1);
    }
    connect(ZoomIn1, &QAction::triggered, this, &TEditForm::btnZoomPlusClick);
    connect(ZoomOut1, &QAction::triggered, this, &TEditForm::btnZoomMinusClick);
    connect(WordCount1, &QAction::triggered, this, &TEditForm::WordCount2Click);
    // The control reports caret moves and selection changes (select all too).
    connect(Editor, &QTextEdit::selectionChanged, this, &TEditForm::UpdateStatusBar);

    imgDocStats = panelImage(XiPanel1, "Document Statistics...", "Statistics");
    imgToolTips = panelImage(XiPanel1, "Short-Cut Keys...", "Short-Cuts");
    imgLastDoc = panelImage(XiPanel1, "Open Last Active Document", "Last Document");
    connect(imgDocStats, &QToolButton::clicked, this, &TEditForm::imgDocStatsClick);
    connect(imgToolTips, &QToolButton::clicked, this, &TEditForm::imgToolTipsClick);
    connect(imgLastDoc, &QToolButton::clicked, this, &TEditForm::imgLastDocClick);

    auto* watcher = new StatusWatcher(this, statusBar());
    installEventFilter(watcher);
    statusBar()->installEventFilter(watcher);
}
