#include "ContactCsv.h"
#include "ContactHandoff.h"
#include "MainWindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

using namespace address_book;
using namespace address_book::fixtures;
using platform::Button;

namespace {

TEST_F(MainWindowTest, StartsEmptyAndTheFirstAddedContactCreatesTheStore)
{
    start();
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(QFileInfo::exists(TfrmMain::storeFileName()));
    QTimer::singleShot(0, editor, [this] {
        editor->DBEdit1->setText(QStringLiteral("Ann"));
        emit editor->DBEdit1->textEdited(QStringLiteral("Ann"));
        editor->DBEdit2->setText(QStringLiteral("Smith"));
        emit editor->DBEdit2->textEdited(QStringLiteral("Smith"));
        editor->btnSaveClick();
    });
    window->btnAddClick();
    EXPECT_TRUE(QFileInfo::exists(TfrmMain::storeFileName()));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(text(0, 0), QStringLiteral("Smith"));
    EXPECT_TRUE(isSelected(0));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Add Contact"));
}

TEST_F(MainWindowTest, DeleteWithDuplicatesDeletesTheCheckedContactsOnly)
{
    const ContactRecord twin = contact(QStringLiteral("Jo"), QStringLiteral("Brown"), QStringLiteral("jo@x"));
    startWith({twin, twin, contact(QStringLiteral("Al"), QStringLiteral("Brown"), QStringLiteral("al@x"))});
    ASSERT_EQ(rows(), 3);
    // Regression: the second twin's row used to delete the first twin.
    int secondTwin = -1;
    for (int i = 0; i < rows(); ++i)
        if (text(i, 2) == QLatin1String("jo@x") && at(i).data(ContactListModel::ContactNumberRole).toLongLong() == 2)
            secondTwin = i;
    ASSERT_GE(secondTwin, 0);
    check(secondTwin);
    dialogs.buttons.push_back(Button::Yes);
    window->btnDeleteClick();
    ContactStore& store = window->tblContavo();
    ASSERT_EQ(store.count(), 2);
    EXPECT_EQ(store.at(0).number, 1);
    EXPECT_EQ(store.at(1).number, 3);

    for (int i = 0; i < rows(); ++i)
        check(i);
    dialogs.buttons.push_back(Button::No);
    window->btnDeleteClick();
    EXPECT_EQ(store.count(), 2);
    dialogs.buttons.push_back(Button::Yes);
    window->btnDeleteClick();
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(window->btnSelectAll->text(), QStringLiteral("Select All"));
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("Delete checked Contact(s)?"));
}

TEST_F(MainWindowTest, PrintShowsTheCheckedContactsThenClearsTheFilter)
{
    startWith({contact("A", "Alpha"), contact("B", "Beta"), contact("C", "Gamma")});
    window->btnPrintClick();
    EXPECT_EQ(dialogs.messageTexts().back(), QStringLiteral("Please check contact(s) to Print."));
    EXPECT_TRUE(report->shown.empty());

    check(0);
    check(2);
    window->SelectContactByIndex(1); // the highlighted row does not count
    window->btnPrintClick();
    ASSERT_EQ(report->shown.size(), 2u);
    EXPECT_EQ(report->shown[0].number, 1);
    EXPECT_EQ(report->shown[1].number, 3);
    EXPECT_TRUE(report->filteredWhileShown);
    EXPECT_FALSE(window->tblContavo().filtered());
    EXPECT_EQ(rows(), 3);
    for (int i = 0; i < rows(); ++i)
        EXPECT_EQ(checkState(i), Qt::Unchecked);
}

TEST_F(MainWindowTest, ExportPicksTheWriterByTheExactExtension)
{
    startWith({contact("A", "Alpha")});
    const struct {
        const char* name;
        bool written;
    } cases[] = {{"out.csv", true}, {"out.xml", true}, {"OUT.CSV", false}, {"out.Xml", false}, {"out.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        dialogs.answerFile(folder.file(QString::fromLatin1(c.name)));
        window->btnExportClick();
        EXPECT_EQ(QFileInfo::exists(folder.file(QString::fromLatin1(c.name))), c.written);
        EXPECT_EQ(dialogs.messageTexts(), c.written ? QStringList{QStringLiteral("File saved OK.")} : QStringList{});
    }
    EXPECT_EQ(dialogs.fileRequests.back().title, QStringLiteral("Save XML File"));
}

// The program's own save dialog, played with the user's keys; other dialogs stay scripted.
class RealSaveDialog : public testing_support::ScriptedDialogs {
public:
    std::optional<platform::FileDialogAnswer> saveFile(const platform::FileDialogRequest& request) override
    {
        return platform::Dialogs::saveFile(request);
    }
};

// Regression: a name typed without an extension always took ".csv", so with the XML
// file type chosen Export wrote a CSV file and said "File saved OK.".
TEST_F(MainWindowTest, ExportTypedNameTakesTheChosenFileType)
{
    startWith({contact("A", "Alpha")});
    RealSaveDialog real;
    const struct {
        const char* name;
        int typeSteps; // Down keys in the file type box
        const char* written;
        const char* start;
    } cases[] = {{"first", 0, "first.csv", "Name,Surname"}, {"second", 1, "second.xml", "<?xml"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool played = false;
        QTimer::singleShot(0, window.get(), [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* types = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
            auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!types || !name) {
                if (dialog)
                    dialog->close();
                return;
            }
            for (int i = 0; i < c.typeSteps; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            // Set, not typed: the name box's completer would take the Return key.
            name->setText(folder.file(QString::fromLatin1(c.name)));
            QTest::keyClick(name, Qt::Key_Return);
            played = true;
        });
        window->btnExportClick();
        ASSERT_TRUE(played);
        const QStringList files = QDir(folder.file(QString())).entryList({QString::fromLatin1(c.name) + QStringLiteral(".*")}, QDir::Files);
        EXPECT_EQ(files, QStringList{QString::fromLatin1(c.written)});
        EXPECT_TRUE(folder.read(QString::fromLatin1(c.written)).startsWith(c.start));
        EXPECT_EQ(real.messageTexts(), QStringList{QStringLiteral("File saved OK.")});
        real.messages.clear();
    }
}

TEST_F(MainWindowTest, SearchSelectsTheFirstRowWithTheFoundSurname)
{
    startWith({contact("Zed", "Young"), contact("Bob", "Smith"), contact("Bea", "Adams"), contact("Al", "smith")});
    window->cmbFieldName->setCurrentIndex(0);
    window->edtSearch->setText(QStringLiteral("BE"));
    window->btnSearchClick();
    ASSERT_GE(selected(), 0);
    EXPECT_EQ(text(selected(), 1), QStringLiteral("Bea"));

    window->cmbFieldName->setCurrentIndex(1);
    window->edtSearch->setText(QStringLiteral("smi"));
    window->btnSearchClick();
    EXPECT_EQ(text(selected(), 0).toLower(), QStringLiteral("smith"));

    window->edtSearch->setText(QStringLiteral("nobody"));
    window->btnSearchClick();
    window->edtSearch->clear();
    window->btnSearchClick();
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{QStringLiteral("Contact not found."), QStringLiteral("Please enter Search criteria.")}));
}

TEST_F(MainWindowTest, SendEmailGivesTheAddressAsOneArgument)
{
    const QString address = QStringLiteral("o'neil+news&co@example.org");
    startWith({contact("A", "Alpha", address)});
    window->btnSendEmailClick();
    EXPECT_EQ(dialogs.messageTexts().back(), QStringLiteral("Please select contact."));

    // No e-mail program beside us or on the path: the mailto address opens.
    window->SelectContactByIndex(0);
    window->btnSendEmailClick();
    ASSERT_EQ(launcher.urls.size(), 1u);
    EXPECT_EQ(launcher.urls[0].toEncoded(), QByteArray("mailto:o%27neil%2Bnews%26co@example.org"));

    folder.write(QStringLiteral("Skelder"), "#!/bin/sh\n");
    QFile(folder.file(QStringLiteral("Skelder"))).setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    window->SelectContactByIndex(0);
    window->btnSendEmailClick();
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].arguments, (QStringList{QStringLiteral("reply"), address}));
    EXPECT_EQ(launcher.urls.size(), 1u);
}

// Regression: an address beginning with "-" reached the e-mail program as an option.
TEST_F(MainWindowTest, SendEmailRefusesWhatIsNotAnAddress)
{
    const QStringList refused{QStringLiteral("-oProxyCommand=touch@x.org"), QStringLiteral("\"x\" & rm -rf ~ <a@b.org>"),
                              QStringLiteral("no address")};
    std::vector<ContactRecord> contacts;
    for (const QString& text : refused)
        contacts.push_back(contact("A", "Alpha", text));
    startWith(contacts);
    folder.write(QStringLiteral("Skelder"), "#!/bin/sh\n");
    QFile(folder.file(QStringLiteral("Skelder"))).setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    for (int i = 0; i < rows(); ++i) {
        SCOPED_TRACE(text(i, 2).toStdString());
        dialogs.messages.clear();
        window->SelectContactByIndex(i);
        window->btnSendEmailClick();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
        EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("is not an e-mail address")));
    }
    window->SelectContactByIndex(0);
    editor->DBEdit3->setText(QStringLiteral("-x@example.org"));
    editor->btnEmailClick();
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_TRUE(launcher.urls.empty());
}

TEST_F(MainWindowTest, ADamagedStoreIsReportedAndKept)
{
    folder.write(QStringLiteral("Data/Contavo.cds"), "not a store");
    start();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
    window->btnAddClick();
    EXPECT_EQ(folder.read(QStringLiteral("Data/Contavo.cds")), QByteArray("not a store"));
}

// Regression: after the store failed to open, Export wrote an empty file and said
// "File saved OK.".
TEST_F(MainWindowTest, ExportRefusesAStoreThatDidNotOpen)
{
    folder.write(QStringLiteral("Data/Contavo.cds"), "not a store");
    start();
    ASSERT_FALSE(dialogs.messages.empty());
    const QString storeError = dialogs.messages[0].text;
    ASSERT_TRUE(storeError.contains(QStringLiteral("not a contact store or is damaged")));
    for (const char* name : {"out.csv", "out.xml"}) {
        SCOPED_TRACE(name);
        dialogs.messages.clear();
        dialogs.answerFile(folder.file(QString::fromLatin1(name)));
        window->btnExportClick();
        EXPECT_FALSE(QFileInfo::exists(folder.file(QString::fromLatin1(name))));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
        EXPECT_EQ(dialogs.messages[0].text, storeError);
    }
}

// Regression: characters outside Windows-1252 went into the CSV file as "?" without a
// word; the user is told how many and may keep the file unwritten.
TEST_F(MainWindowTest, CsvExportTellsOfCharactersItCannotWrite)
{
    startWith({contact(QStringLiteral("Łukasz"), QStringLiteral("Zoë ") + QString::fromUtf8("\xF0\x9F\x98\x80")),
               contact(QStringLiteral("Who?"), QStringLiteral("Plain"))});
    const QString csv = folder.file(QStringLiteral("out.csv"));
    dialogs.answerFile(csv);
    dialogs.buttons.push_back(Button::No);
    window->btnExportClick();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Confirmation);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("2 character(s) cannot be written")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(csv));

    dialogs.messages.clear();
    dialogs.answerFile(csv);
    dialogs.buttons.push_back(Button::Yes);
    window->btnExportClick();
    EXPECT_EQ(dialogs.messageTexts().back(), QStringLiteral("File saved OK."));
    EXPECT_TRUE(folder.read(QStringLiteral("out.csv")).contains("?ukasz,Zo\xEB ?,"));

    // The data packet writes every character: no question.
    dialogs.messages.clear();
    dialogs.answerFile(folder.file(QStringLiteral("out.xml")));
    window->btnExportClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("File saved OK.")});
}

TEST_F(MainWindowTest, EditorEnterChainAndAddressCopy)
{
    startWith({contact("Ann", "Smith")});
    const struct {
        QLineEdit* TfrmAEContact::*from;
        QWidget* to;
    } chain[] = {
        {&TfrmAEContact::DBEdit1, editor->DBEdit2}, {&TfrmAEContact::DBEdit2, editor->DBEdit5},
        {&TfrmAEContact::DBEdit8, editor->DBEdit9}, {&TfrmAEContact::DBEdit11, editor->DBEdit3},
        {&TfrmAEContact::DBEdit3, editor->DBEdit12}, {&TfrmAEContact::DBEdit12, editor->DBEdit4},
        {&TfrmAEContact::DBEdit4, editor->RichEdit1},
    };
    for (const auto& link : chain)
        EXPECT_EQ(editor->nextInChain(editor->*link.from), link.to);

    editor->DBEdit1->setText(QStringLiteral("Ann"));
    editor->DBEdit2->setText(QStringLiteral("Smith"));
    editor->DBEdit5->setText(QStringLiteral("1 Road"));
    editor->btnCopyAddressToClpBrdClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Ann Smith\r\n1 Road\r\n\r\n\r\n"));
}

// Regression: Space ticked a row's check box only when the row had been clicked in its
// first column; clicked by its name or e-mail address, Space did nothing.
TEST_F(MainWindowTest, SpaceTicksTheSelectedRowWhereverItWasClicked)
{
    startWith({contact("Ann", "Adams", "ann@example.org"), contact("Bo", "Young", "bo@example.org"),
               contact("Cy", "Zane", "cy@example.org")});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 60000));
    QWidget* cells = window->ListView1->viewport();
    for (int column = 0; column < ContactListModel::kColumnCount; ++column) {
        SCOPED_TRACE(column);
        QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier, window->ListView1->visualRect(at(column, column)).center());
        ASSERT_EQ(selected(), column);
        QTest::keyClick(window->ListView1, Qt::Key_Space);
        EXPECT_EQ(checkState(column), Qt::Checked);
    }
    QTest::keyClick(window->ListView1, Qt::Key_Space);
    EXPECT_EQ(checkState(2), Qt::Unchecked);
    EXPECT_EQ(checkState(0), Qt::Checked);
    EXPECT_EQ(checkState(1), Qt::Checked);
    window->hide();
}

// Regression: Tab in the notes box typed a tab into the notes, so the keyboard could
// not leave the box for Save and Cancel.
TEST_F(MainWindowTest, TabLeavesTheNotesBox)
{
    start();
    QTimer::singleShot(0, editor, [&] {
        if (!QTest::qWaitForWindowActive(editor, 60000)) {
            ADD_FAILURE() << "the editor was never active";
            editor->btnCancelClick();
            return;
        }
        editor->RichEdit1->setFocus();
        QTest::keyClicks(editor->RichEdit1, QStringLiteral("met"));
        QTest::keyClick(editor->RichEdit1, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), editor->RichEdit1);
        EXPECT_EQ(editor->RichEdit1->toPlainText(), QStringLiteral("met"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), editor->RichEdit1);
        QTest::keyClick(editor->RichEdit1, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), editor->DBEdit4);
        editor->btnCancelClick();
    });
    window->btnAddClick();
    EXPECT_EQ(window->tblContavo().count(), 0);
}

// Regression: a box's length limit cut a pasted text between the two halves of a
// character outside the Basic Multilingual Plane, and the half was stored.
TEST_F(MainWindowTest, APasteCutToTheBoxSizeKeepsWholeCharacters)
{
    start();
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTimer::singleShot(0, editor, [&] {
        QGuiApplication::clipboard()->setText(QString(49, u'a') + face + QStringLiteral("bc"));
        editor->DBEdit1->setFocus();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(editor->DBEdit1, &paste);
        EXPECT_EQ(editor->DBEdit1->text(), QString(49, u'a'));
        editor->btnSaveClick();
    });
    window->btnAddClick();
    ASSERT_EQ(window->tblContavo().count(), 1);
    EXPECT_EQ(window->tblContavo().at(0).textOf(Name), QString(49, u'a'));
}

TEST_F(MainWindowTest, EmptiedNotesClearTheStoredNotes)
{
    ContactRecord withNotes = contact("Ann", "Smith");
    withNotes.notes = "{\\rtf1\\ansi old notes\\par}";
    startWith({withNotes});
    window->SelectContactByIndex(0);
    QTimer::singleShot(0, editor, [this] {
        EXPECT_TRUE(editor->RichEdit1->toPlainText().contains(QStringLiteral("old notes")));
        editor->RichEdit1->clear();
        editor->btnSaveClick();
    });
    window->btnEditClick();
    EXPECT_TRUE(window->tblContavo().at(0).notes.isEmpty());
    ContactStore reopened;
    ASSERT_TRUE(reopened.open(TfrmMain::storeFileName()).ok());
    EXPECT_TRUE(reopened.at(0).notes.isEmpty());
}

// Regression: the import read and stored the whole file in one step, and the window
// froze until it ended; it shows its progress now, and the window keeps painting.
TEST_F(MainWindowTest, ImportShowsItsProgressAndKeepsTheWindowAlive)
{
    start();
    QByteArray file = "Name,Surname\r\n";
    for (int i = 0; file.size() < (qsizetype(2) << 20); ++i)
        file += "Ann" + QByteArray::number(i) + ",Smith\r\n";
    folder.write(QStringLiteral("big.csv"), file);
    dialogs.answerFile(folder.file(QStringLiteral("big.csv")));
    import->show();
    import->btnOpenClick();
    import->boxes[0]->setCurrentIndex(0);
    std::vector<int> shown;
    QObject::connect(import->progressBar, &QProgressBar::valueChanged, import, [&](int value) {
        if (import->progressBar->isVisible())
            shown.push_back(value);
    });
    bool timerRanDuringImport = false;
    QTimer::singleShot(0, import, [&] { timerRanDuringImport = import->progressBar->isVisible(); });
    import->btnImportClick();
    EXPECT_TRUE(timerRanDuringImport);
    ASSERT_GT(shown.size(), 5u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), import->progressBar->maximum());
    EXPECT_FALSE(import->progressBar->isVisible());
    EXPECT_EQ(window->tblContavo().count(), file.count('\n') - 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, AFailingImportAddsNothing)
{
    startWith({contact("A", "Alpha")});
    folder.write(QStringLiteral("in.csv"), "Name,Surname\r\nAnn,Smith\r\nBo\r\n");
    dialogs.answerFile(folder.file(QStringLiteral("in.csv")));
    import->show();
    import->btnOpenClick();
    EXPECT_TRUE(import->btnImport->isEnabled());
    EXPECT_EQ(import->boxes[1]->currentIndex(), -1); // opening chooses nothing
    import->boxes[0]->setCurrentIndex(0);
    import->boxes[1]->setCurrentIndex(1);
    import->btnImportClick();
    EXPECT_EQ(dialogs.messageTexts().back(),
              QStringLiteral("Error in trying to import file. Make sure file and fields have the right format."));
    EXPECT_EQ(window->tblContavo().count(), 1);

    folder.write(QStringLiteral("in.csv"), "Name,Surname\r\nAnn,Smith\r\nBo,Lind\r\n");
    import->btnImportClick();
    EXPECT_EQ(window->tblContavo().count(), 3);
    import->hide();
}

TEST_F(MainWindowTest, NotesRoundTripAsRichText)
{
    startWith({contact("Ann", "Smith")});
    window->SelectContactByIndex(0);
    QTimer::singleShot(0, editor, [this] {
        EXPECT_TRUE(editor->RichEdit1->toPlainText().isEmpty());
        editor->RichEdit1->setPlainText(QStringLiteral("Met at the fair.\nLikes tea {and cake}."));
        editor->btnSaveClick();
    });
    window->btnEditClick();
    const QByteArray stored = window->tblContavo().at(0).notes;
    EXPECT_TRUE(stored.startsWith("{\\rtf")) << stored.toStdString();

    window->SelectContactByIndex(0);
    QString shown;
    QTimer::singleShot(0, editor, [&] {
        shown = editor->RichEdit1->toPlainText();
        editor->btnCancelClick();
    });
    window->btnEditClick();
    EXPECT_EQ(shown, QStringLiteral("Met at the fair.\nLikes tea {and cake}."));
}

TEST_F(MainWindowTest, AnEditorClosedByItsTitleBarIsSettledByTheRefresh)
{
    startWith({contact("Ann", "Smith")});
    window->SelectContactByIndex(0);
    QTimer::singleShot(0, editor, [this] {
        editor->DBEdit2->setText(QStringLiteral("Jones"));
        emit editor->DBEdit2->textEdited(QStringLiteral("Jones"));
        editor->reject(); // the title-bar close: neither posted nor cancelled
    });
    window->btnEditClick();
    EXPECT_EQ(window->tblContavo().state(), ContactStore::State::Browse);
    EXPECT_EQ(window->tblContavo().at(0).textOf(Surname), QStringLiteral("Jones"));
    EXPECT_EQ(text(0, 0), QStringLiteral("Jones"));
}

// Regression: Esc closed the editor the way its title bar does, so the refresh after it
// saved what had been typed: a contact given up with Esc was added, an edit kept.
TEST_F(MainWindowTest, EscInTheEditorGivesUpTheChange)
{
    startWith({contact("Ann", "Smith")});
    const struct {
        const char* name;
        bool add;
    } cases[] = {{"Add", true}, {"Edit", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->SelectContactByIndex(0);
        bool typed = false;
        QTimer::singleShot(0, editor, [&] {
            QTest::keyClicks(editor->DBEdit2, QStringLiteral("Jones"));
            QTest::keyClick(editor->DBEdit2, Qt::Key_Escape);
            typed = true;
        });
        c.add ? window->btnAddClick() : window->btnEditClick();
        ASSERT_TRUE(typed);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(window->tblContavo().state(), ContactStore::State::Browse);
        ASSERT_EQ(window->tblContavo().count(), 1);
        EXPECT_EQ(window->tblContavo().at(0).textOf(Surname), QStringLiteral("Smith"));
        EXPECT_EQ(rows(), 1);
    }
}

TEST_F(MainWindowTest, ImportPositionsCountOverEveryOpenedFile)
{
    start();
    folder.write(QStringLiteral("one.csv"), "Name,Surname\r\nAnn,Smith\r\n");
    folder.write(QStringLiteral("two.csv"), "Email,City\r\na@x,Leeds\r\n");
    import->show();
    dialogs.answerFile(folder.file(QStringLiteral("one.csv")));
    import->btnOpenClick();
    dialogs.answerFile(folder.file(QStringLiteral("two.csv")));
    import->btnOpenClick();
    ASSERT_EQ(import->boxes[2]->count(), 4);
    import->boxes[2]->setCurrentIndex(2); // "Email": position 2, beyond two.csv's values
    import->btnImportClick();
    EXPECT_EQ(dialogs.messageTexts().back(), importErrorText());
    EXPECT_EQ(window->tblContavo().count(), 0);

    import->boxes[2]->setCurrentIndex(0); // "Name" matches column 0 of two.csv's lines
    import->btnImportClick();
    ASSERT_EQ(window->tblContavo().count(), 1);
    EXPECT_EQ(window->tblContavo().at(0).textOf(Email), QStringLiteral("a@x"));
    import->hide();
}

TEST_F(MainWindowTest, GoToOpensOnlyWebAddresses)
{
    start();
    const struct {
        const char* text;
        const char* opened; // nullptr: nothing opened
    } cases[] = {
        {"www.example.org", "http://www.example.org"},
        {"https://example.org/", "https://example.org/"},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        launcher.urls.clear();
        editor->DBEdit12->setText(QString::fromLatin1(c.text));
        editor->btnGoToClick();
        if (c.opened) {
            ASSERT_EQ(launcher.urls.size(), 1u);
            EXPECT_EQ(launcher.urls[0].toString(), QString::fromLatin1(c.opened));
        } else {
            EXPECT_TRUE(launcher.urls.empty());
        }
    }
    EXPECT_TRUE(dialogs.messages.empty()); // a refused page is not reported
}

TEST_F(MainWindowTest, ColumnClickSortsKeepingChecksAndSelectAllToggles)
{
    startWith({contact("b", "Young", "Bob@x"), contact("a", "Adams", "alice@x"), contact("c", "Moe", "_c@x")});
    EXPECT_EQ(text(0, 0), QStringLiteral("Adams"));
    check(2); // Young
    window->ListView1ColumnClick(2);
    EXPECT_EQ(window->SortColumn, 2);
    QStringList emails;
    for (int i = 0; i < rows(); ++i)
        emails.append(text(i, 2));
    EXPECT_EQ(emails, (QStringList{"alice@x", "Bob@x", "_c@x"}));
    EXPECT_EQ(checkState(1), Qt::Checked);

    window->SelectContactByIndex(0);
    window->btnSelectAllClick();
    EXPECT_EQ(window->btnSelectAll->text(), QStringLiteral("Deselect All"));
    EXPECT_EQ(selected(), -1);
    for (int i = 0; i < rows(); ++i)
        EXPECT_EQ(checkState(i), Qt::Checked);
    window->btnSelectAllClick();
    EXPECT_EQ(window->btnSelectAll->text(), QStringLiteral("Select All"));
    for (int i = 0; i < rows(); ++i)
        EXPECT_EQ(checkState(i), Qt::Unchecked);
}

TEST_F(MainWindowTest, ADoubleClickAnywhereOnTheListIsTheEditCommand)
{
    startWith({contact("Ann", "Smith")});
    window->show();
    QCoreApplication::processEvents();
    const auto doubleClick = [this](QPoint at) {
        QMouseEvent event(QEvent::MouseButtonDblClick, at, window->ListView1->viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window->ListView1->viewport(), &event);
        QCoreApplication::processEvents();
    };
    const QRect first = window->ListView1->visualRect(at(0));
    ASSERT_FALSE(first.isEmpty());

    doubleClick(first.center() + QPoint(0, 5 * first.height())); // below the last row
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messageTexts().back(), QStringLiteral("Please select contact."));

    QString title;
    // The command runs after the click's own handling, so wait for the editor to show.
    std::function<void()> closeEditor = [&] {
        if (!editor->isVisible()) {
            QTimer::singleShot(10, editor, closeEditor);
            return;
        }
        title = editor->windowTitle();
        editor->btnCancelClick();
    };
    QTimer::singleShot(0, editor, closeEditor);
    doubleClick(first.center());
    EXPECT_EQ(title, QStringLiteral("Update Contact"));
    window->hide();
}

TEST_F(MainWindowTest, PhotoPasteAndCopyThroughTheClipboard)
{
    start();
    ASSERT_TRUE(window->tblContavo().insert().ok());
    QClipboard* clipboard = QGuiApplication::clipboard();
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    clipboard->setImage(picture);
    editor->btnPasteFromClipbrdClick();
    const QByteArray stored = window->tblContavo().buffer().image;
    ASSERT_TRUE(stored.startsWith("BM"));
    EXPECT_EQ(photoImage(stored).size(), QSize(6, 4));

    clipboard->setImage(QImage(kMaxPhotoSide + 1, 1, QImage::Format_RGB32));
    editor->btnPasteFromClipbrdClick();
    EXPECT_EQ(window->tblContavo().buffer().image, stored); // refused, the photo stays
    EXPECT_EQ(dialogs.messages.back().kind, platform::MessageKind::Error);

    clipboard->clear();
    editor->btnCopyToClipbrdClick();
    EXPECT_EQ(clipboard->image().size(), QSize(6, 4));
    EXPECT_EQ(dialogs.messageTexts().back(), QStringLiteral("Image Copied."));
    window->tblContavo().cancel();
}

} // namespace
