#pragma once
// TfrmInterval: the viewing time per page of the animated GIF export, 5 to 60 whole
// seconds (5 at first), kept between uses. "Save" closes it with OK; closing it any
// other way cancels the export that asked.

#include <QDialog>
#include <QPointer>

class QSpinBox;
class QPushButton;

class TfrmInterval : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInterval(QWidget* parent = nullptr);

    QSpinBox* RxSpinEdit1 = nullptr;
    QPushButton* btnSave = nullptr;

    int seconds() const;
};

// The one instance, made at start-up with the other long-lived forms.
extern QPointer<TfrmInterval> frmInterval;
