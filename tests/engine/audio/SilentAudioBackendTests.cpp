/*
 * Drives the silent backend directly, without scene objects or sources. Each test owns its backend
 * and moves time with Update, so a sound ends after an exact amount of simulated time. Voices are
 * told apart by handle, and 0 stands for no voice.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTestFiles.h"
#include "engine/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

namespace {

// At 1000 Hz a frame is a millisecond, so Clip(1000) lasts one second and Clip(100) a tenth.
Engine::AudioClip Clip(int frames) {
    return Engine::AudioClip("clip", QueloTest::MakeWave(1000, 1, frames));
}

TEST(SilentAudioBackend, OneShotEndsAfterItsLength_LoopPlaysUntilStopped) {
    Engine::SilentAudioBackend backend;
    const auto oneSecond = Clip(1000);
    const auto shot = backend.Play(oneSecond, false, 1.0f);
    const auto loop = backend.Play(oneSecond, true, 0.5f);
    ASSERT_NE(shot, 0u);
    ASSERT_NE(loop, shot);
    EXPECT_EQ(backend.PlayingCount(), 2);
    for (int frame = 0; frame < 29; ++frame) {
        backend.Update(1.0f / 30.0f);
    }
    EXPECT_TRUE(backend.IsPlaying(shot));
    // The extra millisecond carries the sum safely past one second, whatever rounding 30 additions
    // of 1/30 bring.
    backend.Update(1.0f / 30.0f + 0.001f);
    EXPECT_FALSE(backend.IsPlaying(shot));
    // Ten times the clip's length: a loop has no end of its own.
    backend.Update(10.0f);
    EXPECT_TRUE(backend.IsPlaying(loop));
    EXPECT_FLOAT_EQ(backend.VolumeOf(loop), 0.5f);
    backend.SetVolume(loop, 0.0f);
    EXPECT_FLOAT_EQ(backend.VolumeOf(loop), 0.0f);
    backend.Stop(loop);
    EXPECT_FALSE(backend.IsPlaying(loop));
    EXPECT_EQ(backend.PlayingCount(), 0);
}

TEST(SilentAudioBackend, ManyAtOnce_HandlesAreNeverReused) {
    Engine::SilentAudioBackend backend;
    const auto clip = Clip(100);
    std::vector<Engine::AudioVoice> voices;
    for (int i = 0; i < 200; ++i) {
        voices.push_back(backend.Play(clip, false, 1.0f));
    }
    EXPECT_EQ(backend.PlayingCount(), 200);
    backend.Update(1.0f);
    EXPECT_EQ(backend.PlayingCount(), 0);
    const auto later = backend.Play(clip, false, 1.0f);
    // All 200 voices have ended by now. If a new sound took one of their handles, a holder of the
    // old one could see or stop a sound that is not its own.
    for (auto v : voices) {
        EXPECT_NE(v, later);
        EXPECT_FALSE(backend.IsPlaying(v));
    }
    // An empty clip cannot play; stopping nothing is harmless.
    EXPECT_EQ(backend.Play(Clip(0), false, 1.0f), 0u);
    backend.Stop(0);
    EXPECT_FALSE(backend.IsPlaying(0));
}

}  // namespace
