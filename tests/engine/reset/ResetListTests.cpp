#include "engine/reset/ResetList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::ResetList;
using Engine::Single;

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

/// A single instance that counts how many were made and notes when one goes.
struct Counted {
    Counted() { ++made; }
    ~Counted() { Trace().push_back("counted gone"); }
    int value = 0;
    static inline int made = 0;
};

/// Made through a private constructor, as the game's single instances are.
class Private {
public:
    static Private& Instance() {
        static Single<Private> instance;
        return instance.Get();
    }
    int value = 0;

private:
    friend class Single<Private>;
    Private() = default;
};

TEST(ResetList, ResetsRunLatestJoinedFirstAndEveryOneRunsOnEveryReset) {
    Trace().clear();
    const std::size_t before = ResetList::Size();
    ResetList::Join([] { Trace().push_back("first"); });
    ResetList::Join([] { Trace().push_back("second"); });
    EXPECT_EQ(ResetList::Size(), before + 2);
    ResetList::ResetAll();
    ResetList::ResetAll();
    // Other cases' resets stay joined too; only these two are looked at.
    std::vector<std::string> ours;
    std::copy_if(Trace().begin(), Trace().end(), std::back_inserter(ours),
                 [](const std::string& s) { return s == "first" || s == "second"; });
    EXPECT_EQ(ours, (std::vector<std::string>{"second", "first", "second", "first"}));
}

TEST(ResetList, ASingleIsMadeOnFirstUseGoesWithTheResetAndIsMadeAfreshAfterIt) {
    static Single<Counted> single;
    EXPECT_EQ(single.Find(), nullptr);
    const int made = Counted::made;
    single.Get().value = 5;
    EXPECT_EQ(&single.Get(), single.Find()) << "one instance until the reset";
    EXPECT_EQ(Counted::made, made + 1);

    Trace().clear();
    ResetList::ResetAll();
    EXPECT_EQ(single.Find(), nullptr);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "counted gone"), 1);
    EXPECT_EQ(single.Get().value, 0) << "the next use starts from scratch";
    EXPECT_EQ(Counted::made, made + 2);

    Private::Instance().value = 3;
    ResetList::ResetAll();
    EXPECT_EQ(Private::Instance().value, 0);
}

TEST(ResetList, AFailingResetDoesNotStopTheOthersAndItsFailureComesAfterThem) {
    Trace().clear();
    // Joined resets stay for the rest of the program: these throw during this case only.
    static bool armed = true;
    ResetList::Join([] { Trace().push_back("before"); });
    ResetList::Join([] {
        if (armed) {
            throw std::runtime_error("first failure");
        }
    });
    ResetList::Join([] {
        if (armed) {
            throw std::runtime_error("second failure");
        }
    });
    try {
        ResetList::ResetAll();
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const std::runtime_error& e) {
        // The latest joined runs first, so its failure is the one thrown.
        EXPECT_EQ(std::string(e.what()), "second failure");
    }
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "before"), 1);
    armed = false;
}

TEST(ResetList, StateMadeDuringAResetJoinsAndStaysAsItWasMade) {
    struct Plain {
        int value = 0;
    };
    static Single<Plain> made;
    static Single<Plain> madeDuringReset;
    made.Get().value = 1;
    ResetList::Join([] { madeDuringReset.Get().value = 7; });
    ResetList::ResetAll();
    ASSERT_NE(madeDuringReset.Find(), nullptr) << "made by the reset, after the list was walked";
    EXPECT_EQ(madeDuringReset.Find()->value, 7);
    EXPECT_EQ(made.Find(), nullptr);
}

}  // namespace
