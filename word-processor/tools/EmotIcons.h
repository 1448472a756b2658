#pragma once
// TfrmEmoticons: 29 emoticons; a click puts the picture on the clipboard.
#include "PickerWindow.h"

class TfrmEmoticons : public PickerWindow {
public:
    explicit TfrmEmoticons(QWidget* owner = nullptr);
    QLabel* Label1 = nullptr; // the hover name

protected:
    bool putOnClipboard(int tag) override;
    void hover(int tag) override;
};
