#include "Dialogs.h"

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

} // namespace
