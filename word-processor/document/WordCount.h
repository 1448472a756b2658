#pragma once
// The word-count window: a borderless dialog with a gradient title panel, the six
// counts of the last CountWords and a Close button. Its value labels are its only
// state.

#include <QDialog>

class QLabel;
class QPushButton;

class TWordCountForm : public QDialog {
    Q_OBJECT
public:
    explicit TWordCountForm(QWidget* parent = nullptr);

    // Title caption and the six values: words, characters without spaces,
    // non-alphanumeric characters, characters in total, lines, words per line.
    void showCounts(const QString& title, const QStringList& values);
    QString titleCaption() const;
    QStringList values() const;

    QWidget* RbPanel1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* dxButton1 = nullptr;

    void dxButton1Click();

private:
    QLabel* caption_ = nullptr;
};
