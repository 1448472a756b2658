// The tool windows in a real frame, owned by it as at start-up, reached through a
// document window's own menu actions and side-panel pictures.
#include "FrameFixture.h"

#include "ApplicationForms.h"
#include "CreativeArt.h"
#include "DllFormU.h"
#include "FormSelector.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPointer>
#include <QTextBlock>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

class ToolWindowsInFrame : public FrameWithFormsTest {
protected:
    int images(TEditForm& w) const
    {
        int count = 0;
        for (QTextBlock b = w.Editor->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                count += it.fragment().charFormat().isImageFormat();
        return count;
    }
    testing_support::ScriptedDialogs played;
};

TEST_F(ToolWindowsInFrame, EmoticonFromTheInsertMenuLandsAtTheCaret)
{
    QPointer<TEditForm> w = frame->NewDocument();
    settle();
    played.inDialog = [](QDialog& d) { static_cast<TfrmEmoticons&>(d).click(14); };
    w->EmotionalIcons1->trigger();
    EXPECT_EQ(played.dialogsShown, std::vector<QString>{QStringLiteral("TfrmEmoticons")});
    EXPECT_EQ(images(*w), 1);
    EXPECT_FALSE(frmEmoticons->InsertRequested);
}

TEST_F(ToolWindowsInFrame, TableFromTheInsertMenuPastesOnceAndItsFlagGoesDown)
{
    QPointer<TEditForm> w = frame->NewDocument();
    settle();
    played.inDialog = [](QDialog& d) { static_cast<TDllForms&>(d).btnEmf->click(); };
    w->Table1->trigger();
    EXPECT_EQ(played.dialogsShown, std::vector<QString>{QStringLiteral("TDllForms")});
    EXPECT_EQ(images(*w), 1);
    EXPECT_FALSE(DllForms->InsertRequested);
}

TEST_F(ToolWindowsInFrame, ArtFromTheInsertMenuPastesAndTheFramesFlagGoesDown)
{
    QPointer<TEditForm> w = frame->NewDocument();
    settle();
    played.inDialog = [this](QDialog& d) {
        auto& art = static_cast<TfrmCreativeArt&>(d);
        art.Screen = art::ScreenMetrics{1280, 1024, 338, 270};
        art.show(); // the picture is drawn at the first showing
        settle();
        art.RbButton2->click();
        EXPECT_TRUE(frame->ArtInsertRequested); // the window wrote the frame's flag
    };
    w->CreativeCharacters1->trigger();
    EXPECT_EQ(played.dialogsShown, std::vector<QString>{QStringLiteral("TfrmCreativeArt")});
    EXPECT_EQ(images(*w), 1);
    EXPECT_FALSE(frame->ArtInsertRequested);
}

TEST_F(ToolWindowsInFrame, LinkToFileInsertsItsAddressAndAClickOpensTheFile)
{
    const QString path = writeFile(QStringLiteral("My Letter.rtf"), "{\\rtf1\\ansi Dear reader\\par}");
    QPointer<TEditForm> w = frame->NewDocument();
    settle();
    played.answerFile(path, 3);
    w->LinkToFile1->trigger();
    ASSERT_EQ(played.fileRequests.size(), 1u);
    const platform::FileDialogRequest& asked = played.fileRequests.back();
    EXPECT_EQ(asked.title, QStringLiteral("Link To Selected File"));
    ASSERT_EQ(asked.filters.size(), 11); // File > Open's list
    EXPECT_EQ(asked.filters.front().description, QStringLiteral("Rich Text Format (*.rtf)"));
    // Blanks become "%", so that the detected address does not end at one.
    QString address = QStringLiteral("file:") + path;
    address.replace(QLatin1Char(' '), QLatin1Char('%'));
    EXPECT_EQ(w->Editor->toPlainText(), address);
    EXPECT_EQ(w->Editor->selStart(), address.size());
    EXPECT_EQ(w->Editor->linkAt(8), address);

    w->EditorURLClick(w->Editor->linkAt(8), Qt::LeftButton);
    settle();
    ASSERT_EQ(frame->documentCount(), 2) << played.messageTexts().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(frame->activeDocument()->fileName(), path);
    EXPECT_TRUE(frame->activeDocument()->Editor->toPlainText().startsWith(QStringLiteral("Dear reader")));

    // The frame's Open asks under its own title again, with the filter picked here.
    frame->Open1Click();
    ASSERT_EQ(played.fileRequests.size(), 2u);
    EXPECT_EQ(played.fileRequests.back().title, QStringLiteral("Open File"));
    EXPECT_EQ(played.fileRequests.back().filterIndex, 3);
}

TEST_F(ToolWindowsInFrame, CancelledLinkToFileInsertsNothing)
{
    QPointer<TEditForm> w = frame->NewDocument();
    settle();
    w->LinkToFile1->trigger();
    EXPECT_EQ(played.fileRequests.size(), 1u);
    EXPECT_TRUE(w->Editor->toPlainText().isEmpty());
}

TEST_F(ToolWindowsInFrame, HistoryOpensTheDocumentInAWindowItOwns)
{
    const QString path = writeFile(QStringLiteral("Chapter.rtf"), "{\\rtf1\\ansi Chapter one\\par}");
    DocumentHistory::instance().saved(path);
    frame->NewDocument();
    settle();
    played.inDialog = [](QDialog& d) {
        auto& history = static_cast<THistoryForm&>(d);
        history.FormShow();
        history.ListBox1->setCurrentRow(0); // the user picks the entry
        history.btnOpenClick();
    };
    frame->activeDocument()->DocumentHistory1->trigger();
    ASSERT_EQ(frame->documentCount(), 2) << played.messageTexts().join(QStringLiteral(" / ")).toStdString();
    TEditForm* opened = frame->activeDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->fileName(), path);
    EXPECT_TRUE(opened->Editor->toPlainText().startsWith(QStringLiteral("Chapter one")));
    EXPECT_EQ(frame->RedrawLockCount, 0);
    // It belongs to the history dialog: it goes when the dialog goes.
    QPointer<TEditForm> watched(opened);
    forms.destroyAll();
    EXPECT_FALSE(watched);
    EXPECT_EQ(frame->documentCount(), 1);
}

TEST_F(ToolWindowsInFrame, ViewOpenDocumentsBringsTheClickedOneToTheFront)
{
    QPointer<TEditForm> first = frame->NewDocument();
    QPointer<TEditForm> second = frame->NewDocument();
    settle();
    ASSERT_EQ(frame->activeDocument(), second);
    played.inDialog = [&](QDialog& d) {
        auto& selector = static_cast<TFormSelectorForm&>(d);
        const QList<SelectorThumbnail*> thumbnails = selector.thumbnails();
        ASSERT_EQ(thumbnails.size(), 2);
        EXPECT_EQ(thumbnails[0]->document(), second); // the window it was opened from first
        selector.ThumbnailClick(thumbnails[1]);
    };
    second->imgViewDocs->click();
    EXPECT_EQ(frame->activeDocument(), first);
    EXPECT_EQ(frame->RedrawLockCount, 0);
}

// Regression: a template save that failed still renamed the window (and the
// library registered the template).
TEST_F(ToolWindowsInFrame, FailedTemplateSaveKeepsTheWindowsName)
{
    const QString path = writeFile(QStringLiteral("Draft.rtf"), "{\\rtf1\\ansi Draft\\par}");
    dialogs.answerFile(path);
    played.answerFile(path);
    QPointer<TEditForm> w = frame->OpenDocument();
    ASSERT_TRUE(w);
    settle();
    const QString target = folder.file(QStringLiteral("no such folder/Letter.qtm"));
    EXPECT_FALSE(frame->saveActiveDocumentAs(target).ok());
    EXPECT_EQ(w->fileName(), path);
    EXPECT_EQ(w->windowTitle(), path);
    EXPECT_TRUE(played.messageTexts().size() >= 1); // the window reported the failed write
    EXPECT_TRUE(frame->saveActiveDocumentAs(folder.file(QStringLiteral("Letter.qtm"))).ok());
    EXPECT_EQ(w->fileName(), folder.file(QStringLiteral("Letter.qtm")));
}

// Regression: a formula came into the document at the document's own size, not the
// 14 points the builder showed it at (its copy carried no size for text in the box's
// own font).
TEST_F(ToolWindowsInFrame, EquationFromTheInsertMenuKeepsTheSizeItWasBuiltAt)
{
    QPointer<TEditForm> w = frame->NewDocument();
    settle();
    played.inDialog = [](QDialog& d) {
        auto& builder = static_cast<TfrmEBuilder&>(d);
        builder.FormShow();
        QTest::mouseClick(builder.paletteButton(43), Qt::LeftButton); // theta
        QTest::mouseClick(builder.btnInsertText, Qt::LeftButton);
    };
    w->FromEquationBuilder1->trigger();
    EXPECT_EQ(played.dialogsShown, std::vector<QString>{QStringLiteral("TfrmEBuilder")});
    QTextCursor at(w->Editor->document());
    at.setPosition(1);
    ASSERT_EQ(w->Editor->document()->characterAt(0), QChar(u'q')); // theta in the symbol font
    const QTextCharFormat f = at.charFormat();
    const double size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                   : w->Editor->document()->defaultFont().pointSizeF();
    EXPECT_EQ(size, 14);
}

// Regression: "Add" of the template library showed the print preview window, and the
// add dialog reached the print preview as its library: each looked the other up as the
// frame's first child dialog of any kind.
TEST_F(ToolWindowsInFrame, TemplateLibraryAddShowsTheAddDialog)
{
    folder.write(QStringLiteral("QuillCatelog.dat"), "Letters\r\n");
    QPointer<TEditForm> w = frame->NewDocument();
    settle();
    TfrmAddTemplate* reached = nullptr;
    played.inDialog = [&](QDialog& d) {
        if (auto* library = dynamic_cast<TfrmTemplateLibrary*>(&d)) {
            library->FormShow();
            ASSERT_EQ(library->ListBox2->count(), 1);
            QTest::mouseClick(library->btnAddTemplate, Qt::LeftButton);
        } else if (auto* add = dynamic_cast<TfrmAddTemplate*>(&d)) {
            reached = add;
            QTest::mouseClick(add->rdbAddCurrent, Qt::LeftButton);
            QTest::keyClicks(add->Edit1, QStringLiteral("Memo"));
            QTest::mouseClick(add->btnAddTemplate, Qt::LeftButton);
        }
    };
    w->OpenTemplateDocument1->trigger();
    EXPECT_EQ(played.dialogsShown,
              (std::vector<QString>{QStringLiteral("TfrmTemplateLibrary"), QStringLiteral("TfrmAddTemplate")}));
    EXPECT_EQ(reached, frmAddTemplate.data());
    // The add dialog saved the document through its own library.
    const QString saved = frmTemplateLibrary->catalog().templatePathFor(QStringLiteral("Memo"));
    EXPECT_TRUE(QFileInfo::exists(saved)) << saved.toStdString();
    EXPECT_TRUE(frmTemplateLibrary->catalog().shown.contains(saved));
}

} // namespace
