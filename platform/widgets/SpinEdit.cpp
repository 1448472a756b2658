#include "SpinEdit.h"

#include <QKeyEvent>

namespace platform {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    if (isReadOnly() || !isEnabled())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void SpinEdit::stepBy(int steps)
{
    if (steps == 0)
        return;
    stepping_ = true;
    QSpinBox::stepBy(steps);
    stepping_ = false;
    if (steps > 0)
        emit upClicked();
    else
        emit downClicked();
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QSpinBox::keyPressEvent(event);
    if (enter) {
        // The box keeps its Enter: a dialog's default button must not take it too.
        event->accept();
        emit enterPressed();
    }
}

} // namespace platform
