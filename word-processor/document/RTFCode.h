#pragma once
// TfrmRTF: the raw RTF view, a long-lived dialog showing a document's rich-text source
// as plain text for editing. The document window fills it, shows it, and reads the
// text back (MDIEdit_Transform.cpp).
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmRTF : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRTF(QWidget* parent = nullptr);

    QPlainTextEdit* RichEdit1 = nullptr;
    QPushButton* XiButton1 = nullptr; // "&Close"
    QPushButton* XiButton2 = nullptr; // "&Tutorial"
    QPushButton* XiButton3 = nullptr; // "Single Char Spacing"
    QPushButton* XiButton4 = nullptr; // "1.5 Char Spacing"
    QPushButton* XiButton5 = nullptr; // "Double Char Spacing"
    QPushButton* XiButton6 = nullptr; // "1.0 Char Spacing"

    void XiButton1Click();
    void XiButton2Click();
    // Replaces the selection with one control word and leaves the caret after it.
    void insertControlWord(const QString& word);

    // The tutorial's text, lines joined as the message shows them.
    static QString tutorialText();
};
