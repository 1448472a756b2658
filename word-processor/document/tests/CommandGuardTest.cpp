#include "CommandGuard.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(CommandGuard, ACommandArrivingWhileTheWindowProcessesEventsIsRefusedOrQueued)
{
    QObject owner;
    CommandGuard guard(owner);
    QStringList ran;
    guard.run("outer", CommandGuard::Reentry::Refuse, [&] {
        ran << QStringLiteral("outer");
        QTimer::singleShot(0, &owner, [&] {
            EXPECT_FALSE(guard.run("save", CommandGuard::Reentry::Refuse, [&] { ran << QStringLiteral("save"); }));
            guard.run("rebuild", CommandGuard::Reentry::Queue, [&] { ran << QStringLiteral("rebuild"); });
            guard.run("rebuild", CommandGuard::Reentry::Queue, [&] { ran << QStringLiteral("rebuild"); });
        });
        EXPECT_TRUE(guard.processEvents());
        ran << QStringLiteral("outer end");
    });
    // The queued command runs once, after the outer one.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("outer"), QStringLiteral("outer end"), QStringLiteral("rebuild")}));
}

TEST(CommandGuard, DirectCallsOfOtherCommandsRunButTheSameCommandDoesNotNest)
{
    QObject owner;
    CommandGuard guard(owner);
    int saves = 0;
    int rebuilds = 0;
    guard.run("saveAs", CommandGuard::Reentry::Refuse, [&] {
        EXPECT_TRUE(guard.run("save", CommandGuard::Reentry::Refuse, [&] { ++saves; }));
    });
    guard.run("rebuild", CommandGuard::Reentry::Queue, [&] {
        if (++rebuilds == 1)
            guard.run("rebuild", CommandGuard::Reentry::Queue, [&] { ++rebuilds; });
    });
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(rebuilds, 2);
}

TEST(CommandGuard, ClosedOrDestroyedWindowStopsItsCommand)
{
    auto owner = std::make_unique<QObject>();
    auto guard = std::make_unique<CommandGuard>(*owner);
    CommandGuard* raw = guard.get();
    QTimer::singleShot(0, owner.get(), [raw] { raw->markClosed(); });
    EXPECT_FALSE(raw->processEvents());
    EXPECT_FALSE(raw->run("any", CommandGuard::Reentry::Refuse, [] { ADD_FAILURE() << "ran on a closed window"; }));

    // Destroyed while processing events: the answer is false and nothing of it is touched.
    QObject context;
    auto second = std::make_unique<QObject>();
    auto* secondGuard = new CommandGuard(*second);
    QTimer::singleShot(0, &context, [&] {
        delete secondGuard;
        second.reset();
    });
    EXPECT_FALSE(secondGuard->processEvents());
}

} // namespace
