#pragma once
// The button row of a print preview view: first, previous, next and last page, zoom
// in, zoom out, actual size, fit width, fit height and fit whole page.

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace platform {

class PrintPreviewView;

class PageNavigator : public QWidget {
    Q_OBJECT
public:
    explicit PageNavigator(QWidget* parent = nullptr);

    void setView(PrintPreviewView* view);

    enum Button { First, Previous, Next, Last, ZoomIn, ZoomOut, ActualSize, FitWidth, FitHeight, FitPage, ButtonCount };
    QToolButton* button(Button which) const { return buttons_[which]; }

private:
    QPointer<PrintPreviewView> view_;
    QToolButton* buttons_[ButtonCount] = {};
};

} // namespace platform
