#pragma once
// The control's own find and replace dialogs: modeless, one of each per editor, made
// at first use and kept (with their texts and options) as long as the editor lives.
//
// A search starts at the editor's selection: down from its end, or up from its start;
// it never wraps. A match is selected and scrolled into view, and the dialog moves
// off it when it covers it. A miss makes the editor emit textNotFound() with the
// dialog's search text.

#include "RichEditFind.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {

class RichEdit;

class RichEditFindDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Find, Replace };

    RichEditFindDialog(RichEdit& editor, Mode mode);

    Mode mode() const { return mode_; }
    QString findText() const;
    void setFindText(const QString& text);
    QString replaceText() const;
    void setReplaceText(const QString& text);
    FindOptions options() const;
    void setOptions(FindOptions options);

    // One search from the editor's selection; false on a miss or with no search text.
    bool findNext();
    // Puts the replacement in place of a selection that matches, then searches on.
    bool replace();
    // Replaces every match from the selection on (the selection itself when it is a
    // match) as one undo step; protected matches stay. The number replaced.
    int replaceAll();

private:
    bool selectionMatches(const QString& text) const;
    void moveOffSelection();

    RichEdit& editor_;
    Mode mode_;
    QLineEdit* find_ = nullptr;
    QLineEdit* replace_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
};

} // namespace platform
