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
#include <QTextCursor>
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

bool RichEditFindDialog::selectionMatches(const QString& text) const
{
    const int start = editor_.selStart();
    return editor_.selLength() == text.size()
        && editor_.find(text, start, options() & ~FindOptions(FindOption::Backward), start + editor_.selLength()) == start;
}

bool RichEditFindDialog::replace()
{
    const QString text = findText();
    if (text.isEmpty())
        return false;
    // Only a selection that is a match (case and whole word as the options say).
    if (selectionMatches(text))
        editor_.replaceSelection(replaceText());
    return findNext();
}

int RichEditFindDialog::replaceAll()
{
    const QString text = findText();
    if (text.isEmpty())
        return 0;
    editor_.noteSearch(this);
    const QString replacement = replaceText();
    const bool selected = selectionMatches(text);
    const int start = selected ? editor_.selStart() : editor_.selStart() + editor_.selLength();
    // The matches are found once, in the text as it is, so a replacement that holds
    // the search text is never searched again.
    const QVector<int> matches = findAll(*editor_.document(), text, start, options());
    QVector<int> allowed;
    allowed.reserve(matches.size());
    for (int at : matches)
        if (editor_.allowEdit(at, at + int(text.size()))) // protected text stays as it is
            allowed.push_back(at);
    if (!allowed.isEmpty()) {
        QTextCursor c(editor_.document());
        c.beginEditBlock();
        // From the end, so the positions before stay where they were.
        for (auto it = allowed.crbegin(); it != allowed.crend(); ++it) {
            c.setPosition(*it);
            c.setPosition(*it + int(text.size()), QTextCursor::KeepAnchor);
            c.insertText(replacement);
        }
        c.endEditBlock();
        const qsizetype shift = qsizetype(allowed.size() - 1) * (replacement.size() - text.size());
        editor_.setSelection(int(allowed.last() + shift), int(replacement.size()));
        editor_.ensureCursorVisible();
    }
    if (matches.size() - (selected ? 1 : 0) <= 0)
        emit editor_.textNotFound(text);
    emit editor_.replacedAll(text, int(allowed.size()));
    return int(allowed.size());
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
