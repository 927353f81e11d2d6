#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "foundation/extensions/DeferredCallExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Orvane::Extensions::DeferredCallExtensions;

class Runner : public Engine::Component {};

// Starts deferred calls from inside a frame, the way game code does.
class Starter : public Engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    bool destroySelf = false;
    int frame = 0;

protected:
    void OnUpdate() override {
        if (frame++ != 0) {
            return;
        }
        DeferredCallExtensions::CallAfterOneFrame(*this, [this] { journal->push_back("first"); });
        DeferredCallExtensions::CallAfterOneFrame(
            *this, [](std::vector<std::string>* j, std::string text) { j->push_back(text); },
            journal, std::string("second"));
        DeferredCallExtensions::CallAfterOneFrame<int>(
            *this,
            std::function<void(int)>([this](int n) { journal->push_back(std::to_string(n)); }), 3);
        journal->push_back("update");
        if (destroySelf) {
            Engine::SceneManager::Current().Destroy(*this);
        }
    }
    void OnLateUpdate() override { journal->push_back("late"); }
};

TEST(DeferredCalls, RunAtTheEndOfTheFrameInStartOrder) {
    QueloTest::SceneWorld world;
    std::vector<std::string> journal;
    Starter& starter = Engine::SceneObject::Create("Starter").AddComponent<Starter>();
    starter.journal = &journal;
    world.Frame();
    world.Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"update", "late", "first", "second", "3", "late"}));
}

TEST(DeferredCalls, DestroyedComponentNeverRunsTheAction) {
    QueloTest::SceneWorld world;
    std::vector<std::string> journal;
    Starter& starter = Engine::SceneObject::Create("Starter").AddComponent<Starter>();
    starter.journal = &journal;
    starter.destroySelf = true;
    world.Frame();
    world.Frame();
    world.Frame();
    for (const auto& line : journal) {
        EXPECT_NE(line, "first");
        EXPECT_NE(line, "second");
    }
    EXPECT_NE(std::find(journal.begin(), journal.end(), "update"), journal.end());
}

TEST(DeferredCalls, InstructionFormWaitsForTheGivenWait) {
    QueloTest::SceneWorld world;
    Runner& runner = Engine::SceneObject::Create("Runner").AddComponent<Runner>();
    world.Frame();
    int calls = 0;
    DeferredCallExtensions::CallAfterOneFrame(
        runner, Engine::WaitForSeconds{0.1f}, [&calls](int by) { calls += by; }, 2);
    world.Frame();  // 1/30 s
    world.Frame();
    EXPECT_EQ(calls, 0);
    world.Frame();
    world.Frame();
    EXPECT_EQ(calls, 2);
    // The builder hands the routine over unstarted.
    EXPECT_TRUE(DeferredCallExtensions::CallAfterOneFrameRoutine([] {}).Valid());
}

}  // namespace
