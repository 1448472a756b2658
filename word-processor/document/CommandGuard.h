#pragma once
// The commands of one document window process pending events between their steps.
// The guard does that for them and says whether the window is still there
// afterwards, and it keeps commands from re-entering: a command that arrives while
// the window is processing events, or while the same command runs, is refused, or
// queued to run once when nothing of the window is under way. A different command
// called directly by another (Save As running Save) is not a re-entry.
//
// The guard lives in the window it guards. After anything that may process events
// the caller asks processEvents() or alive() and, on false, returns at once without
// touching the window.

#include <QList>
#include <QPointer>
#include <functional>

class CommandGuard {
public:
    enum class Reentry { Refuse, Queue };

    explicit CommandGuard(QObject& owner) : owner_(&owner) {}
    CommandGuard(const CommandGuard&) = delete;
    CommandGuard& operator=(const CommandGuard&) = delete;

    // Processes pending events. False when the window was closed or destroyed
    // meanwhile.
    [[nodiscard]] bool processEvents();
    // The window closes: every later check answers false.
    void markClosed() { closed_ = true; }
    bool closed() const { return closed_; }

    // Runs `command` (`name` a string literal naming it) unless it re-enters a command
    // of this window. Returns false when the command was refused or queued, or the
    // window is gone after it.
    bool run(const char* name, Reentry reentry, const std::function<void()>& command);
    // The window is processing events; a command runs.
    bool pumping() const { return pumping_ > 0; }
    bool busy() const { return depth_ > 0; }

    // Tests close windows at chosen pump points: called at the start of every
    // processEvents() of every guard.
    static void setPumpObserver(std::function<void(QObject& owner)> observer);

private:
    bool runQueued(const QPointer<QObject>& alive);

    QObject* owner_;
    bool closed_ = false;
    int depth_ = 0;
    int pumping_ = 0;
    QList<const char*> running_;
    struct Queued {
        const char* name;
        std::function<void()> command;
    };
    QList<Queued> queued_;
};
