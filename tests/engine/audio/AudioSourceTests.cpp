/*
 * Plays clips through AudioSource components on scene objects and checks the result on a silent
 * backend. The fixture installs the backend before each test and shuts audio down after it. A
 * source is driven through the scene world, while the backend's counts and volumes show what
 * really reached the audio side. Time moves only when Frames is called, so no test waits on a
 * clock.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestFiles.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/SceneWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::AudioSource;
using Engine::SceneObject;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<Engine::SilentAudioBackend>();
        // The raw pointer must be taken before the move, which leaves owned null. Audio owns the
        // backend from then on; the tests only look at it.
        backend = owned.get();
        Engine::Audio::UseBackend(std::move(owned));
    }
    // Runs before the fixture's members are destroyed, so the world and its sources still exist
    // during shutdown.
    void TearDown() override { Engine::Audio::Shutdown(); }

    // Frames advance the sound by their frame time, as the frame loop does.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame();
            Engine::Audio::Update(1.0f / 30.0f);
        }
    }

    AudioSource& Source(std::shared_ptr<Engine::AudioClip> clip, bool loop = false) {
        AudioSource& s = SceneObject::Create("speaker").AddComponent<AudioSource>();
        s.SetClip(std::move(clip));
        s.SetLoop(loop);
        return s;
    }

    // One second of sound.
    std::shared_ptr<Engine::AudioClip> clip =
        std::make_shared<Engine::AudioClip>("door_open", QueloTest::MakeWave(1000, 1, 1000));
    Engine::SilentAudioBackend* backend = nullptr;
    QueloTest::SceneWorld world;
};

TEST_F(AudioSourceTest, OneShotPlaysForItsLength_LoopUntilStopped) {
    AudioSource& shot = Source(clip);
    AudioSource& music = Source(clip, true);
    EXPECT_FALSE(shot.IsPlaying());
    shot.Play();
    music.Play();
    EXPECT_TRUE(shot.IsPlaying());
    // 29 frames are 29/30 of a second, just short of the clip. Two more make 31/30, past the end
    // by a whole frame, so rounding in the summed frame times cannot decide the result.
    Frames(29);
    EXPECT_TRUE(shot.IsPlaying());
    Frames(2);
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // Play again starts over: another full second.
    shot.Play();
    Frames(20);
    shot.Play();
    // 40 frames since the first Play are 1.33 seconds, longer than the clip. The shot still plays
    // only because the second Play restarted it 0.67 seconds ago, and the count of 1 shows that
    // the restart left no second voice behind.
    Frames(20);
    EXPECT_TRUE(shot.IsPlaying());
    EXPECT_EQ(backend->PlayingCount(), 1);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesThePlayingSound) {
    AudioSource& s = Source(clip, true);
    s.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(s.Volume(), 1.0f);
    s.Play();
    s.SetVolume(0.25f);
    s.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(s.Volume(), 0.0f);
    // Volume 0 keeps the voice playing: the list holds one entry of 0, not none, so the sound can
    // be turned up again.
    EXPECT_EQ(backend->PlayingVolumes(), std::vector<float>{0.0f});
    s.SetVolume(0.25f);
    EXPECT_EQ(backend->PlayingVolumes(), std::vector<float>{0.25f});
    s.Stop();
    // With no voice to change, the value is kept in the source and applied by the next Play.
    s.SetVolume(0.5f);
    EXPECT_TRUE(backend->PlayingVolumes().empty());
    s.Play();
    EXPECT_EQ(backend->PlayingVolumes(), std::vector<float>{0.5f});
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound_ManyPlayAtOnce) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        sources.push_back(&Source(clip, true));
        sources.back()->Play();
    }
    EXPECT_EQ(backend->PlayingCount(), 40);
    sources[0]->SetEnabled(false);
    EXPECT_FALSE(sources[0]->IsPlaying());
    sources[1]->GetSceneObject().SetActive(false);
    world.scenes.Destroy(sources[2]->GetSceneObject());
    world.scenes.Destroy(*sources[3]);
    Frames(1);
    // Four sources were silenced in four ways: component disabled, object deactivated, object
    // destroyed, component destroyed. That leaves 40 - 4 = 36.
    EXPECT_EQ(backend->PlayingCount(), 36);
    // A disabled source refuses to play and says so.
    sources[0]->Play();
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_TRUE(world.log.Contains("Can not play a disabled audio source"));
    // No clip: nothing plays.
    AudioSource& empty = Source(nullptr);
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());
}

}  // namespace
