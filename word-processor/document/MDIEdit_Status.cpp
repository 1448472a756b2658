// TEditForm's status bar and zoom: first, minimal versions of the hooks the
// commands run; the full panels and zoom steps replace them.
#include "MDIEdit.h"

#include "ZoomTable.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>

void TEditForm::createStatusBar()
{
    QStatusBar* bar = statusBar();
    for (int i = 0; i < kStatusPanelCount; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setMinimumWidth(40);
        bar->addWidget(panel);
        statusPanels_.append(panel);
    }
}

QString TEditForm::statusPanelText(int panel) const
{
    return panel >= 0 && panel < statusPanels_.size() ? statusPanels_[panel]->text() : QString();
}

void TEditForm::setStatusPanelText(int panel, const QString& text)
{
    if (panel >= 0 && panel < statusPanels_.size())
        statusPanels_[panel]->setText(text);
}

void TEditForm::SetModifiedStatus(bool modified)
{
    setStatusPanelText(kModifiedPanel, modified ? QStringLiteral("Modified") : QString());
}

void TEditForm::UpdateLockKeyPanels()
{
}

void TEditForm::UpdateStatusBar()
{
    setStatusPanelText(0, QStringLiteral("Line: %1  Col: %2")
                              .arg(Editor->caretLine() + 1)
                              .arg(Editor->caretColumn() + 1));
}

void TEditForm::ApplyZoom()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool wide = screen && ZoomTable::isWideScreen(screen->geometry().width(), screen->geometry().height());
    int step = ZoomStep == 0 ? 1 : ZoomStep;
    ZoomTable::clampStep(step, wide);
    const ZoomTable::Step& zoom = ZoomTable::step(wide, step);
    Editor->setZoom(zoom.numerator, zoom.denominator);
}
