// Minimising a window and restoring it must leave it as the user left it: the show
// handlers run when a window is shown, not when the window system restores it.
#include "MainWindowFixture.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <functional>

using namespace address_book;
using namespace address_book::fixtures;

namespace {

// As the window system does it: the window's state changes underneath the widget.
void minimiseAndRestore(QWidget* widget)
{
    QWindow* window = widget->windowHandle();
    ASSERT_NE(window, nullptr);
    window->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    ASSERT_TRUE(widget->isMinimized());
    window->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    ASSERT_FALSE(widget->isMinimized());
}

class MinimiseRestore : public MainWindowTest {
protected:
    // Runs `step` once the modal editor shows, then saves it.
    void whileEditorShows(const std::function<void()>& step)
    {
        QTimer::singleShot(0, editor, [this, step] {
            step();
            editor->btnSaveClick();
        });
    }
};

// Regression: restoring the minimised editor ran its show handler again, which emptied
// the typed notes of a new contact.
TEST_F(MinimiseRestore, TheEditorKeepsTypedNotesOfANewContact)
{
    start();
    window->show();
    QString notesAfterRestore;
    whileEditorShows([&] {
        editor->RichEdit1->setPlainText(QStringLiteral("Typed notes"));
        minimiseAndRestore(editor);
        notesAfterRestore = editor->RichEdit1->toPlainText();
    });
    window->btnAddClick();
    EXPECT_EQ(notesAfterRestore, QStringLiteral("Typed notes"));
    ASSERT_EQ(window->tblContavo().count(), 1);
    EXPECT_TRUE(window->tblContavo().at(0).notes.contains("Typed notes"));
    window->hide();
}

// Regression: the same for an edited contact put the stored notes and texts back over
// what had been typed.
TEST_F(MinimiseRestore, TheEditorKeepsWhatWasTypedForAnEditedContact)
{
    ContactRecord stored = contact("Ann", "Smith");
    stored.notes = "{\\rtf1\\ansi old notes\\par}";
    startWith({stored});
    window->show();
    window->SelectContactByIndex(0);
    QString notesAfterRestore;
    QString surnameAfterRestore;
    whileEditorShows([&] {
        editor->RichEdit1->setPlainText(QStringLiteral("new notes"));
        editor->DBEdit2->setText(QStringLiteral("Jones"));
        emit editor->DBEdit2->textEdited(QStringLiteral("Jones"));
        minimiseAndRestore(editor);
        notesAfterRestore = editor->RichEdit1->toPlainText();
        surnameAfterRestore = editor->DBEdit2->text();
    });
    window->btnEditClick();
    EXPECT_EQ(notesAfterRestore, QStringLiteral("new notes"));
    EXPECT_EQ(surnameAfterRestore, QStringLiteral("Jones"));
    EXPECT_TRUE(window->tblContavo().at(0).notes.contains("new notes"));
    EXPECT_EQ(window->tblContavo().at(0).textOf(Surname), QStringLiteral("Jones"));
    window->hide();
}

// Regression: restoring the main window refilled the list, which lost the check marks
// and the selection.
TEST_F(MinimiseRestore, TheMainWindowKeepsChecksAndSelection)
{
    startWith({contact("A", "Alpha"), contact("B", "Beta"), contact("C", "Gamma")});
    window->show();
    QApplication::processEvents();
    check(0);
    check(2);
    window->SelectContactByIndex(1);
    minimiseAndRestore(window.get());
    EXPECT_EQ(checkState(0), Qt::Checked);
    EXPECT_EQ(checkState(1), Qt::Unchecked);
    EXPECT_EQ(checkState(2), Qt::Checked);
    EXPECT_EQ(selected(), 1);

    // A real showing again, as after the editor, still refills the list.
    window->hide();
    window->show();
    EXPECT_EQ(checkState(0), Qt::Unchecked);
    window->hide();
}

// Regression: restoring the import dialog emptied the column choices.
TEST_F(MinimiseRestore, TheImportDialogKeepsTheChosenColumns)
{
    start();
    folder.write(QStringLiteral("in.csv"), "Name,Surname\r\nAnn,Smith\r\n");
    dialogs.answerFile(folder.file(QStringLiteral("in.csv")));
    import->show();
    QApplication::processEvents();
    import->btnOpenClick();
    import->boxes[0]->setCurrentIndex(0);
    import->boxes[1]->setCurrentIndex(1);
    minimiseAndRestore(import);
    EXPECT_EQ(import->boxes[0]->count(), 2);
    EXPECT_EQ(import->boxes[0]->currentIndex(), 0);
    EXPECT_EQ(import->boxes[1]->currentIndex(), 1);
    EXPECT_TRUE(import->btnImport->isEnabled());
    import->btnImportClick();
    ASSERT_EQ(window->tblContavo().count(), 1);
    EXPECT_EQ(window->tblContavo().at(0).textOf(Surname), QStringLiteral("Smith"));
}

} // namespace
