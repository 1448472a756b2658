#pragma once
// TEditForm: one document window, an MDI child of the frame, holding the rich-text
// control `Editor`. The window owns its file state, its menus (merged into the
// frame's bar while it is active), its tool bars and its status bar; everything
// shared with other windows goes through the DocumentHost (the frame).
#include "CommandGuard.h"
#include "ExportPages.h"
#include "ExportStrip.h"
#include "DocumentFile.h"
#include "DocumentFormats.h"
#include "DocumentHost.h"
#include "InsertTexts.h"
#include "OptionsRecord.h"
#include "OutsidePrograms.h"
#include "PageInfo.h"
#include "TextTransforms.h"
#include "WordStatistics.h"
#include "Crypt.h"
#include "platform/widgets/Dialogs.h"

#include "platform/core/Result.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richtext/DocumentCopy.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PageThumbnails.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QDateTime>
#include <QTime>
#include <QTimer>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMenu;
class QScrollArea;
class QToolBar;
class QToolButton;
namespace platform {
class SpinEdit;
class FontDialog;
}

// A picture button on a side panel, below the panel's first picture.
class QToolButton* panelImage(QWidget* panel, const char* hint, const char* text);

class QDialog;
class TEditForm;
// Shows a tool modally; `result` is its modal result. False when the document
// window was closed while the tool was up.
bool showModal(QDialog& tool, TEditForm* window, int* result = nullptr);

class TEditForm : public QMainWindow {
    Q_OBJECT
public:
    // Runs the creation steps: registers the tab (caption: the host's pending tab
    // caption), reads the options record and copies the host's view settings.
    explicit TEditForm(DocumentHost& host, QWidget* parent = nullptr);
    ~TEditForm() override;

    platform::RichEdit* Editor = nullptr;

    // Menus merged into the frame's bar: "&File" (group 0), "&Edit" ... "&Tools"
    // (group 1), "&Help" (group 10).
    QMenu* FileMenu = nullptr;
    QList<QMenu*> EditingMenus;
    QMenu* HelpMenu = nullptr;

    // --- what tests and the frame read of the window's state ---
    const QString& fileName() const { return document_.fileName(); }
    // The document's file name, stream settings and save rules.
    DocumentFile& documentFile() { return document_; }
    const DocumentFile& documentFile() const { return document_; }
    // Every command's event processing and re-entry check.
    CommandGuard& commands() { return commands_; }
    std::uint8_t zoomStep() const { return ZoomStep; }
    void setZoomStep(std::uint8_t step) { ZoomStep = step; }
    bool previewReady() const { return PreviewReady; }
    void setPreviewReady(bool ready) { PreviewReady = ready; }
    const QList<int>& pageStarts() const { return PageStarts; }
    bool firstActivation() const { return FirstActivation; }
    bool layoutPending() const { return LayoutPending; }
    bool noMouseRepositioning() const { return NoMouseRepositioning; }
    QColor rulerColour() const { return RulerColour; }

    // --- life cycle (run by the frame and the window's own events) ---
    void FormShow();
    void FormActivate();
    void FormDeactivate();
    void FormPaint();
    bool FormCloseQuery();
    void FormClose();
    void EditorChange();
    void ClipboardChanged();
    void Close1Click();

    // The file name without its folder ("Untitled" for a new document).
    QString shortFileName() const { return document_.shortName(); }
    // The caption and the application title follow FileName.
    void updateCaptionAndTitle();
    // The application title alone: the file name without folder and the program's name.
    void updateApplicationTitle();

    // --- File commands (MDIEdit_File.cpp) ---
    // The one loader of a document window: reads the file by its extension, sets
    // the caption and application title, applies the zoom and clears the modified
    // flag. A failure leaves the window as it was; the report's warning names what
    // was wrong with a damaged file that still gave text.
    LoadReport LoadDocument(const QString& path);
    // Save: "Untitled" goes through Save As. True when the document is saved (or had
    // nothing to save); false when cancelled or the write failed.
    bool Save1Click();
    bool SaveAs1Click();
    void Saveselectedas1Click();
    bool IsInHistory(const QString& path) const;
    void EditorURLClick(const QString& link, Qt::MouseButton button);
    void imgLastDocClick();
    // Document protection (F10, F11) through the window's own cipher.
    void btnCryptClick();
    void btnDecryptClick();
    TCryptFile* Crypt = nullptr;
    QAction* Saveselectedas1 = nullptr;
    QAction* LastDocument1 = nullptr;
    QAction* Protect1 = nullptr;
    QAction* Unprotect1 = nullptr;

private:
    void installFileCommands(); // run once by the constructor, after the menus exist
    bool save();
    bool saveAs();
    // Asks before ANSI text would lose `lost` characters; false: do not save.
    bool keepsEveryCharacter(qsizetype lost);
    // Streams a decoded file into the editor, through a fresh document when the
    // editor holds one already, so that a failure leaves it as it was.
    LoadReport streamInDecoded(const DocumentFile::Decoded& decoded);
    platform::FileDialogRequest saveDialogRequest() const;
    static qint32 protectionKey();
    // Asks for the password, confirms and checks its length; sets up Crypt on success.
    std::optional<QString> askProtectionPassword(const QString& title, const QString& prompt,
                                                 const QString& prefilled, const QString& question);

public:
    // --- end of File commands ---

    // --- zoom and status bar (MDIEdit_Status.cpp) ---
    static constexpr int kStatusPanelCount = 11;
    static constexpr int kModifiedPanel = 1;
    static constexpr int kDocumentsPanel = 6;
    void ApplyZoom();
    void UpdateStatusBar();
    void SetModifiedStatus(bool modified);
    void UpdateLockKeyPanels();
    QString statusPanelText(int panel) const;
    void setStatusPanelText(int panel, const QString& text);
    void btnZoomPlusClick();
    void btnZoomMinusClick();
    void FormResize();
    void WordCount2Click();
    void StatusBar1Click();
    void imgDocStatsClick();
    void imgToolTipsClick();
    void CountWords(const QString& text);
    // Each status panel as wide as its longest text needs at the bar's font.
    void sizeStatusPanels();
    QAction* ZoomIn1 = nullptr;
    QAction* ZoomOut1 = nullptr;
    QAction* WordCount1 = nullptr;
    class QToolButton* imgDocStats = nullptr;
    class QToolButton* imgToolTips = nullptr;
    class QToolButton* imgLastDoc = nullptr;

private:
    void installStatusCommands(); // run once by the constructor, after the panels exist
    void setWordCountValues(const WordStatistics::Counts& counts);
    // The word-count values of the last count (the word-count window shows them).
    QString WordCountTitle = QStringLiteral("Document Word Properties");
    QStringList WordCountValues; // words, word chars, separators, total, lines, per line
    QDateTime StartDateTime;     // when the window was made, with its date
    bool zoomAvailable_ = true;

public:
    // --- end of zoom and status bar ---

    // --- pages and print thumbnails (MDIEdit_Pages.cpp) ---
    // Rebuilds whichever side preview is visible.
    void RefreshSidePreview();
    // Selects one character at `position` and scrolls its line to the top.
    void showPageStart(int position);

    // --- exports and the export strip (MDIEdit_Export.cpp) ---
    void PortableDocumentFormat1Click();
    void ExportTextPdf(quint8 FontIndex, quint8 FontSize);
    void WindowsBitmap1Click();
    void WindowsEnhancedMetafile1Click();
    void PortableNetworkGraphic1Click();
    void JPEGFilejpg1Click();
    void aggedInformationFileFormattiff1Click();
    void GraphicInterchangeFormat1Click();
    void TavrelPresentationFileFormatqzp1Click();
    void SaveDialog1TypeChange();
    void BuildThumbnailStrip();
    void Image3MouseDown(int page, int startChar);
    QMenu* ExportMenu = nullptr;
    void installExportCommands(); // run once by the constructor, after the menus exist
    void runExport(ExportPages::ExportKind kind,
                   const std::function<ExportPages::ExportReport(ExportPages::ExportDocument&, const QString& chosen,
                                                                 ExportPages::ExportObserver&)>& body,
                   const std::function<bool()>& askOptions = {});
    QSize pageSize_ = ExportPages::kPageBitmap; // of the last presentation export
    void RebuildPrintThumbnails(platform::PagePreview& preview);
    void GmPreview1PageChanged(int page);
    void btnStartPageClick();
    void btnPriorPageClick();
    void btnNextPageClick();
    void btnEndPageClick();
    platform::PagePreview* GmPreview1 = nullptr;
    // Typing rebuilds after a pause, so a keystroke never waits for a layout.
    void scheduleSidePreviewRebuild();
    // A rebuild of the print thumbnails is on its way (copied in slices here, laid out
    // on a worker thread).
    bool sidePreviewPending() const { return rebuild_.copy || rebuild_.running || rebuild_.again; }
    QWidget* Panel4 = nullptr;
    class QToolButton* btnStartPage = nullptr;
    class QToolButton* btnPriorPage = nullptr;
    class QToolButton* btnNextPage = nullptr;
    class QToolButton* btnEndPage = nullptr;

private:
    void rebuildSidePreview();
    void copySidePreviewSlice();
    void layOutSidePreview(std::unique_ptr<QTextDocument> copy);
    void sidePreviewLaidOut(const std::shared_ptr<platform::PageLayout>& layout, QSizeF content,
                            const platform::Result<QList<int>>& starts,
                            std::shared_ptr<const PageInfo::PagePictures> pictures);
    struct SidePreviewRebuild {
        // The document copied a slice at a time, between the window's events.
        std::unique_ptr<platform::SlicedDocumentCopy> copy;
        QTimer* slices = nullptr;
        bool running = false;
        bool again = false;
        // Results from the worker reach the window through this only while it lives.
        std::shared_ptr<TEditForm*> self;
    } rebuild_;
    void installPageCommands(); // run once by the constructor, after the panels exist
    void pasteForFlag(class QDialog& tool, bool& flag);

public:
    // --- tool windows (MDIEdit_Tools.cpp) ---
    void Character1Click();
    void FromEquationBuilder1Click();
    void EmotionalIcons1Click();
    void CustomTextPhrases1Click();
    void ParagraphDivider1Click();
    void OpenTemplateDocument1Click();
    void btnHistoryClick();
    void GotoLine1Click();
    void FrameFormStep1Click();
    void imgViewDocsClick();
    void btnTableClick();
    void CreativeCharacters1Click();
    void LinkToFileClick();
    QAction* Table1 = nullptr;              // also the tool button btnTable
    QAction* CreativeCharacters1 = nullptr;
    QAction* LinkToFile1 = nullptr;         // also the tool button btnFileLink
    QAction* Character1 = nullptr;
    QAction* FromEquationBuilder1 = nullptr;
    QAction* EmotionalIcons1 = nullptr;
    QAction* CustomTextPhrases1 = nullptr;
    QAction* ParagraphDivider1 = nullptr;
    QAction* OpenTemplateDocument1 = nullptr;
    QAction* DocumentHistory1 = nullptr;
    QAction* GotoLine1 = nullptr;
    QAction* FrameFormStep1 = nullptr;
    class QToolButton* imgViewDocs = nullptr;
    class QToolButton* imgCustomText = nullptr;
    class QToolButton* imgTemplates = nullptr;

private:
    void installToolCommands(); // run once by the constructor, after the panels exist
    // Page margins in millimetres, with the 10 mm header and footer.
    static void setPreviewMargins(platform::PagePreview& preview, int left, int top, int right, int bottom);
    // The pointer over the panels decides whether the thumbnails move the editor; run
    // once by the constructor, after every panel control exists.
    void watchPanelPointer();
    friend class TEditFormPageWatcher;
    QTimer* rebuildTimer_ = nullptr;

public:
    // --- end of pages ---

    // --- character formatting (MDIEdit_Format.cpp) ---
    // The character view most commands act on: the selection when there is one, else
    // the word at the caret.
    platform::CharScope TargetAttributes() const;
    void FocusEditor();
    // Sets the tool bars, menu checks and boxes from the format at the caret.
    void EditorSelectionChange();
    // Its steps before the status bar: the format controls from the caret's format.
    void syncFormatControls();
    void EditorProtectChange(int start, int end, bool& allow);
    void Bold1Click();
    void Italic1Click();
    void Underline1Click();
    void Superscript1Click();
    void Subscript1Click();
    void FontNameChange();
    void FontSize1Change();
    void FontSize1KeyDown();
    void Font1Click();
    void btnTextColourClick();
    void btnBackColourClick();
    void HiddenText1Click();
    void DisabledText1Click();
    void ProtectedText1Click();
    void UnderlineTypeClick(int item);     // 0 Single ... 6 Dotted
    void UnderlineColourClick(int item);   // 0 Automatic ... 6 Yellow
    void MarkasRevisedText1Click();
    void AcceptChangesMade1Click();
    void RejectSelectedText1Click();
    bool IsSymbolFont(const QString& name) const;
    // Moves a dialog of this window to the placement its dialogs share.
    void placeDialog(QWidget& dialog) const;
    std::uint8_t underlineType() const { return UnderlineType; }
    std::uint16_t underlineColour() const { return UnderlineColour; }
    bool updating() const { return Updating; }
    class platform::SpinEdit* FontSize1 = nullptr;
    class platform::FontDialog* FontDialog1 = nullptr;
    QAction* Bold1 = nullptr;
    QAction* Italic1 = nullptr;
    QAction* Underline1 = nullptr;
    QAction* Superscript1 = nullptr;
    QAction* Subscript1 = nullptr;
    QAction* Font2 = nullptr;
    QAction* HiddenText1 = nullptr;
    QAction* DisabledText1 = nullptr;
    QAction* ProtectedText1 = nullptr;
    QList<QAction*> UnderlineTypeItems;
    QList<QAction*> UnderlineColourItems;
    QAction* MarkasRevisedText1 = nullptr;
    QAction* AcceptChangesMade1 = nullptr;
    QAction* RejectSelectedText1 = nullptr;
    class QToolButton* btnBold = nullptr;
    class QToolButton* btnItalic = nullptr;
    class QToolButton* btnUnderline = nullptr;
    class QToolButton* btnSub = nullptr; // superscript, as the form names it
    class QToolButton* btnSup = nullptr; // subscript
    class QToolButton* btnTextColour = nullptr;
    class QToolButton* btnBackColour = nullptr;
    class QToolButton* btnSpellCheck = nullptr; // the font dialog button

    // --- paragraph formatting (MDIEdit_Format.cpp, dialog in ParaFmt) ---
    void btnLeftClick(class QToolButton* sender);
    void btnIndentClick();
    void btnDedentClick();
    void btnFirstIndentPClick();
    void btnFirstIndentMClick();
    void btnBulletClick();
    void btnNumberingClick();
    void NumberingItemClick(int numbering); // "None", "Default Bullet", numbers, small/hollow
    void NumberingStyleClick(int item);     // 0 None, 1 Period, 2 Parenthesis, 3 Enclosed
    void SingleLineSpacing1Click();
    void OneAndHalfLineSpacing1Click();
    void DoubleLineSpacing1Click();
    void HeadingClick(int level); // 1..3
    void NormalDefaultText1Click();
    void PageBreak1Click();
    void SetRightToLeft();
    void SetLeftToRight();
    void btnParagraphClick();
    // The editor's key hooks: lock and insert keys refresh their panels, Enter ends a
    // heading preset.
    void EditorKeyDown(int key);
    void EditorKeyUp(int key);
    void ClearNumberingChecks();
    void ClearNumberingStyleChecks();
    int caretFirstIndent() const { return CaretFirstIndent; }
    int caretLeftIndent() const { return CaretLeftIndent; }
    bool headingActive() const { return HeadingActive; }
    class QToolButton* btnLeft = nullptr;
    class QToolButton* btnCenter = nullptr;
    class QToolButton* btnRight = nullptr;
    class QToolButton* btnJustify = nullptr;
    class QToolButton* btnIndent = nullptr;
    class QToolButton* btnDedent = nullptr;
    class QToolButton* btnFirstIndentP = nullptr;
    class QToolButton* btnFirstIndentM = nullptr;
    class QToolButton* btnBullet = nullptr;
    class QToolButton* btnNumbering = nullptr;
    class QToolButton* btnParagraph = nullptr;
    QAction* Bullets1 = nullptr;
    QList<QAction*> NumberingChecks;      // Bullets1, NumDecimal ... NumUpperCaseRoman
    QList<QAction*> NumberingStyleChecks; // None, Period, Parenthesis, Enclosed
    QAction* ParagraphAttributes1 = nullptr;
    QMenu* ParaPopUp = nullptr;

    // --- editing commands (MDIEdit_Edit.cpp) ---
    void Undo1Click();
    void Redo1Click();
    void Cut1Click();
    void Paste1Click();
    void Selectall1Click();
    void Delete1Click();  // menu: also resets both cached indents
    void Delete2Click();  // pop-up menu
    void ClearAll1Click();
    void Pastespecial1Click();
    void ObjectProperties1Click();
    void WordWrapOn1Click();
    void Object1Click();
    void Picture1Click();
    // Inserts a picture file at the caret through the clipboard; false (clipboard and
    // document untouched) when it cannot be loaded.
    bool insertPictureFile(const QString& path);
    void EditMenuPopup();
    QAction* Pastespecial1 = nullptr;
    QAction* Selectall1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* ClearAll1 = nullptr;
    QAction* ObjectProperties1 = nullptr;
    QAction* WordWrapOn1 = nullptr;
    QAction* Object1 = nullptr;
    QAction* Picture1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

    // --- find and replace (MDIEdit_Find.cpp) ---
    void Find1Click();
    void Findandreplace1Click();
    void FindNext1Click();
    void EditorTextNotFound(const QString& text);
    // The frame's find and replace steps, on this window's editor.
    void openFindDialog();
    void openReplaceDialog();
    QAction* Find1 = nullptr;
    QAction* FindNext1 = nullptr;
    QAction* Findandreplace1 = nullptr;

private:
    // A tool button; a sync button's down state follows the selection sync only.
    static QToolButton* addToolButton(QToolBar* bar, const QString& text, const QString& hint, bool sync);
    void installFormatCommands();    // run once by the constructor, after the tool bars exist
    void installParagraphCommands();
    void installEditCommands();
    void installFindCommands();
    // The size text is shown in, in points: its own, else the document's default.
    int shownPointSize(const platform::CharAttributes& attributes) const;
    void writeTarget(const platform::CharAttributes& attributes);
    void writeSelection(const platform::CharAttributes& attributes);
    void writeUnderlineType(int type, int colour);
    void toggleEffect(QAction* item, std::uint32_t field, bool platform::CharAttributes::*flag);
    void setNumbering(platform::Numbering numbering);
    // The font box lists installed faces only: a face that is not installed shows as
    // the one standing in for it, while the text keeps the face's own name.
    void showFaceInFontBox(const QString& face);
    QString faceInFontBox() const;
    QString FontBoxFace;
    bool Updating = false;
    std::uint8_t UnderlineType = 1;
    std::uint16_t UnderlineColour = 0;
    bool AllowProtectedChange = false;
    int CaretFirstIndent = 0;
    int CaretLeftIndent = 0;
    bool HeadingActive = false;

public:

    // --- view modes, rulers and side panels (MDIEdit_View.cpp) ---
    // The outline layouts write their setting only when `fromMenu`.
    void NormalView1Click(bool fromMenu);
    void PrintLayout1Click(bool fromMenu);
    void FullScreenViewing1Click();
    void humbnails1Click();
    void PDFExportThumbnailsView1Click();
    void ImageExportThumbnailsView1Click();
    void DisableMouseRepositioninginThumbnailView1Click();
    void Rulers1Click();
    void PhysicalPageMode1Click();
    void DrawLeftRuler();
    void DrawRightRuler();
    bool RbSplitter1CanResize(int newWidth) const;
    void RbSplitter1Moved();
    QAction* NormalView1 = nullptr;
    QAction* PrintLayout1 = nullptr;
    QWidget* RbSplitter1 = nullptr;
    // The six tool icons, the clock and the mode label, which move between the panels.
    QList<QWidget*> movingPanelControls() const;

    // --- format painter and text commands (MDIEdit_Insert.cpp, MDIEdit_Transform.cpp) ---
    void btnWebClick();
    bool painterArmed() const { return PainterArmed; }
    QAction* FormatPainter1 = nullptr;
    void insertText(const QString& text);
    void insertDateTime(InsertTexts::DateTime kind);
    QAction* btnDate = nullptr;
    QAction* btnTime = nullptr;
    QMenu* SpecialCharactersDropDown = nullptr;
    void AllCaps1Click();
    void SmallCaps1Click();
    void ScrambleText1Click();
    void UnscrambleText1Click();
    void ReverseText1Click();
    void ViewasRTFCode1Click();
    QAction* ViewasRTFCode1 = nullptr;

private:
    void installViewCommands();      // run once by the constructor, after every other install
    void installInsertCommands();    // likewise
    void installTransformCommands(); // likewise
    void applyOutlineLayout();       // the first showing's layout
    void moveControlsTo(QWidget* panel);
    void placePanelFooter(QWidget* panel);
    void toggleExportStrip(bool pdf);
    void sidePreviewKeyUp(int key);
    void transformSelection(TextTransforms::Kind kind, const char* emptyMessage);
    friend class TEditFormViewWatcher;
    bool PainterArmed = false;
    std::uint8_t PainterStyle = 0; // bold 1, italic 2, underline 4, strike-out 8
    int PainterCharset = 1;
    QColor PainterBackColor;
    QColor PainterColor;
    QString PainterFontName;
    int PainterSize = 0; // points

public:
    // --- paper, printing and the print preview (MDIEdit_Print.cpp) ---
    // The print command; `Sender` tells the tool button from the menu item.
    void btnPrintClick(QObject* Sender);
    void Printersetup1Click();
    void btnPreviewClick();
    void A41Click();
    void Letter1Click();
    void Legal1Click();
    void Envelope091Click();
    void Envelope101Click();
    void EnvelopeDL1Click();
    void EnvelopeDLMaxi1Click();
    void Portrait1Click();
    void Landscape1Click();
    void Image4MouseDown(Qt::MouseButton button, QPoint globalAt);
    QAction* btnPrint = nullptr;
    QAction* Print1 = nullptr;
    QAction* btnPreview = nullptr;
    QAction* PrintPreview1 = nullptr;
    QAction* Printersetup1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction *A41 = nullptr, *Letter1 = nullptr, *Legal1 = nullptr, *Envelope091 = nullptr, *Envelope101 = nullptr,
            *EnvelopeDL1 = nullptr, *EnvelopeDLMaxi1 = nullptr, *Portrait1 = nullptr, *Landscape1 = nullptr;
    class QToolButton* Image4 = nullptr;

private:
    void installPrintCommands(); // run once by the constructor, after the panels exist
    void changePaper(QAction* item, QAction*& current, const std::function<void()>& change);
    void choosePaper(QAction* item, const char* paper, bool envelope);
    void chooseOrientation(QAction* item, QPageLayout::Orientation orientation);
    void ClearPaperChecks();
    QAction* paperItem_ = nullptr;
    QAction* orientationItem_ = nullptr;

public:
    // --- outside programs, help, options, about, web pages (MDIEdit_Outside.cpp) ---
    void btnEnvelopeClick();
    void btnSortClick();
    void Tabulon1Click();
    void imgCustSpellClick();
    void Skelder1Click();
    void Options1Click();
    void AboutScrivora1Click();
    void Index1Click();
    void HelpinEnglish1Click();
    void OnlineTranslations1Click();
    void OnlineDictionary1Click();
    void OnlineTutorials1Click();
    void OnlineAppDownloads1Click();
    void OnlineFileConversions1Click();
    void CheckforUpdates1Click();
    void OpenDropBox1Click();
    void OpenOneDrive1Click();
    void CustomCloudStorage1Click();
    void abbedDocumentInterface1Click();
    void FontSmoothingSettings1Click();
    QMenu* CloudStorageMenu = nullptr;

private:
    void installOutsideCommands(); // run once by the constructor, after the menus exist
    void showWebPage(const char* title, const QString& address);
    void openStoragePage(const char* command, OutsidePrograms::OnlinePage page);

public:

    // Actions other commands and tests reach.
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* MouseRepositioning1 = nullptr;
    QAction* PrintThumbnails1 = nullptr;
    QAction* PdfThumbnails1 = nullptr;
    QAction* ImageThumbnails1 = nullptr;
    QAction* SideRulers1 = nullptr;
    QAction* DisplayPage1 = nullptr;
    QAction* TabbedInterface1 = nullptr;
    QAction* FullHeight1 = nullptr;
    QAction* RightToLeft1 = nullptr;
    QAction* LeftToRight1 = nullptr;
    QAction* HelpInEnglish1 = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QWidget* ToolBar1Indent = nullptr; // the bars' indents, in pixels
    QWidget* ToolBar2Indent = nullptr;
    QFontComboBox* FontName = nullptr;
    QWidget* XiPanel1 = nullptr;
    QWidget* XiPanel2 = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    platform::PageThumbnails* GmThumbnails1 = nullptr;
    ExportStrip* ScrollBox1 = nullptr; // the export thumbnail strip
    QLabel* lblViewMode = nullptr;
    QLabel* RxClock1 = nullptr; // the time of day

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolBars();
    void buildPanels();
    void createStatusBar();
    void connectSignals();
    bool readOptionsAtCreation();
    void applyFrameViewSettings();

    DocumentHost& host_;
    DocumentFile document_;
    CommandGuard commands_{*this};
    QString saveDialogFolder_;

    // State the window's commands share.
    bool FirstActivation = true;
    bool NoMouseRepositioning = false;
    int SidePanelWidth = 0;
    bool PreviewReady = false;
    bool LayoutPending = true;
    std::uint8_t ZoomStep = 0;
    QColor RulerColour = QColor(128, 128, 128);
    QList<int> PageStarts;
    bool PaperChange = false;
    // The record this window was created with (defaults when it could not be read).
    OptionsRecord Options;

    WordStatistics::DocumentCounts* documentCounts_ = nullptr; // owned by the document
    QList<QLabel*> statusPanels_;
    class StatusPanelStrip* statusStrip_ = nullptr;
    bool shown_ = false;
};
