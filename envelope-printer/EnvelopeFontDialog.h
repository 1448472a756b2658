#pragma once
// The font dialog of the main window (`FontDialog`): font name, size, style,
// underline and strike-out, and the font's colour, as the envelope font carries them.
// One instance is made with the window and reused at every showing.

#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

class TEnvelopeFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit TEnvelopeFontDialog(QWidget* parent = nullptr);

    void setChosenFont(const QFont& font, const QColor& color);
    QFont chosenFont() const;
    QColor chosenColor() const;

    // The sixteen colours of the colour list, in list order.
    static const QList<QPair<QString, QColor>>& colourList();

    QFontDialog* fonts = nullptr;
    QComboBox* colours = nullptr;

private:
    QFont given_;   // the font the dialog was given
    QFont shown_;   // what the chooser shows for it
};
