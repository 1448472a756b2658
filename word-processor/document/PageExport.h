#pragma once
// TfrmExport: the export progress window, shown without being modal while an export
// runs. It shows "Exporting Data...", a moving bar and the percentage done. Closing
// the window while an export runs asks that export to stop (it does before its next
// page and leaves no half-written file).

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

class TfrmExport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExport(QWidget* parent = nullptr);

    QLabel* lblStatus = nullptr;
    QLabel* lblProgBar = nullptr;
    QProgressBar* Animation = nullptr; // moves while the window is visible

    // Shows the window for an export that starts now.
    void beginExport();
    // Closes it after the export ended (completed, failed or cancelled).
    void endExport();
    bool exportRunning() const { return running_; }

    void FormClose();

    void setPercent(int percent);
    // The user closed the window during the export.
    bool cancelled() const { return cancelled_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool running_ = false;
    bool cancelled_ = false;
};

// The one instance, made at start-up with the other long-lived forms.
extern QPointer<TfrmExport> frmExport;
