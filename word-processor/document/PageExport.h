#pragma once
// TfrmExport: the export progress window, shown without being modal while an export
// runs. It shows "Exporting Data...", a moving bar and the percentage done. It is the
// running export's observer: each percentage lets pending messages run, and closing
// the window while an export runs cancels that export (it stops before its next
// page and leaves no half-written file).

#include "ExportPages.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class TfrmExport : public QDialog, public ExportPages::ExportObserver {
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

    // ExportObserver
    void progress(int percent) override;
    bool cancelled() override { return cancelled_; }
    void pause(int milliseconds) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool running_ = false;
    bool cancelled_ = false;
};
