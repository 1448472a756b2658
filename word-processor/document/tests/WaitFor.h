#pragma once
// Waiting on a condition in window tests; the deadline only guards against a hang.
#include "MDIEdit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

template <class Condition>
bool waitFor(Condition condition)
{
    QDeadlineTimer deadline(60'000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

// The print thumbnails' rebuild is laid out on a worker thread: until its pages are in.
inline bool waitForSidePreview(TEditForm& window)
{
    return waitFor([&] { return !window.sidePreviewPending(); });
}
