#include "Dialogs.h"
#include "FontDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QWindow>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Regressions: "eg. %7&K" lost its "&" to a mnemonic ("eg. %7K"), and a password box's
// pre-filled example was masked into dots.
TEST(Dialogs, InputPromptIsLiteralAndAPasswordExampleIsAPlaceholder)
{
    const auto box = platform::Dialogs::makeInputDialog(QStringLiteral("Unprotect Document"),
                                                        QStringLiteral("Enter any four Characters: eg. %7&K"),
                                                        QStringLiteral("Enter Password - eg. %7&K"), true);
    auto* label = box->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    // "&&" shows one "&" and marks no mnemonic.
    EXPECT_EQ(label->text(), QStringLiteral("Enter any four Characters: eg. %7&&K"));
    auto* field = box->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Enter Password - eg. %7&K"));

    const auto plain = platform::Dialogs::makeInputDialog(QStringLiteral("T"), QStringLiteral("P"),
                                                          QStringLiteral("value"), false);
    EXPECT_EQ(plain->textValue(), QStringLiteral("value"));
}

// Regression: the input box was only as wide as its prompt, so the title bar cut its
// caption short: "Add a New Template Category" showed as "Add a... tegory".
TEST(Dialogs, InputBoxIsWideEnoughForItsCaption)
{
    for (const QString& caption : {QStringLiteral("Print Range"), QStringLiteral("Add a New Template Category"),
                                  QStringLiteral("A caption much longer than any prompt that the box shows below it")}) {
        const auto box = platform::Dialogs::makeInputDialog(caption, QStringLiteral("Name:"), QString(), false);
        box->show();
        QFont bold = box->font();
        bold.setBold(true);
        EXPECT_GT(box->width(), QFontMetrics(bold).horizontalAdvance(caption)) << caption.toStdString();
        box->hide();
    }
}

// Regression: the font question took the font from a dialog without colours and
// handed the caller's colour back, so a colour chosen by the user was lost.
TEST(Dialogs, FontChoiceCarriesTheChosenColour)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    // Runs inside the dialog's own loop, once it is up.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            auto* dialog = qobject_cast<platform::FontDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "not the suite's font dialog";
                if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    other->reject();
                return;
            }
            QComboBox* colours = dialog->colourBox();
            colours->setCurrentIndex(colours->findData(QColor(Qt::red)));
            dialog->accept();
        },
        Qt::QueuedConnection);
    platform::Dialogs dialogs;
    const std::optional<platform::FontChoice> chosen = dialogs.chooseFont({font, Qt::black});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->color, QColor(Qt::red));
    EXPECT_EQ(chosen->font.pointSize(), 11);
}

// Regression: a dialog owned by the main window but shown from the print preview
// stood over the main window, so the window manager raised the main window over the
// preview and the preview vanished behind it while the dialog was up.
TEST(Dialogs, DialogShownFromAnotherWindowStandsOverThatWindow)
{
    QWidget owner;
    owner.show();
    QWidget preview;
    preview.show();
    preview.activateWindow();
    QDeadlineTimer deadline(60000);
    while (QApplication::activeWindow() != &preview && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(QApplication::activeWindow(), &preview);
    QDialog dialog(&owner);
    QWindow* over = nullptr;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            over = dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr;
            dialog.reject();
        },
        Qt::QueuedConnection);
    platform::Dialogs dialogs;
    dialogs.execDialog(dialog);
    EXPECT_EQ(over, preview.windowHandle());
}

} // namespace
