/*
 * Sends lines through the process-wide Log and checks which of them reach the subscribed handlers,
 * with what kind and text, and how often, also when several threads log at once. Tests that log
 * create a LogCapture first: it collects the lines and keeps them off stderr while it lives. Two
 * helpers that turn an exception into text are checked on types with nested scopes and template
 * arguments.
 */
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Outer {
// Gives the exception two scopes to cut: Outer::Inner::PrototypeException must become
// PrototypeException.
struct Inner {
    class PrototypeException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
};
// The argument brings a :: of its own. Cutting Outer::Wrapped<Outer::Inner> at the last :: would
// leave "Inner>".
template <typename T>
class Wrapped : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
}  // namespace Outer

namespace {

using Engine::Log;
using Engine::LogCapture;
using Engine::LogType;

TEST(Log, KindsHaveTheirFixedNumbers) {
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogType::Assert), 1);
    EXPECT_EQ(static_cast<int>(LogType::Warning), 2);
    EXPECT_EQ(static_cast<int>(LogType::Log), 3);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
}

TEST(Log, EachLevelReachesHandlersWithItsKind) {
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Exception(std::runtime_error("four"));
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "one");
    EXPECT_EQ(lines[0].kind, LogType::Log);
    EXPECT_EQ(lines[1].kind, LogType::Warning);
    EXPECT_EQ(lines[2].kind, LogType::Error);
    EXPECT_EQ(lines[3].kind, LogType::Exception);
    EXPECT_EQ(lines[3].text, "runtime_error: four");
}

TEST(Log, ExceptionTypeNameIsUnqualifiedAndDemangled) {
    EXPECT_EQ(Engine::ExceptionTypeName(Outer::Inner::PrototypeException("x")),
              "PrototypeException");
    EXPECT_EQ(Engine::ExceptionTypeName(std::out_of_range("x")), "out_of_range");
    // Template arguments keep their own qualification; only the outer scope is cut.
    EXPECT_EQ(Engine::ExceptionTypeName(Outer::Wrapped<Outer::Inner>("x")),
              "Wrapped<Outer::Inner>");
    EXPECT_EQ(Engine::DescribeException(Outer::Inner::PrototypeException("Unable to find")),
              "PrototypeException: Unable to find");
}

TEST(Log, UnsubscribedHandlerIsNotCalledAndMayUnsubscribeItselfWhileRunning) {
    LogCapture capture;
    int calls = 0;
    // Declared before the call because the handler captures it by reference and uses it to end its
    // own subscription.
    Engine::LogSubscription self;
    self = Log::Subscribe([&](std::string_view, std::string_view, LogType) {
        ++calls;
        self.Unsubscribe();
    });
    Log::Info("a");
    Log::Info("b");
    EXPECT_EQ(calls, 1);
    // The capture still gets both lines, so a handler that leaves during delivery does not disturb
    // the others.
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(Log, HandlerThatLogsDoesNotRecurse) {
    LogCapture capture;
    int calls = 0;
    auto sub = Log::Subscribe([&](std::string_view, std::string_view, LogType) {
        ++calls;
        Log::Info("from inside the handler");
    });
    Log::Info("outer");
    EXPECT_EQ(calls, 1);
    // The line logged from inside reaches no handler at all, not even the capture, which holds
    // "outer" alone.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(Log, LinesFromManyThreadsAllArriveWhole) {
    LogCapture capture;
    // Atomic, so the count is right whichever threads run the handler.
    std::atomic<int> seen{0};
    auto sub = Log::Subscribe([&](std::string_view text, std::string_view, LogType) {
        // A whole line has 10 characters: 7 for "thread-", one digit for t, a dash and one digit
        // for i % 10.
        if (text.size() == 10 && text.starts_with("thread-")) {
            seen.fetch_add(1);
        }
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                Log::Warning("thread-" + std::to_string(t) + "-" + std::to_string(i % 10));
            }
        });
    }
    // Subscribing and unsubscribing while lines flow must be safe too.
    for (int i = 0; i < 50; ++i) {
        // Lives for one round of the loop, so handlers come and go while the eight threads log.
        auto extra = Log::Subscribe([](std::string_view, std::string_view, LogType) {});
    }
    for (auto& th : threads) {
        // The counts below are final only once all threads have ended.
        th.join();
    }
    EXPECT_EQ(seen.load(), 8 * 200);
    EXPECT_EQ(capture.Count(LogType::Warning), 8u * 200u);
}

TEST(Log, CaptureSilencesStderrAndRestoresIt) {
    ASSERT_TRUE(Log::StderrEnabled());
    {
        // The inner block ends the life of the capture, so the last check sees the state after its
        // destructor.
        LogCapture capture;
        EXPECT_FALSE(Log::StderrEnabled());
    }
    EXPECT_TRUE(Log::StderrEnabled());
}

}  // namespace
