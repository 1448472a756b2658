#pragma once
// Small pieces the tool windows share.

#include <QPushButton>

// A button that Enter never presses: in these windows Enter belongs to the text and
// number boxes, never to a default button.
inline QPushButton* plainButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    return button;
}
