#include "RTFCode.h"

#include "platform/widgets/Dialogs.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRTF::TfrmRTF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmRTF"));
    setWindowTitle(QStringLiteral("Raw RTF Code Editor - View Text Stream"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RichEdit1 = new QPlainTextEdit(this);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPixelSize(16);
    RichEdit1->setFont(courier);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setTabChangesFocus(false);
    layout->addWidget(RichEdit1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 6, 6, 6);
    const auto button = [this, buttons](const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    XiButton2 = button("&Tutorial");
    XiButton3 = button("Single Char Spacing");
    XiButton6 = button("1.0 Char Spacing");
    XiButton4 = button("1.5 Char Spacing");
    XiButton5 = button("Double Char Spacing");
    buttons->addStretch();
    XiButton1 = button("&Close");
    layout->addLayout(buttons);
    // The dialog's client area is 900 by 500, its border fixed.
    setFixedSize(900, 500);

    connect(XiButton1, &QPushButton::clicked, this, &TfrmRTF::XiButton1Click);
    connect(XiButton2, &QPushButton::clicked, this, &TfrmRTF::XiButton2Click);
    connect(XiButton3, &QPushButton::clicked, this, [this] { insertControlWord(QStringLiteral("\\expndtw0")); });
    connect(XiButton6, &QPushButton::clicked, this, [this] { insertControlWord(QStringLiteral("\\expndtw20")); });
    connect(XiButton4, &QPushButton::clicked, this, [this] { insertControlWord(QStringLiteral("\\expndtw30")); });
    connect(XiButton5, &QPushButton::clicked, this, [this] { insertControlWord(QStringLiteral("\\expndtw40")); });
}

void TfrmRTF::XiButton1Click()
{
    close();
}

void TfrmRTF::XiButton2Click()
{
    platform::showPlainMessage(tutorialText());
}

void TfrmRTF::insertControlWord(const QString& word)
{
    QTextCursor cursor = RichEdit1->textCursor();
    cursor.insertText(word);
    RichEdit1->setTextCursor(cursor);
    RichEdit1->setFocus();
}

QString TfrmRTF::tutorialText()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("\\par\t - Marks the end of a paragraph.") + crlf + crlf
        + QStringLiteral("\\pard\t - Resets the current paragraph attributes.") + crlf + crlf
        + QStringLiteral("\\pagebb - Inserts a soft page break for Word Documents.") + crlf + QStringLiteral("\r")
        + QStringLiteral("\\page\t - Inserts a hard page break when placed after a") + crlf
        + QStringLiteral("\t   \\par token or after a \\pard token. This option can") + crlf
        + QStringLiteral("\t   be successfully used with Scrivora's Print Preview.") + crlf + crlf
        + QStringLiteral("Character Spacing: 1 x 20 twips = 20 \\expndtw20 - right before a word with a space") + crlf
        + QString(32, u' ') + QStringLiteral("1.5 x 20 = 30") + QString(7, u' ') + QStringLiteral("\\expndtw30") + crlf
        + QString(32, u' ') + QStringLiteral("2 x 20 = 40") + QString(10, u' ') + QStringLiteral("\\expndtw40") + crlf
        + crlf + QStringLiteral("End Character Spacing: 0 x 20 = 0     \\expndtw0 - right after a word but before a \\par");
}
