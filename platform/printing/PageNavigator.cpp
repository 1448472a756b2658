#include "PageNavigator.h"

#include "PrintPreviewView.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace platform {

PageNavigator::PageNavigator(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const struct {
        const char* text;
        const char* hint;
        void (PrintPreviewView::*action)();
    } buttons[ButtonCount] = {
        {"|<", "First Page", &PrintPreviewView::firstPage},
        {"<", "Previous Page", &PrintPreviewView::priorPage},
        {">", "Next Page", &PrintPreviewView::nextPage},
        {">|", "Last Page", &PrintPreviewView::lastPage},
        {"+", "Zoom In", &PrintPreviewView::zoomIn},
        {"-", "Zoom Out", &PrintPreviewView::zoomOut},
        {"1:1", "Actual Size", &PrintPreviewView::actualSize},
        {"<->", "Fit Width", &PrintPreviewView::fitWidth},
        {"^v", "Fit Height", &PrintPreviewView::fitHeight},
        {"[ ]", "Fit Whole Page", &PrintPreviewView::fitPage},
    };
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromLatin1(buttons[i].text));
        b->setToolTip(QString::fromLatin1(buttons[i].hint));
        b->setAutoRaise(true);
        b->setMinimumSize(30, 26);
        connect(b, &QToolButton::clicked, this, [this, action = buttons[i].action] {
            if (view_)
                (view_->*action)();
        });
        row->addWidget(b);
        buttons_[i] = b;
    }
}

void PageNavigator::setView(PrintPreviewView* view)
{
    view_ = view;
}

} // namespace platform
