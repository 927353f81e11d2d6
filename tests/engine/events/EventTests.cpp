/*
 * Checks an event's list of handlers, above all when the list changes while a raise is running.
 * Add returns a Connection that owns the subscription: the handler stays until the connection is
 * destroyed, disconnected, assigned over or passed to Remove. Most tests record calls in a local
 * vector and compare the exact order after Raise. Handlers may add, remove, throw, raise again or
 * destroy the event itself, and each case fixes which of the remaining handlers still run.
 */
#include "engine/events/Event.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// The name of a call and its argument, as "a0". Built by appending: GCC 12's flow analysis
/// warns, wrongly, about a literal added in front of a string in optimised builds.
std::string Call(const char* name, int argument) {
    std::string text(name);
    text += std::to_string(argument);
    return text;
}

using Engine::Connection;
using Engine::Event;

TEST(Event, HandlersRunInTheOrderAddedWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    // The returned connection has to be kept in a variable; dropping it would remove the handler
    // at once.
    auto a = event.Add(
        [&](int n, const std::string& s) { calls.push_back("a" + s + std::to_string(n)); });
    auto b = event.Add(
        [&](int n, const std::string& s) { calls.push_back("b" + s + std::to_string(n)); });
    event.Raise(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"ax7", "bx7"}));
}

TEST(Event, ConnectionRemovesOnDestructionDisconnectAndRemove) {
    Event<> event;
    int count = 0;
    {
        auto scoped = event.Add([&] { ++count; });
        event.Raise();
    }
    // The connection's scope has ended, so this raise reaches no handler and the count stays at 1.
    event.Raise();
    EXPECT_EQ(count, 1);

    auto c = event.Add([&] { ++count; });
    event.Remove(c);
    EXPECT_FALSE(c.Connected());
    event.Raise();
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(event.Empty());
}

TEST(Event, MovedConnectionKeepsTheSubscription) {
    Event<> event;
    int count = 0;
    Connection outer;
    {
        Connection inner = event.Add([&] { ++count; });
        // The handler now belongs to the outer connection, so the end of this scope must not
        // remove it.
        outer = std::move(inner);
    }
    event.Raise();
    EXPECT_EQ(count, 1);
    Connection other = event.Add([&] { count += 10; });
    outer = std::move(other);  // assigning drops the first handler
    event.Raise();
    // The count was 1 and only the second handler adds its 10. If the first one were still there,
    // the count would be 12.
    EXPECT_EQ(count, 11);
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, ConnectionOutlivingItsEventIsHarmless) {
    Connection c;
    {
        Event<> event;
        c = event.Add([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    // Disconnecting after the event is gone must do nothing, so a connection and its event can be
    // destroyed in either order.
    c.Disconnect();
}

TEST(Event, HandlerAddedDuringRaiseRunsFromTheNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    std::vector<Connection> added;
    // Adds one more handler at each raise. The connections go into a vector outside, since a local
    // one would remove the new handler on return.
    auto a = event.Add([&] {
        calls.push_back("a");
        added.push_back(event.Add([&] { calls.push_back("late"); }));
    });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    event.Raise();
    // The second raise runs the "late" handler added by the first. The one it adds itself has to
    // wait, so "late" appears once and not twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST(Event, HandlerRemovedDuringRaiseIsNotCalledAgain) {
    // Table: which handler the first one removes, and who then runs.
    struct Case {
        const char* name;
        int removes;  // index of the handler removed by handler 0
        std::vector<int> expected;
    };
    // In the first row the handler removes itself while running: its call is already recorded, and
    // the other two still follow.
    const std::vector<Case> cases = {
        {"itself", 0, {0, 1, 2}},
        {"the next one", 1, {0, 2}},
        {"the last one", 2, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        std::vector<int> calls;
        // Sized in advance so that handler 0 can refer to connections that are filled in after it
        // was added.
        std::vector<Connection> conns(3);
        conns[0] = event.Add([&] {
            calls.push_back(0);
            conns[c.removes].Disconnect();
        });
        conns[1] = event.Add([&] { calls.push_back(1); });
        conns[2] = event.Add([&] { calls.push_back(2); });
        event.Raise();
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(event.Count(), 2u);
    }
}

TEST(Event, SubscriberDestroyedByAnEarlierHandlerIsNotCalled) {
    struct Subscriber {
        explicit Subscriber(Event<int>& e, std::vector<int>& log)
            : log(log), conn(e.Add([this](int v) { this->log.push_back(v); })) {}
        std::vector<int>& log;
        // Ties the handler to the object's life. The handler uses this, so it must be gone once
        // the subscriber is destroyed.
        Connection conn;
    };
    Event<int> event;
    std::vector<int> log;
    auto victim = std::make_unique<Subscriber>(event, log);
    auto killer = event.Add([&](int) { victim.reset(); });
    event.Raise(1);                                     // victim runs first: it was added first
    victim = std::make_unique<Subscriber>(event, log);  // now after the killer
    // The killer now runs first and destroys the subscriber. Its handler must be skipped in this
    // same raise, or it would write through a dead object; so 2 is never logged.
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_EQ(victim, nullptr);
}

TEST(Event, ThrowingHandlerIsLoggedAndTheNextStillRuns) {
    Engine::LogCapture capture;
    Event<> event;
    std::vector<std::string> calls;
    auto a = event.Add([&] {
        calls.push_back("a");
        throw std::invalid_argument("bad room");
    });
    auto b = event.Add([&] {
        calls.push_back("b");
        throw 42;  // not a std::exception
    });
    auto c = event.Add([&] { calls.push_back("c"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    // Both exceptions are logged, but the text is checked only for the first, which shows the type
    // without its namespace and then the message.
    const auto texts = capture.Texts(Engine::LogType::Exception);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "invalid_argument: bad room");
}

TEST(Event, ReentrantRaiseSeesTheListAsItStandsAndRemovalsWait) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference, and filled in after it to
    // keep the order a, b, c.
    Connection b;
    auto a = event.Add([&](int depth) {
        calls.push_back(Call("a", depth));
        if (depth == 0) {
            b.Disconnect();
            event.Raise(1);
        }
    });
    b = event.Add([&](int depth) { calls.push_back(Call("b", depth)); });
    auto c = event.Add([&](int depth) { calls.push_back(Call("c", depth)); });
    // The first handler records a0, removes b and raises again with 1. That inner raise gives a1
    // and c1, then the outer one goes on with c0. The depth check keeps the inner call from
    // raising once more.
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "c1", "c0"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, EventDestroyedByItsOwnHandlerStopsTheRaise) {
    auto event = std::make_unique<Event<>>();
    int after = 0;
    // Destroys the event, and with it the list that holds this very handler, while Raise is still
    // on the stack. Raise has to notice this and stop before the next handler.
    auto a = event->Add([&] { event.reset(); });
    auto b = event->Add([&] { ++after; });
    event->Raise();
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(a.Connected());
}

TEST(Event, ManyRemovalsKeepOrderOfTheRest) {
    Event<> event;
    std::vector<int> calls;
    std::vector<Connection> conns;
    for (int i = 0; i < 100; ++i) {
        // The index is captured by value, so each handler keeps its own number after the loop
        // moves on.
        conns.push_back(event.Add([&calls, i] { calls.push_back(i); }));
    }
    // Removes 0, 3, 6 and so on up to 99, which is 34 handlers; the other 66 must keep their
    // order.
    for (int i = 0; i < 100; i += 3) {
        conns[i].Disconnect();
    }
    event.Raise();
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i) {
        if (i % 3 != 0) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(event.Count(), expected.size());
}

TEST(Event, RemovedHandlerReleasesItsCaptures) {
    Event<> event;
    auto token = std::make_shared<int>(1);
    auto c = event.Add([token] {});
    EXPECT_EQ(token.use_count(), 2);
    c.Disconnect();
    // No raise is running, so the handler and its copy of the pointer are released at once and not
    // at some later clean-up.
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
