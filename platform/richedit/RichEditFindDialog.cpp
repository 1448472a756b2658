#include "RichEditFindDialog.h"

#include "RichEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace platform {

RichEditFindDialog::RichEditFindDialog(RichEdit& editor, Mode mode)
    : QDialog(&editor, Qt::Dialog), editor_(editor), mode_(mode)
{
    setWindowTitle(mode == Mode::Find ? tr("Find") : tr("Replace"));
    setModal(false);

    find_ = new QLineEdit(this);
    auto* form = new QFormLayout;
    form->addRow(tr("Fi&nd what:"), find_);
    if (mode == Mode::Replace) {
        replace_ = new QLineEdit(this);
        form->addRow(tr("Re&place with:"), replace_);
    }
    matchCase_ = new QCheckBox(tr("Match &case"), this);
    wholeWord_ = new QCheckBox(tr("Match &whole word only"), this);
    auto* direction = new QGroupBox(tr("Direction"), this);
    up_ = new QRadioButton(tr("&Up"), direction);
    down_ = new QRadioButton(tr("&Down"), direction);
    down_->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(wholeWord_);
    left->addWidget(matchCase_);
    if (mode == Mode::Find)
        left->addWidget(direction);
    else
        direction->hide();
    left->addStretch();

    auto* findButton = new QPushButton(tr("&Find Next"), this);
    findButton->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findButton);
    QPushButton* replaceButton = nullptr;
    QPushButton* replaceAllButton = nullptr;
    if (mode == Mode::Replace) {
        replaceButton = new QPushButton(tr("&Replace"), this);
        replaceAllButton = new QPushButton(tr("Replace &All"), this);
        buttons->addWidget(replaceButton);
        buttons->addWidget(replaceAllButton);
    }
    auto* cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    auto updateButtons = [=, this] {
        const bool any = !find_->text().isEmpty();
        findButton->setEnabled(any);
        if (replaceButton) {
            replaceButton->setEnabled(any);
            replaceAllButton->setEnabled(any);
        }
    };
    connect(find_, &QLineEdit::textChanged, this, updateButtons);
    connect(findButton, &QPushButton::clicked, this, [this] { findNext(); });
    if (replaceButton) {
        connect(replaceButton, &QPushButton::clicked, this, [this] { replace(); });
        connect(replaceAllButton, &QPushButton::clicked, this, [this] { replaceAll(); });
    }
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    updateButtons();
}

QString RichEditFindDialog::findText() const { return find_->text(); }
void RichEditFindDialog::setFindText(const QString& text) { find_->setText(text); }
QString RichEditFindDialog::replaceText() const { return replace_ ? replace_->text() : QString(); }
void RichEditFindDialog::setReplaceText(const QString& text)
{
    if (replace_)
        replace_->setText(text);
}

FindOptions RichEditFindDialog::options() const
{
    FindOptions o;
    if (matchCase_->isChecked())
        o |= FindOption::MatchCase;
    if (wholeWord_->isChecked())
        o |= FindOption::WholeWord;
    // Replacing always searches down.
    if (mode_ == Mode::Find && up_->isChecked())
        o |= FindOption::Backward;
    return o;
}

void RichEditFindDialog::setOptions(FindOptions options)
{
    matchCase_->setChecked(options.testFlag(FindOption::MatchCase));
    wholeWord_->setChecked(options.testFlag(FindOption::WholeWord));
    up_->setChecked(options.testFlag(FindOption::Backward));
    down_->setChecked(!options.testFlag(FindOption::Backward));
}

bool RichEditFindDialog::findNext()
{
    const QString text = findText();
    if (text.isEmpty())
        return false;
    editor_.noteSearch(this);
    if (!editor_.findNext(text, options())) {
        emit editor_.textNotFound(text);
        return false;
    }
    moveOffSelection();
    return true;
}

bool RichEditFindDialog::replace()
{
    const QString text = findText();
    if (text.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = options().testFlag(FindOption::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (editor_.selLength() > 0 && editor_.selectedText().compare(text, cs) == 0)
        editor_.replaceSelection(replaceText());
    return findNext();
}

int RichEditFindDialog::replaceAll()
{
    const QString text = findText();
    if (text.isEmpty())
        return 0;
    editor_.noteSearch(this);
    const Qt::CaseSensitivity cs = options().testFlag(FindOption::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int replaced = 0;
    int found = 0;
    if (editor_.selLength() > 0 && editor_.selectedText().compare(text, cs) == 0 && editor_.replaceSelection(replaceText()))
        ++replaced;
    // Each search starts after the last replacement, so the loop ends even when the
    // replacement contains the search text.
    while (editor_.findNext(text, options() & ~FindOptions(FindOption::Backward))) {
        ++found;
        if (!editor_.replaceSelection(replaceText()))
            break; // protected: stop rather than find the same text again
        ++replaced;
    }
    if (found == 0)
        emit editor_.textNotFound(text);
    return replaced;
}

void RichEditFindDialog::moveOffSelection()
{
    if (!isVisible())
        return;
    const QRect caret = editor_.cursorRect();
    const QRect match(editor_.viewport()->mapToGlobal(caret.topLeft()), caret.size());
    QRect frame = frameGeometry();
    if (!frame.intersects(match))
        return;
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    // Below the match when there is room, else above it.
    QPoint to(frame.left(), match.bottom() + 20);
    if (screen.isValid() && to.y() + frame.height() > screen.bottom())
        to.setY(match.top() - 20 - frame.height());
    move(to);
}

} // namespace platform
