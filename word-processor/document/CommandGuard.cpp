#include "CommandGuard.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

std::function<void(QObject&)>& pumpObserver()
{
    static std::function<void(QObject&)> observer;
    return observer;
}

} // namespace

void CommandGuard::setPumpObserver(std::function<void(QObject& owner)> observer)
{
    pumpObserver() = std::move(observer);
}

bool CommandGuard::processEvents()
{
    if (closed_)
        return false;
    const QPointer<QObject> alive(owner_);
    ++pumping_;
    if (pumpObserver())
        pumpObserver()(*owner_);
    if (alive)
        QCoreApplication::processEvents();
    // The guard went with its window: touch nothing of it.
    if (!alive)
        return false;
    --pumping_;
    return runQueued(alive);
}

bool CommandGuard::runQueued(const QPointer<QObject>& alive)
{
    // Queued commands run once nothing of the window is under way, each once.
    while (depth_ == 0 && pumping_ == 0 && !closed_ && !queued_.isEmpty()) {
        const Queued next = queued_.takeFirst();
        ++depth_;
        running_.append(next.name);
        next.command();
        if (!alive)
            return false;
        running_.removeLast();
        --depth_;
    }
    return !closed_;
}

bool CommandGuard::run(const char* name, Reentry reentry, const std::function<void()>& command)
{
    if (closed_)
        return false;
    const bool running = std::any_of(running_.cbegin(), running_.cend(),
                                     [name](const char* r) { return qstrcmp(r, name) == 0; });
    if (pumping_ > 0 || running) {
        if (reentry == Reentry::Queue) {
            const bool already = std::any_of(queued_.cbegin(), queued_.cend(),
                                             [name](const Queued& q) { return qstrcmp(q.name, name) == 0; });
            if (!already)
                queued_.append({name, command});
        }
        return false;
    }
    const QPointer<QObject> alive(owner_);
    ++depth_;
    running_.append(name);
    command();
    if (!alive)
        return false;
    running_.removeLast();
    --depth_;
    return runQueued(alive);
}
