#pragma once
// The suite's font dialog: font name, size, style, underline and strike-out, and the
// font's colour from the sixteen-colour list, with OK, Cancel and an optional Apply
// that hands the current choice on without closing. A program makes one instance and
// reuses it at every showing; Esc or Cancel closes the whole dialog.

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QPair>

class QComboBox;
class QFontDialog;
class QPushButton;

namespace platform {

class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(QWidget* parent = nullptr);

    void setChosenFont(const QFont& font, const QColor& color);
    QFont chosenFont() const;
    QColor chosenColor() const;

    // Apply is hidden unless a caller asks for it.
    void setApplyButtonVisible(bool visible);

    // The sixteen colours of the colour list, in list order.
    static const QList<QPair<QString, QColor>>& colourList();

    QFontDialog* fontChooser() const { return fonts_; }
    QComboBox* colourBox() const { return colours_; }
    QPushButton* applyButton() const { return apply_; }

signals:
    // Apply was pressed: the choice as OK would give it.
    void applied(const QFont& font, const QColor& color);

private:
    QFontDialog* fonts_ = nullptr;
    QComboBox* colours_ = nullptr;
    QPushButton* apply_ = nullptr;
    QFont given_; // the font the dialog was given
    QFont shown_; // what the chooser shows for it
};

} // namespace platform
