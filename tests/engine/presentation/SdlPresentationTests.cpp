/*
 * Runs the frame loop without a window and checks that simulated touches reach a component and
 * that sound advances with the frames. The fixture gives each test a silent audio backend and a
 * clean input state, since both are shared by the whole process. The remaining tests cover the
 * window size and what headless mode refuses.
 */
#include "engine/app/FrameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestFiles.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/SceneWorld.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/io/Application.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/presentation/SdlWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::Input;
using Engine::SdlPresentation;
using Engine::TouchPhase;
using Engine::Vector2;

// Notes what the game saw of the first touch in each frame.
class TouchWatcher : public Engine::Component {
public:
    std::vector<TouchPhase> phases;

protected:
    void OnUpdate() override {
        // The count is checked first because touch 0 exists only while a finger is down; frames
        // without a touch leave no entry.
        if (Input::TouchCount() > 0) {
            phases.push_back(Input::GetTouch(0).phase);
        }
    }
};

class HeadlessLoop : public ::testing::Test {
protected:
    void SetUp() override {
        Input::State().Reset();
        auto backend = std::make_unique<Engine::SilentAudioBackend>();
        Engine::Audio::UseBackend(std::move(backend));
    }
    void TearDown() override {
        Input::State().Reset();
        Engine::Audio::Shutdown();
    }
    QueloTest::SceneWorld world;
};

TEST_F(HeadlessLoop, SimulatedTapsReachTheGame_SoundKeepsFrameTime) {
    SdlPresentation presentation(SdlPresentation::Mode::Headless);
    Engine::FrameLoop::Options options;
    // Makes Run return after 40 frames.
    options.maxFrames = 40;
    Engine::FrameLoop loop(world.scenes, presentation, options);
    auto& watcher = Engine::SceneObject::Create("watcher").AddComponent<TouchWatcher>();
    auto& speaker = Engine::SceneObject::Create("speaker").AddComponent<Engine::AudioSource>();
    speaker.SetClip(
        std::make_shared<Engine::AudioClip>("one_second", QueloTest::MakeWave(1000, 1, 1000)));
    speaker.Play();
    Engine::InputSimulator hand(Input::State());
    // The script is queued before the loop starts and played frame by frame: two idle frames, then
    // a tap held for two frames. Release is a phase of its own, hence three entries.
    hand.Wait(2);
    hand.Tap(Vector2(100, 200), 2);
    loop.Run();
    EXPECT_EQ(watcher.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary,
                                                       TouchPhase::Ended}));
    // 40 frames of 1/30 s: the one-second sound has ended.
    EXPECT_FALSE(speaker.IsPlaying());
}

TEST(SdlWindow, SizeFollowsTheScreenHeight) {
    // The height is the screen's less 100, and the width three quarters of that: 980 * 3 / 4 =
    // 735, and 668 gives 501.
    EXPECT_EQ(Engine::SdlWindow::SizeForScreenHeight(1080), std::make_pair(735, 980));
    EXPECT_EQ(Engine::SdlWindow::SizeForScreenHeight(768), std::make_pair(501, 668));
}

TEST(SdlPresentation, Headless_HasNoPicture) {
    SdlPresentation presentation(SdlPresentation::Mode::Headless);
    EXPECT_TRUE(presentation.IsHeadless());
    // Nothing is drawn in this mode, so asking for a picture throws.
    EXPECT_THROW(presentation.SaveScreenshot("never.png"), std::exception);
}

}  // namespace
