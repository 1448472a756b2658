#pragma once
// A spin box that reports its buttons: each press of the up or down button (or the
// arrow keys, which act as the buttons) changes the value within the range, emits
// valueChanged when the number changed, and then upClicked or downClicked, also when
// the value already stood at its bound. Enter emits enterPressed. Typed text is held
// to the range by the box itself.

#include <QSpinBox>

namespace platform {

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    void stepBy(int steps) override;
    // True while a button press changes the value, so that a change handler can tell
    // it from typing.
    bool isStepping() const { return stepping_; }

signals:
    void upClicked();
    void downClicked();
    void enterPressed();

protected:
    // Both buttons stay usable at the bounds, so that a press there is reported.
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool stepping_ = false;
};

} // namespace platform
