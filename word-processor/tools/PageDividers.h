#pragma once
// TfrmPageDividers: 15 ornamental dividers and two text rules; a click puts the
// divider on the clipboard, as a picture or as text.
#include "PickerWindow.h"

class TfrmPageDividers : public PickerWindow {
public:
    explicit TfrmPageDividers(QWidget* owner = nullptr);
    QLabel* Label1 = nullptr; // 27 asterisks shown, 65 inserted
    QLabel* Label2 = nullptr; // bar, 30 hyphens, bar shown; 65 hyphens inserted

    // Metafiles are recorded at 0.01 mm a pixel, so their frames are exact.
    static constexpr int kPictureDpi = 2540;

protected:
    bool putOnClipboard(int tag) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
