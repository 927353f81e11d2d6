/*
 * Plays sounds through the SoundManager of a loaded game and checks which audio sources exist, how
 * loud they are and when they go away. The fixture swaps in a silent backend, loads the game,
 * waits until effects are audible and clears all sounds, so that a test starts from silence. Tests
 * then ask for a sound, run frames so that the request takes effect, and look at the manager's
 * current sounds or at the backend. Timing is measured in fixed steps or game time rather than in
 * frames.
 */
#include "controller/GameSceneFixture.h"

#include "core/player/Player.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using QueloTest::GameSceneTest;
using Sounds = SoundManager::Sounds;

// The game running on a silent backend the test can look into, sound effects audible.
class SoundTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        auto owned = std::make_unique<Engine::SilentAudioBackend>();
        // The raw pointer is taken before the move, because Audio owns the backend from the next
        // line on and the local pointer is then empty.
        backend = owned.get();
        Engine::Audio::UseBackend(std::move(owned));
        // Counts the fixed steps that run from here on, including those of the load. Tests
        // therefore compare differences of the counter, not its value.
        fixedSteps = loop->FixedStep().Add([this] { ++steps; });
        LoadGame();
        ASSERT_GT(RunUntilRunning(), 0);
        ASSERT_TRUE(Manager().IsInitialized());
        // The first StopAll drops what the load started. Effects become audible only some fixed
        // steps after TurnVolumeOn, so frames have to run, and the second StopAll removes whatever
        // began to play during them.
        Manager().StopAll();
        Manager().TurnVolumeOn();
        RunUntil([this] { return Manager().EffectsEnabled(); });
        Manager().StopAll();
    }

    static SoundManager& Manager() { return SoundManager::Instance(); }

    // Checks the condition before each frame and once more after the last one, so it runs at most
    // limit frames and none if the condition already holds. A false result means the limit was
    // used up.
    template <class Predicate>
    bool RunUntil(Predicate done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    // Counts the current sources that play the clip of this sound. Clips are matched by the part
    // of the path after the last slash, so "a/b/Name" is compared as "Name". Without a slash rfind
    // gives npos, and adding 1 wraps to 0, which keeps the whole path.
    int Live(Sounds sound) const {
        int count = 0;
        const std::string clip(
            SoundManager::PathOf(sound).substr(SoundManager::PathOf(sound).rfind('/') + 1));
        for (auto* source : Manager().CurrentSounds()) {
            if (source->Clip() && source->Clip()->Name() == clip) {
                ++count;
            }
        }
        return count;
    }
    // Matches clips as Live does but returns the first source found, or null when the sound is not
    // current.
    Engine::AudioSource* First(Sounds sound) const {
        const std::string clip(
            SoundManager::PathOf(sound).substr(SoundManager::PathOf(sound).rfind('/') + 1));
        for (auto* source : Manager().CurrentSounds()) {
            if (source->Clip() && source->Clip()->Name() == clip) {
                return source;
            }
        }
        return nullptr;
    }

    // Not owned: valid only as long as Audio keeps the backend handed over in SetUp.
    Engine::SilentAudioBackend* backend = nullptr;
    Engine::Connection fixedSteps;
    long long steps = 0;
};

TEST_F(SoundTest, EverySoundHasAClipThatLoads) {
    // The capture has to exist before the loop, since loading errors are looked for in it
    // afterwards.
    Engine::LogCapture log;
    for (const auto& [value, name] : EnumTraits<Sounds>::Values) {
        SCOPED_TRACE(name);
        EXPECT_GT(Manager().GetClipLength(value), 0.0f);
        EXPECT_TRUE(Manager().SoundExists(std::string(name)));
    }
    EXPECT_FALSE(log.Contains("Unable to load audio clip"));
}

// The game's load reads every clip before it offers Play, so no first play in the game reads a
// file (a read there is a file read in the middle of play).
TEST_F(GameSceneTest, EveryClipIsReadBeforePlayIsOffered) {
    LoadGame();
    ASSERT_GT(PressPlay(), 0);
    EXPECT_EQ(SoundManager::Instance().ClipsRead(), EnumTraits<Sounds>::Values.size());
}

TEST_F(SoundTest, OneShotIsNotQueuedTwiceButTheMultipleCallPlaysAgain) {
    Manager().InvokeSound(Sounds::PopupIn, 0.0f, false);
    Frames(1);
    ASSERT_EQ(Live(Sounds::PopupIn), 1);
    ASSERT_TRUE(Manager().IsPlaying(Sounds::PopupIn));
    // The source from the first call is still live, so this request adds none. InvokeSoundMultiple
    // below leaves out that check and brings the count to 2.
    Manager().InvokeSound(Sounds::PopupIn, 0.0f, false);
    Frames(1);
    EXPECT_EQ(Live(Sounds::PopupIn), 1);
    Manager().InvokeSoundMultiple(Sounds::PopupIn);
    Frames(1);
    EXPECT_EQ(Live(Sounds::PopupIn), 2);
    // Two calls before the next fixed step both play: neither is live yet.
    Manager().InvokeSound(Sounds::Coins, 0.0f, false);
    Manager().InvokeSound(Sounds::Coins, 0.0f, false);
    Frames(1);
    EXPECT_EQ(Live(Sounds::Coins), 2);
}

TEST_F(SoundTest, DelayedSoundPlaysAtTheFixedStepThatCompletesTheDelay) {
    Engine::Time::SetFixedDeltaTime(0.02f);
    Manager().InvokeSound(Sounds::StarAnim, 1.0f, false);
    const long long due = steps + 50;  // 50 steps of 0.02 seconds
    while (steps < due + 2) {
        Frames(1);
        // Compared with the step counter because a frame need not be exactly one fixed step. Both
        // sides are truth values: before the due step there must not be one live source, and from
        // it on there must be exactly one, not two.
        EXPECT_EQ(Live(Sounds::StarAnim) == 1, steps >= due) << "after step " << steps;
    }
    EXPECT_EQ(Manager().WaitingCount(), 0u);
}

TEST_F(SoundTest, MutedEffectsStartSilentAndFadeInStepByStep) {
    // Music runs alongside as the control: muting and fading effects must leave its volume at 1
    // throughout.
    Manager().InvokeMusic();
    Frames(1);
    Manager().TurnVolumeOff();
    EXPECT_FALSE(Manager().EffectsEnabled());
    Manager().InvokeSound(Sounds::BuildRoom, 0.0f, true);
    Frames(1);
    Engine::AudioSource* effect = First(Sounds::BuildRoom);
    Engine::AudioSource* music = First(Manager().CurrentBGM());
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(effect->Volume(), 0.0f);
    EXPECT_EQ(music->Volume(), 1.0f);

    // 0.1 per fixed step up to full volume; the step after that makes effects audible.
    Manager().TurnVolumeOn();
    const long long start = steps;
    while (steps < start + 14) {
        Frames(1);
        const long long taken = steps - start;
        SCOPED_TRACE(taken);
        // After 4 steps the volume is 0.4 and after 10 it reaches 1.0, where min holds it.
        // EffectsEnabled is still false at step 10 and turns true at step 11. The tolerance
        // absorbs the rounding of repeated float additions.
        EXPECT_NEAR(effect->Volume(), std::min(1.0, 0.1 * static_cast<double>(taken)), 1e-5);
        EXPECT_EQ(Manager().EffectsEnabled(), taken >= 11);
        EXPECT_EQ(music->Volume(), 1.0f);
    }
    EXPECT_EQ(effect->Volume(), 1.0f);
}

TEST_F(SoundTest, MusicSwitchesTrackAtLevelUpAndMusicOffSilencesEverything) {
    auto& player = Controller().Player();
    Manager().InvokeMusic();
    Frames(1);
    ASSERT_EQ(Manager().CurrentBGM(), Sounds::BGM_1);
    EXPECT_TRUE(Manager().IsPlaying(Sounds::BGM_1));

    player.ForceLevelUp(1);
    // The level-up changes the chosen track at once, while the sources are looked at only after a
    // frame has run.
    EXPECT_EQ(Manager().CurrentBGM(), Sounds::BGM_2);
    Frames(1);
    EXPECT_EQ(Live(Sounds::BGM_1), 0);  // silent until asked again
    EXPECT_EQ(Live(Sounds::BGM_2), 0);
    Manager().InvokeMusic();
    Frames(1);
    EXPECT_TRUE(Manager().IsPlaying(Sounds::BGM_2));
    EXPECT_TRUE(First(Sounds::BGM_2)->Loop());
    player.ForceLevelUp(1);
    // With two tracks the choice alternates, so the second level-up leads back to BGM_1.
    EXPECT_EQ(Manager().CurrentBGM(), Sounds::BGM_1);

    Manager().InvokeMusic();
    Manager().InvokeSound(Sounds::BuildRoom, 0.0f, true);
    Frames(1);
    // Music and an effect must both be live here, or the empty list below would not show that
    // turning music off stops effects too.
    ASSERT_GE(Manager().CurrentSounds().size(), 2u);
    Manager().SetIsMusicEnabled(false);
    Frames(1);
    EXPECT_TRUE(Manager().CurrentSounds().empty());
    // The backend is asked as well, because an empty list in the manager alone would not prove
    // that playback has ended.
    EXPECT_EQ(backend->PlayingCount(), 0);
    Manager().InvokeMusic();  // off: nothing
    Frames(1);
    EXPECT_TRUE(Manager().CurrentSounds().empty());
    Manager().SetIsMusicEnabled(true);
    Frames(1);
    // No InvokeMusic call follows the switch, so turning music on has to bring back the current
    // track.
    EXPECT_TRUE(Manager().IsPlaying(Sounds::BGM_1));
}

TEST_F(SoundTest, FinishedOneShotsAreDestroyedAfterTheirClip) {
    Manager().InvokeSound(Sounds::Coins, 0.0f, false);
    Frames(1);
    ASSERT_EQ(Live(Sounds::Coins), 1);
    const float length = Manager().GetClipLength(Sounds::Coins);
    const double started = Engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([this] { return Live(Sounds::Coins) == 0; }));
    const double gone = Engine::Time::GameTime() - started;
    // The start time is read after the frame that started the sound, so the measured span may be
    // up to one frame of 1/30 s short, and the end is noticed only at a frame. If clip and release
    // last 1.0 s together, about 0.967 to 1.067 s is accepted.
    EXPECT_GE(gone + 1.0 / 30.0, length + SoundManager::kRelease);
    EXPECT_LE(gone, length + SoundManager::kRelease + 2.0 / 30.0);
    Frames(1);
    EXPECT_EQ(backend->PlayingCount(), 0);
    // A finished sound must not leave its AudioSource component behind on the controller's object.
    EXPECT_EQ(Controller().GetSceneObject().GetComponent<Engine::AudioSource>(), nullptr);
}

TEST_F(SoundTest, SoundsOffAndUnknownNames) {
    Engine::LogCapture log;
    Manager().InvokeSound(std::string("NoSuchSound"), 0.0f, false);
    Manager().InvokeSound(std::string("NoSuchSound"), 0.0f, false);
    // Two requests for the same unknown name give one error, so a repeated request does not flood
    // the log.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(Manager().WaitingCount(), 0u);

    Manager().SetIsSoundEnabled(false);
    log.Clear();
    // A new name is needed here: the earlier one has already been reported, so its silence would
    // prove nothing about the switch.
    Manager().InvokeSound(std::string("AlsoMissing"), 0.0f, false);
    Manager().InvokeSound(Sounds::Coins, 0.0f, false);
    Frames(1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(Live(Sounds::Coins), 0);
    Manager().InvokeMusic();  // music is not an effect
    Frames(1);
    EXPECT_TRUE(Manager().IsPlaying(Manager().CurrentBGM()));
}

// A character as the sound manager sees it.
class Walker : public SoundManager::ISoundCharacter {
public:
    Walker(bool child, bool female) : child(child), female(female) {}
    bool SoundReplay() const override { return replay; }
    void SetSoundReplay(bool value) override { replay = value; }
    Engine::AudioSource* CurrentSound() const override { return current.Get(); }
    bool IsChild() const override { return child; }
    bool IsFemale() const override { return female; }
    // Keeps the source for CurrentSound and notes the sound's enum name, so a test can compare
    // names and count the calls.
    void OnSoundInvoked(Engine::AudioSource* source, Sounds sound) override {
        current = source;
        heard.push_back(std::string(EnumName(sound)));
    }
    bool child;
    bool female;
    bool replay = false;
    Engine::Ref<Engine::AudioSource> current;
    std::vector<std::string> heard;
};

TEST_F(SoundTest, CharacterSoundsFollowTheirAnimation) {
    struct Case {
        bool child;
        bool female;
        const char* animation;
        const char* sound;
        bool replay;
    };
    // In these rows adult sounds carry the gender in their name and child sounds do not. Only
    // walking sets the replay flag, and an empty sound name means that the animation plays
    // nothing.
    const Case cases[] = {
        {false, true, "walk", "AdultStepsFemale", true},
        {false, false, "joy", "AdultJoyMale", false},
        {true, false, "sit_idle", "ChildSitDown", false},
        {true, true, "stand_up", "ChildStandUp", false},
        {false, true, "idle", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        Walker npc(c.child, c.female);
        Manager().InvokeNPCSound(npc, c.animation);
        if (*c.sound == '\0') {
            EXPECT_TRUE(npc.heard.empty());
        } else {
            EXPECT_EQ(npc.heard, std::vector<std::string>{c.sound});
            // No frame has run since the call, so the character must be given its source within
            // InvokeNPCSound itself.
            EXPECT_NE(npc.CurrentSound(), nullptr);
        }
        EXPECT_EQ(npc.replay, c.replay);
    }
    // While she repeats her footsteps, further animations play nothing.
    Walker walker(false, true);
    Manager().InvokeNPCSound(walker, "walk");
    // The replay flag set by "walk" is still true and blocks this call, so the list keeps its
    // single entry.
    Manager().InvokeNPCSound(walker, "joy");
    EXPECT_EQ(walker.heard.size(), 1u);

    Walker golfer(false, false);
    Manager().InvokeNPCSound(golfer, "golf");
    Frames(1);
    EXPECT_EQ(Live(Sounds::golf1), 1);
    // The golf sound plays without being reported to the character, so OnSoundInvoked is not
    // called for it.
    EXPECT_TRUE(golfer.heard.empty());
}

}  // namespace
