/*
 * Plays skeleton animations on numbered tracks without any rendering and checks the order of the
 * callbacks, the queueing and the carry-over of time. The first tests drive SkeletonAnimationState
 * directly: SetAnimation replaces what a track plays, AddAnimation queues behind it, and Update
 * advances the tracks and raises start, event, complete and end. The later ones cover
 * SkeletonData, which is parsed from JSON and shared between loads, and the SkeletonAnimation
 * component, which needs its data before it can play. Tests that load files change the static root
 * of Resources and set it back when they finish.
 */
#include "support/TempDir.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Engine;

// The durations and event times are the basis of the sums in the tests below, so changing one
// shifts what they expect. An event holds its time, name, int, float and string in that order.
std::shared_ptr<const SkeletonData> PatientSkeleton() {
    return std::make_shared<const SkeletonData>(
        "Patient", std::vector<SkeletonSkin>{{"Male_1", Color::Blue(), ""}},
        std::vector<SkeletonAnimationInfo>{
            {"joy", 1.0f, {}, {}},
            {"walk", 0.5f, {{0.25f, "step", 0, 0.0f, ""}}, {}},
            {"idle", 2.0f, {}, {}},
            {"swing",
             1.0f,
             {{0.0f, "begin", 0, 0.0f, ""}, {0.6f, "golfball_trigger", 3, 0.5f, "x"}},
             {}},
        });
}

/// Records every callback as one line, in order.
struct Recorder {
    // The handlers hold the address of this recorder, so it must not be copied or moved. The tests
    // declare it after the state, which means it is destroyed first.
    explicit Recorder(SkeletonAnimationState& s) {
        c1 = s.Started.Add(
            [this](const SkeletonTrackEntry& e) { log.push_back("start " + e.Name()); });
        c2 = s.Completed.Add(
            [this](const SkeletonTrackEntry& e) { log.push_back("complete " + e.Name()); });
        c3 = s.Ended.Add([this](const SkeletonTrackEntry& e) { log.push_back("end " + e.Name()); });
        c4 = s.EventFired.Add([this](const SkeletonTrackEntry& e, const SkeletonEvent& ev) {
            log.push_back("event " + e.Name() + ":" + ev.name);
        });
    }
    // Empties the log as it returns it, so each check sees only the callbacks since the last one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
    // Declared after the log, so the connections are destroyed before the list their handlers
    // write to.
    Connection c1, c2, c3, c4;
};

using Lines = std::vector<std::string>;

TEST(SkeletonAnimationState, JoyOnceThenLoopingWalkChains) {
    SkeletonAnimationState state(PatientSkeleton());
    Recorder rec(state);
    state.SetAnimation(0, "joy", false);
    state.AddAnimation(0, "walk", true, 0.0f);
    // Queueing walk raises nothing; its start is reported when its turn comes.
    EXPECT_EQ(rec.Take(), Lines{"start joy"});
    EXPECT_EQ(state.QueuedCount(0), 1u);

    state.Update(0.9f);
    EXPECT_EQ(state.GetCurrent(0)->Name(), "joy");
    EXPECT_TRUE(rec.Take().empty());

    // 0.1 s finishes joy; the remaining 0.2 s play into walk (its step is at 0.25).
    state.Update(0.3f);
    EXPECT_EQ(rec.Take(), (Lines{"complete joy", "end joy", "start walk"}));
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->Name(), "walk");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.2f, 1e-5f);

    // Walk loops by itself: in one more second it steps and completes twice.
    state.Update(1.0f);
    // Walk goes from 0.2 to 1.2 s on its track: step at 0.25, end of pass at 0.5, step at 0.75,
    // end of pass at 1.0. The next step, at 1.25, is not reached. A loop reports complete on each
    // pass but neither end nor start.
    EXPECT_EQ(rec.Take(),
              (Lines{"event walk:step", "complete walk", "event walk:step", "complete walk"}));
    EXPECT_EQ(state.GetCurrent(0)->Name(), "walk");
    EXPECT_EQ(state.QueuedCount(0), 0u);
}

TEST(SkeletonAnimationState, TimedEventFiresOncePerPassWithItsPayload) {
    SkeletonAnimationState state(PatientSkeleton());
    std::vector<std::pair<std::string, float>> seen;
    auto c = state.EventFired.Add([&](const SkeletonTrackEntry& e, const SkeletonEvent& ev) {
        // Event names are stored with the track time so that the test can count the events across
        // several updates; the payload is checked here, while the event is at hand.
        seen.emplace_back(ev.name, e.trackTime);
        if (ev.name == "golfball_trigger") {
            EXPECT_EQ(ev.intValue, 3);
            EXPECT_EQ(ev.stringValue, "x");
        }
    });
    state.SetAnimation(0, "swing", false);
    state.Update(0.5f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "begin");  // an event at 0 fires on the first step
    // An event whose time is exactly where the step lands belongs to that step.
    state.Update(0.1f);                 // reaches 0.6
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, "golfball_trigger");
    state.Update(5.0f);  // a finished one-shot raises nothing more
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(state.GetCurrent(0)->Name(), "swing");  // it holds its last frame
}

TEST(SkeletonAnimationState, QueueDelaysAndEmptyTracks) {
    SkeletonAnimationState state(PatientSkeleton());
    Recorder rec(state);
    // On an empty track the delay is a wait before the animation plays.
    state.AddAnimation(1, "walk", false, 0.5f);
    EXPECT_EQ(rec.Take(), Lines{"start walk"});
    // The first 0.5 s go into the delay, although the start was already reported when walk was
    // added.
    state.Update(0.7f);
    EXPECT_TRUE(rec.Take().empty());  // 0.2 s played, the step at 0.25 not reached
    // Playing time reaches 0.3 s and passes the step at 0.25.
    state.Update(0.1f);
    EXPECT_EQ(rec.Take(), Lines{"event walk:step"});

    // Behind a playing one the delay counts from its end.
    state.SetAnimation(0, "joy", false);
    state.AddAnimation(0, "idle", true, 0.2f);
    // Joy ends at 1.0 s and idle is due at 1.2 s; in between joy stays the current entry. Walk on
    // track 1 does not affect this.
    state.Update(1.1f);
    EXPECT_EQ(state.GetCurrent(0)->Name(), "joy");
    // The total is now 1.25 s, which puts idle 0.05 s in: the time beyond the delay is not lost.
    state.Update(0.15f);
    EXPECT_EQ(state.GetCurrent(0)->Name(), "idle");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.05f, 1e-5f);
}

TEST(SkeletonAnimationState, SetAnimationReplacesAndDropsTheQueue) {
    SkeletonAnimationState state(PatientSkeleton());
    Recorder rec(state);
    state.SetAnimation(0, "joy", false);
    state.AddAnimation(0, "walk", true, 0.0f);
    state.SetAnimation(0, "idle", true);
    // Joy is cut off, so it ends without a complete, and its end comes before the start of idle.
    // The queued walk never started and therefore reports nothing.
    EXPECT_EQ(rec.Take(), (Lines{"start joy", "end joy", "start idle"}));
    EXPECT_EQ(state.QueuedCount(0), 0u);
    // Clearing ends the current entry and leaves the track without one.
    state.ClearTrack(0);
    EXPECT_EQ(rec.Take(), Lines{"end idle"});
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    // An unknown animation name and a negative track index are both refused with an exception.
    EXPECT_THROW(state.SetAnimation(0, "dance", true), std::invalid_argument);
    EXPECT_THROW(state.SetAnimation(-1, "walk", true), std::invalid_argument);
}

TEST(SkeletonAnimationState, HandlerMayReplaceTheAnimationOnCompletion) {
    // A character goes back to idle from the completion of a one-shot animation.
    SkeletonAnimationState state(PatientSkeleton());
    // The handler changes the track while Update is still working on it, so Update cannot go on
    // with an entry or a queue it read before raising Completed.
    auto c = state.Completed.Add([&](const SkeletonTrackEntry& e) {
        if (e.Name() == "joy") {
            state.SetAnimation(0, "idle", true);
        }
    });
    state.SetAnimation(0, "joy", false);
    state.AddAnimation(0, "walk", true, 0.0f);
    // Joy completes at 1.0 s with 0.5 s left over. The handler's SetAnimation drops the queued
    // walk, which would otherwise have followed.
    state.Update(1.5f);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->Name(), "idle");
    EXPECT_EQ(state.QueuedCount(0), 0u);
}

TEST(SkeletonAnimationState, TimeScaleZeroFreezes) {
    SkeletonAnimationState state(PatientSkeleton());
    state.SetAnimation(0, "walk", true);
    state.SetTimeScale(0.0f);
    state.Update(1.0f);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->trackTime, 0.0f);
    state.SetTimeScale(2.0f);
    // Only time that passes after the change is scaled: 0.1 s x 2 = 0.2 s.
    state.Update(0.1f);
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.2f, 1e-6f);
}

TEST(SkeletonData, Parse_ReadsSkinsAnimationsAndRejectsBadFiles) {
    const auto data = SkeletonData::Parse(
        R"({"name":"Guide","skins":[{"name":"Default","tint":[1,0.5,0]}],
            "animations":[{"name":"talk","duration":1.5,
                           "events":[{"name":"blink","time":1.0},{"name":"open","time":0.2}]}]})",
        "Skeletons/Guide");
    ASSERT_NE(data->FindAnimation("talk"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("talk")->duration, 1.5f);
    EXPECT_EQ(data->FindAnimation("talk")->events[0].name, "open");  // sorted by time
    EXPECT_FLOAT_EQ(data->FindSkin("Default")->tint.g, 0.5f);
    EXPECT_EQ(data->FindSkin("Other"), nullptr);

    // In order: not JSON, animations that are not an array, an animation without a name, a
    // negative duration, an event at 2 s in an animation of 1 s, a duration that fits a float but
    // is far too long, and a tint with a single component.
    const char* bad[] = {
        "not json",
        R"({"animations":{}})",
        R"({"animations":[{"duration":1}]})",
        R"({"animations":[{"name":"a","duration":-1}]})",
        R"({"animations":[{"name":"a","duration":1,"events":[{"name":"e","time":2}]}]})",
        R"({"animations":[{"name":"a","duration":1e30}]})",
        R"({"skins":[{"name":"s","tint":[1]}],"animations":[]})",
    };
    for (const char* text : bad) {
        EXPECT_THROW((void)SkeletonData::Parse(text, "Skeletons/Bad"), std::runtime_error) << text;
    }
}

}  // namespace

namespace {

using namespace Engine;

// Every character of a kind shows the same skeletons: a skeleton file is parsed once, shared by
// every component naming it, and parsed again only when its text is another (another folder).
TEST(SkeletonData, LoadParsesEachResourceOnceAndAgainWhenItsTextChanges) {
    QueloTest::TempDir dir;
    // Both folders get the same resource path, and the two texts have the same length, so only
    // their content tells them apart.
    const auto write = [&dir](const char* folder, const char* duration) {
        std::filesystem::create_directories(dir / folder / "Skeletons");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything loads it.
        std::ofstream(dir / folder / "Skeletons" / "Guide.json")
            << R"({"name":"Guide","animations":[{"name":"talk","duration":)" << duration << "}]}";
    };
    write("first", "1.5");
    write("second", "2.5");
    std::filesystem::create_directories(dir / "bad" / "Skeletons");
    std::ofstream(dir / "bad" / "Skeletons" / "Guide.json") << "not json";

    Resources::SetRoot(dir / "first");
    QueloTest::SceneWorld world;
    std::vector<SkeletonAnimation*> skeletons;
    for (const char* name : {"Guide(1)", "Guide(2)"}) {
        auto& skeleton = SceneObject::Create(name).AddComponent<SkeletonAnimation>();
        skeleton.skeletonDataPath = "Skeletons/Guide";
        skeleton.Initialize(false);
        skeletons.push_back(&skeleton);
    }
    ASSERT_NE(skeletons[0]->Data(), nullptr);
    // Equal addresses show that both components share one parsed object; equal content would not
    // be enough.
    EXPECT_EQ(skeletons[0]->Data(), skeletons[1]->Data());
    EXPECT_EQ(SkeletonData::Load("Skeletons/Guide").get(), skeletons[0]->Data());
    EXPECT_FLOAT_EQ(skeletons[0]->Data()->FindAnimation("talk")->duration, 1.5f);
    // A resource that does not exist gives null, whereas one that does not parse throws, as
    // checked below.
    EXPECT_EQ(SkeletonData::Load("Skeletons/Missing"), nullptr);

    Resources::SetRoot(dir / "second");
    const auto other = SkeletonData::Load("Skeletons/Guide");
    ASSERT_NE(other, nullptr);
    EXPECT_FLOAT_EQ(other->FindAnimation("talk")->duration, 2.5f);
    // The text is unchanged since the last load, so the same object comes back.
    EXPECT_EQ(SkeletonData::Load("Skeletons/Guide"), other);

    // A file that does not parse fails every load, not only the first.
    Resources::SetRoot(dir / "bad");
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW((void)SkeletonData::Load("Skeletons/Guide"), std::runtime_error);
    }
    // The root outlives the test, and the temporary folder does not.
    Resources::SetRoot({});
}

TEST(SkeletonAnimation, InitialiseSkinsAndTracksOnAComponent) {
    QueloTest::SceneWorld world;
    SceneObject& patient = SceneObject::Create("Patient(Male_1)");
    auto& skeleton = patient.AddComponent<SkeletonAnimation>();
    // Data handed over directly takes the place of a skeletonDataPath, so this test needs no file.
    skeleton.SetSkeletonData(PatientSkeleton());
    skeleton.initialSkinName = "Male_1";
    skeleton.Initialize(false);
    ASSERT_TRUE(skeleton.IsValid());
    EXPECT_EQ(skeleton.SkinName(), "Male_1");
    EXPECT_TRUE(skeleton.HasAnimation("walk"));
    // Animation names are case-sensitive.
    EXPECT_FALSE(skeleton.HasAnimation("Walk"));
    ASSERT_EQ(skeleton.Animations().size(), 4u);
    EXPECT_FLOAT_EQ(skeleton.Animations()[0].duration, 1.0f);
    EXPECT_TRUE(skeleton.InSetupPose());

    skeleton.SetAnimation(0, "joy", false);
    skeleton.AddAnimation(0, "walk", true, 0.0f);
    EXPECT_FALSE(skeleton.InSetupPose());
    skeleton.Step(0.6f);
    EXPECT_EQ(skeleton.CurrentAnimationName(), "joy");
    skeleton.Initialize(false);  // already initialised: nothing changes
    EXPECT_EQ(skeleton.CurrentAnimationName(), "joy");
    // 1.2 s in all, beyond the 1.0 s of joy. This also shows that the second Initialize did not
    // replace the running track or its queue.
    skeleton.Step(0.6f);
    EXPECT_EQ(skeleton.CurrentAnimationName(), "walk");

    skeleton.SetToSetupPose();
    EXPECT_TRUE(skeleton.InSetupPose());
    skeleton.SetFlipX(true);
    EXPECT_TRUE(skeleton.FlipX());
    // A refused skin leaves the current one in place.
    EXPECT_THROW(skeleton.SetSkin("Female_9"), std::invalid_argument);
    EXPECT_EQ(skeleton.SkinName(), "Male_1");

    // Forced, it starts over with nothing playing.
    skeleton.Initialize(true);
    EXPECT_EQ(skeleton.CurrentAnimationName(), "");
    EXPECT_FLOAT_EQ(skeleton.Tint().b, 1.0f) << "the skin's tint";
}

// One placed in a scene with its skeleton and skin shows that skin from its first frame, with
// nothing else starting it; a character that picks another skin starts it again.
TEST(SkeletonAnimation, EnabledWithItsDataItShowsItsInitialSkin) {
    QueloTest::TempDir dir;
    std::filesystem::create_directories(dir / "Skeletons");
    std::ofstream(dir / "Skeletons" / "Nurse.json")
        << R"({"name":"Nurse","skins":[{"name":"Day","tint":[1,1,1]},)"
           R"({"name":"Night","tint":[0.5,0.5,1]}],"animations":[{"name":"idle","duration":1}]})";
    Resources::SetRoot(dir.Path());
    QueloTest::SceneWorld world;
    SceneObject& nurse = SceneObject::Create("Nurse");
    // Made inactive first, so that the path and skin can be set before the component is enabled,
    // which is when it loads them.
    nurse.SetActive(false);
    auto& skeleton = nurse.AddComponent<SkeletonAnimation>();
    skeleton.skeletonDataPath = "Skeletons/Nurse";
    skeleton.initialSkinName = "Night";
    EXPECT_FALSE(skeleton.IsValid());
    nurse.SetActive(true);
    ASSERT_TRUE(skeleton.IsValid());
    EXPECT_EQ(skeleton.SkinName(), "Night");

    skeleton.initialSkinName = "Day";
    // Changing initialSkinName alone does nothing to a component that is already initialised; the
    // forced call applies it.
    skeleton.Initialize(true);
    EXPECT_EQ(skeleton.SkinName(), "Day");
    nurse.SetActive(false);
    nurse.SetActive(true);  // enabled again: the skin it was given stays
    EXPECT_EQ(skeleton.SkinName(), "Day");

    // Without a skeleton named it stays as it was made.
    auto& bare = SceneObject::Create("Bare").AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(bare.IsValid());
    Resources::SetRoot({});
}

TEST(SkeletonAnimation, WithoutDataItRefusesTrackWork) {
    QueloTest::SceneWorld world;
    auto& skeleton = SceneObject::Create("Guide").AddComponent<SkeletonAnimation>();
    skeleton.skeletonDataPath = "Skeletons/Missing";
    // Missing data does not make Initialize throw: it logs the path and leaves the component
    // invalid. Asking for the track state is what throws.
    skeleton.Initialize(false);
    EXPECT_FALSE(skeleton.IsValid());
    EXPECT_THROW((void)skeleton.AnimationState(), std::logic_error);
    EXPECT_TRUE(world.log.Contains("Skeletons/Missing"));
}

}  // namespace
