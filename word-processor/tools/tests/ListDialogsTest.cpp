#include "AddTemplate.h"
#include "CustomTextPhrases.h"
#include "FakeToolHost.h"
#include "History.h"
#include "TemplateLibrary.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using testing_support::ScriptedDialogs;
using testing_support::TempProgramFolder;
using platform::Button;

namespace {

class ListDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        DocumentHistory::instance().clear();
        TemplateCatalog::instance() = TemplateCatalog();
    }
    QString document(const QString& name)
    {
        folder.write(name, "{\\rtf1 x}");
        return folder.file(name);
    }
    void select(QListWidget* list, std::initializer_list<int> rows)
    {
        list->clearSelection();
        for (int row : rows)
            list->item(row)->setSelected(true);
        list->setCurrentRow(*rows.begin(), QItemSelectionModel::NoUpdate);
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FakeToolHost host;
};

TEST_F(ListDialogs, HistoryStartsWithoutAFileAndCreatesItAtTheEnd)
{
    {
        THistoryForm form(&host);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "File not Found!");
        form.history().saved("/d/a.rtf");
        form.history().addShownOnly("/d/selected.rtf");
    }
    EXPECT_EQ(folder.read("QuillFileList.dat"), "/d/a.rtf\r\n");
}

TEST_F(ListDialogs, HistoryOpenMovesTheEntryUpAndOpensAWindowItOwns)
{
    const QString a = document("a.rtf"), b = document("b.rtf");
    folder.write("QuillFileList.dat", (a + "\r\n" + b + "\r\n").toUtf8());
    auto form = std::make_unique<THistoryForm>(&host);
    form->FormShow();
    select(form->ListBox1, {1});
    form->btnOpenClick();
    EXPECT_EQ(host.loaded, QStringList{b});
    EXPECT_EQ(host.tabCaptions, QStringList{"b.rtf"});
    EXPECT_EQ(form->history().shown, (QStringList{b, a}));
    EXPECT_EQ(form->history().master, (QStringList{b, a}));
    EXPECT_EQ(host.locks, 0);
    QPointer<QWidget> opened = form->lastOpened();
    ASSERT_TRUE(opened);
    form.reset(); // the dialog's windows go with it
    EXPECT_FALSE(opened);
}

TEST_F(ListDialogs, HistoryOpenNeedsExactlyOneExistingEntry)
{
    const QString a = document("a.rtf");
    DocumentHistory::instance().shown = {a, folder.file("gone.rtf")};
    folder.write("QuillFileList.dat", "");
    THistoryForm form(&host);
    DocumentHistory::instance().shown = {a, folder.file("gone.rtf")};
    form.syncList();
    select(form.ListBox1, {0, 1});
    form.btnOpenClick();
    select(form.ListBox1, {1});
    form.btnOpenClick();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, "Please select only one document to open.");
    EXPECT_EQ(dialogs.messages[1].text, "Document does not exist or has been moved.");
    EXPECT_TRUE(host.loaded.isEmpty());
    EXPECT_EQ(form.ListBox1->count(), 2); // the entry stays
}

TEST_F(ListDialogs, HistoryRemoveSearchAndClearAskFirst)
{
    folder.write("QuillFileList.dat", "/r/one.rtf\r\n/x/Report.rtf\r\n/report/z.txt\r\n");
    THistoryForm form(&host);
    dialogs.inputs.push_back(QString("REPORT"));
    form.btnSearchClick();
    EXPECT_EQ(form.ListBox1->currentRow(), 1);
    dialogs.inputs.push_back(QString());
    form.btnSearchClick();
    EXPECT_EQ(dialogs.messages.back().text, "Please enter a valid document name to search for.");

    select(form.ListBox1, {0});
    dialogs.buttons.push_back(Button::No);
    form.btnRemoveClick();
    EXPECT_EQ(form.ListBox1->count(), 3);
    dialogs.buttons.push_back(Button::Yes);
    form.btnRemoveClick();
    EXPECT_EQ(form.history().master, (QStringList{"/x/Report.rtf", "/report/z.txt"}));

    dialogs.buttons.push_back(Button::Yes);
    form.dxButton1Click();
    EXPECT_EQ(dialogs.messages.back().text, "Clear All of List?");
    EXPECT_EQ(form.ListBox1->count(), 0);
}

TEST_F(ListDialogs, HistoryFilterPicturesRebuildTheList)
{
    folder.write("QuillFileList.dat", "/a.rtf\r\n/b.txt\r\n/c.rtf\r\n");
    THistoryForm form(&host);
    form.imgRTFDocs->click();
    EXPECT_EQ(form.ListBox1->count(), 2);
    EXPECT_TRUE(form.ListBox1->item(0)->isSelected());
    form.ImgAllDocs->click();
    EXPECT_EQ(form.ListBox1->count(), 3);
}

TEST_F(ListDialogs, PhrasesInsertTheFocusedPhraseAndSaveAtTheEnd)
{
    folder.write("QuillTextPhrasesList.dat", "Kind regards\r\n" + QByteArray(120, 'p') + "\r\n");
    {
        TfrmCustomText form(&host);
        EXPECT_TRUE(dialogs.messages.empty());
        form.FormShow();
        form.Edit1->setText("Yours faithfully");
        form.btnAddClick();
        EXPECT_TRUE(form.Edit1->text().isEmpty());
        EXPECT_EQ(form.ListBox1->count(), 3);
        // Two selected; the one under the focus rectangle goes.
        select(form.ListBox1, {1, 2});
        form.ListBox1->setCurrentRow(1, QItemSelectionModel::NoUpdate);
        form.btnOpenClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(QApplication::clipboard()->text(), QString(120, 'p')); // longer than the box allows
    }
    EXPECT_EQ(folder.read("QuillTextPhrasesList.dat"), "Kind regards\r\n" + QByteArray(120, 'p') + "\r\nYours faithfully\r\n");
}

TEST_F(ListDialogs, PhrasesInsertWithAnEmptyListChangesNothing)
{
    folder.write("QuillTextPhrasesList.dat", "");
    TfrmCustomText form(&host);
    EXPECT_TRUE(dialogs.messages.empty()); // an empty file is no error
    QApplication::clipboard()->setText("before");
    form.setResult(-1);
    form.btnOpenClick();
    EXPECT_EQ(form.result(), -1);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST_F(ListDialogs, PhrasesMissingFileIsReported)
{
    TfrmCustomText form(&host);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Phrases Dialog List is empty or not found");
}

class TemplateDialogs : public ListDialogs {
protected:
    void SetUp() override
    {
        ListDialogs::SetUp();
        folder.write("QuillCatelog.dat", "Letters\r\nInvoices\r\n");
        library = new TfrmTemplateLibrary(&host);
        add = new TfrmAddTemplate(&host);
    }
    TfrmTemplateLibrary* library = nullptr;
    TfrmAddTemplate* add = nullptr;
};

TEST_F(TemplateDialogs, AddCurrentDocumentSavesUnderTemplatesAndRegistersIt)
{
    library->FormShow();
    add->rdbAddCurrentClick();
    add->Edit1->setText("Letter");
    add->btnAddTemplateClick();
    const QString path = QDir(folder.path()).filePath("Templates/Letter.qtm");
    EXPECT_EQ(host.savedAs, QStringList{path});
    EXPECT_EQ(library->ListBox1->count(), 1);
    EXPECT_EQ(library->catalog().shown, QStringList{path});
    library->done(QDialog::Accepted);
    EXPECT_EQ(folder.read("QuillTemplateList.dat"), TemplateRecord::make("Letters", path).encode());
    EXPECT_FALSE(add->Edit1->isEnabled()); // reset by its close
}

// Regression: a failed save still registered the template (and the window had
// already taken the new name).
TEST_F(TemplateDialogs, FailedTemplateSaveRegistersNothing)
{
    library->FormShow();
    host.saveSucceeds = false;
    add->rdbAddCurrentClick();
    add->Edit1->setText("Letter");
    add->btnAddTemplateClick();
    EXPECT_EQ(host.savedAs.size(), 1);
    EXPECT_EQ(library->ListBox1->count(), 0);
    EXPECT_EQ(library->catalog().records()->Count, 0);
}

TEST_F(TemplateDialogs, NamesLeavingTheTemplatesFolderAreRefused)
{
    library->FormShow();
    add->rdbAddCurrentClick();
    add->Edit1->setText("../../outside");
    add->btnAddTemplateClick();
    EXPECT_TRUE(host.savedAs.isEmpty());
    EXPECT_EQ(dialogs.messages.back().text, "Please enter a valid template name.");
}

TEST_F(TemplateDialogs, ExistingTemplateAsksBeforeOverwriting)
{
    QDir(folder.path()).mkpath("Templates");
    folder.write("Templates/Memo.qtm", "{\\rtf1 old}");
    library->FormShow();
    add->rdbAddCurrentClick();
    add->Edit1->setText("Memo");
    dialogs.buttons.push_back(Button::No);
    add->btnAddTemplateClick();
    EXPECT_EQ(dialogs.messages.back().text, "Document template already exists! Overwrite?");
    EXPECT_TRUE(host.savedAs.isEmpty());
}

TEST_F(TemplateDialogs, RegisterExistingFilesThenOpenOneAsUntitled)
{
    const QString a = document("a.qtm"), b = document("b.qtm");
    library->FormShow();
    dialogs.files.push_back(platform::FileDialogAnswer{a, 1, {a, b}});
    add->rdbAddExistingClick();
    add->btnOpenClick();
    EXPECT_TRUE(dialogs.fileRequests.back().multiSelect);
    ASSERT_EQ(library->ListBox1->count(), 2);
    select(library->ListBox1, {1, 0});
    library->btnOpenClick();
    EXPECT_EQ(host.loaded, QStringList{a}); // only the first
    EXPECT_EQ(host.tabCaptions, QStringList{"New Document"});
    EXPECT_EQ(host.documentOwners, QList<QObject*>{library});
    EXPECT_EQ(host.locks, 0);
    EXPECT_EQ(folder.read("QuillTemplateList.dat").size(), 2 * TemplateRecord::kSize);
}

TEST_F(TemplateDialogs, DeleteCategoryKeepsTheFiles)
{
    const QString a = document("a.qtm");
    library->FormShow();
    library->catalog().addFiles({a});
    dialogs.buttons.push_back(Button::Yes);
    library->btnDeleteCatClick();
    EXPECT_EQ(dialogs.messages.back().text, "Delete [Letters] category with all its templates?");
    EXPECT_EQ(folder.read("QuillCatelog.dat"), "Invoices\r\n");
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_EQ(library->catalog().records()->Count, 0);
}

TEST_F(TemplateDialogs, AddCategoryPrompt)
{
    library->FormShow();
    dialogs.inputs.push_back(QString(30, 'x'));
    library->btnAddCatClick();
    EXPECT_EQ(library->ListBox2->count(), 3);
    dialogs.inputs.push_back(QString());
    library->btnAddCatClick();
    EXPECT_EQ(dialogs.messages.back().text, "Please enter a valid category name.");
}

} // namespace
