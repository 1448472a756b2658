#pragma once
// TMarginsForm (unit Margins): the page-margins dialog of the print preview. It only
// collects the four margins and the header and footer heights, in millimetres; the
// preview reads them after Apply. Apply is refused, with a message, while the check
// the preview sets finds that the values leave no room for text.
#include "DocumentPrint.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace platform {
class SpinEdit;
}

// The look both page-setup dialogs share: a borderless window with a blue title band
// that drags it, a light ground, white rounded panels and a green band at the foot
// with "  Apply" (OK) and "  Close" (Cancel). The layout returned takes the fields.
QVBoxLayout* buildPageSetupDialog(QDialog* dialog, const QString& caption, QSize size);
QWidget* roundedPanel(QWidget* parent, const char* name);
void addApplyAndClose(QDialog* dialog, QPushButton*& apply, QPushButton*& close);

// The hint for a field by its tag: its value in inches ("#0.0#"), the top and
// bottom with the header and footer added.
QString marginInchesText(int tag, const DocumentPrint::MarginSet& values);

class TMarginsForm : public QDialog {
    Q_OBJECT
public:
    explicit TMarginsForm(QWidget* parent = nullptr);

    platform::SpinEdit* SpinEdit1 = nullptr;  // left, tag 2
    platform::SpinEdit* SpinEdit2 = nullptr;  // top, tag 1
    platform::SpinEdit* SpinEdit3 = nullptr;  // right, tag 4
    platform::SpinEdit* SpinEdit4 = nullptr;  // bottom, tag 3
    platform::SpinEdit* SpinHeader = nullptr; // tag 5
    platform::SpinEdit* SpinFooter = nullptr; // tag 6
    QLabel* Label6 = nullptr;
    QWidget* RbPanel3 = nullptr; // the fields' panel
    QPushButton* btnApply = nullptr;
    QPushButton* btnClose = nullptr;

    DocumentPrint::MarginSet values() const;
    // The four margins; the header and footer keep what they hold.
    void setMargins(int left, int top, int right, int bottom);

    // Says why the values cannot be used, or nothing; set by whoever shows the dialog.
    std::function<QString(const DocumentPrint::MarginSet&)> CheckMargins;

    void SpinEdit2Change(QObject* field);
    void RbPanel3MouseMove();

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
