/*
 * Checks that animation texts become walking paths and that followers are stepped along with the
 * frame, first on a small JSON text written here and at the end on the shipped
 * Config/Animations.json. The container is one shared instance, so each container test fills it
 * anew and the fixture empties it afterwards. Text goes in through SetRawData, Initialize turns it
 * into points and paths, and the tests then query by identifier, room and side. The controller is
 * a shared instance too, and its test resets it at both ends.
 */
#include "support/TestPaths.h"

#include "characters/AnimationContainer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace {

using QueloHospitalMobile::Animation::AnimationContainer;
using QueloHospitalMobile::Animation::AnimationController;
using QueloHospitalMobile::Animation::AnimationPath;
using QueloHospitalMobile::Animation::IAnimationPathFollower;

// Gives the message of the exception f throws, so a test can compare whole texts. A call that
// throws nothing yields "(no failure)", which matches no expected message and reads clearly in the
// report. Something thrown that is not a std::exception passes through to gtest.
template <class F>
std::string FailureOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

// A right-side room "gp" with a patient and a doctor walk and a doctor's leave walk, a room id
// written with a capital, the lobby's doctor walk and a corridor idle walk. "door" and "hall"
// stand in the middle of the floor and are shared by both sides.
const char* kFixture = R"({
 "animationPoints": [
  {"x": 3, "y": 4, "z": 5, "id": 1, "name": "GP_R_Seat", "roomId": "gp"},
  {"x": 1, "y": 2, "z": 0, "id": 2, "name": "gp_r_way", "roomId": "gp"},
  {"x": 0, "y": 1, "z": 0, "id": 3, "name": "door", "roomId": "null"},
  {"x": 0, "y": 7, "z": 0, "id": 4, "name": "hall", "roomId": "lobby"},
  {"x": 9, "y": 9, "z": 9, "id": 5, "name": "unused", "roomId": "gp"},
  {"x": 8, "y": 8, "z": 8, "id": 6, "name": "door", "roomId": "second of the name"}
 ],
 "animationPaths": [
  {"identifier": "lobby_enter", "roomId": "lobby", "type": "doctor", "canBeMirrored": false,
   "isEnterPath": true, "animationPoints": ["hall", "door"], "transitionDuration": [4]},
  {"identifier": "GP_Patient", "roomId": "gp", "type": "patient", "canBeMirrored": true,
   "isEnterPath": true, "animationPoints": ["gp_r_seat", "gp_r_way", "door"],
   "transitionDuration": [1, 2]},
  {"identifier": "gp_doctor", "roomId": "gp", "type": "doctor", "canBeMirrored": true,
   "isEnterPath": true, "animationPoints": ["door", "gp_r_way", "gp_r_seat"],
   "transitionDuration": [0.5, 1.5]},
  {"identifier": "gp_doctor_leave", "roomId": "gp", "type": "doctor", "canBeMirrored": true,
   "isEnterPath": false, "animationPoints": ["gp_r_seat", "door"], "transitionDuration": [3]},
  {"identifier": "break_doctor", "roomId": "Break", "type": "doctor", "canBeMirrored": true,
   "isEnterPath": true, "animationPoints": ["door", "gp_r_way"], "transitionDuration": [1]},
  {"identifier": "corridor_idle_0", "roomId": "null", "type": "doctor", "canBeMirrored": false,
   "isEnterPath": true, "animationPoints": ["door", "hall"], "transitionDuration": [2]}
 ]})";

class AnimationContainerTest : public ::testing::Test {
protected:
    // gtest runs this even after a failed ASSERT has left the test body early, so the shared
    // container does not carry one test's paths into the next.
    void TearDown() override { Container().Reset(); }

    static AnimationContainer& Container() { return AnimationContainer::Instance(); }

    // Reset comes first so that a test can load over earlier contents. The raw text has to be in
    // place before Initialize, because that is the call that reads it and throws on broken input.
    static void Load(const std::string& text) {
        Container().Reset();
        Container().SetRawData(text);
        Container().Initialize();
    }
    // Every point is dereferenced, so this is for paths without null points; the gap path further
    // down must not be passed here.
    static std::vector<std::string> Names(const AnimationPath& path) {
        std::vector<std::string> names;
        for (const auto& point : path.Points()) {
            names.push_back(point->Name());
        }
        return names;
    }
};

TEST_F(AnimationContainerTest, TwinsSidesAndWalkingOrder) {
    Load(kFixture);
    auto& c = Container();
    // The fixture spells this path "gp_doctor", so the odd capitals here show that neither the
    // identifier nor the side is matched by case.
    AnimationPath* right = c.Get("GP_DOCTOR", "Right");
    AnimationPath* left = c.Get("gp_doctor", "left");
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(right->IsRight());
    EXPECT_TRUE(left->IsLeft());
    // A mirrored path exists on the right and left and has no centre form; a path that is not
    // mirrored exists in the centre alone. Asking for a valid side that has no path gives null,
    // whereas an unknown side word throws, as QuotedErrors shows.
    EXPECT_EQ(c.Get("gp_doctor", "center"), nullptr);
    EXPECT_EQ(c.Get("lobby_enter", "left"), nullptr);
    ASSERT_NE(c.Get("lobby_enter", "CENTER"), nullptr);

    // Doctors walk as written; patients of a room walk from the door to their place, each
    // transition keeping its own time.
    EXPECT_EQ(Names(*right), (std::vector<std::string>{"door", "gp_r_way", "gp_r_seat"}));
    EXPECT_EQ(right->TransitionDurations(), (std::vector<float>{0.5f, 1.5f}));
    const AnimationPath* patient = c.Get("gp_patient", "right");
    ASSERT_NE(patient, nullptr);
    EXPECT_EQ(Names(*patient), (std::vector<std::string>{"door", "gp_r_way", "gp_r_seat"}));
    // The identifiers follow the turned order as well, and they match the point names, which come
    // out in lower case: the fixture's "GP_R_Seat" is read as "gp_r_seat".
    EXPECT_EQ(patient->AnimationPointIdentifiers(), Names(*patient));
    // The fixture writes seat, way, door with times 1 and 2, so way to door takes 2. Walked from
    // the door, that stretch comes first and the times become 2, 1. Turning the points without the
    // times would give the patient the wrong pace on both stretches.
    EXPECT_EQ(patient->TransitionDurations(), (std::vector<float>{2.0f, 1.0f}));
    EXPECT_FLOAT_EQ(patient->GetTransitionTime(0), 2.0f);

    // "_r_" points get a twin with "_l_" and x negated; the shared door is one object.
    EXPECT_EQ(Names(*left), (std::vector<std::string>{"door", "gp_l_way", "gp_l_seat"}));
    // This compares pointers, not contents: "door" has no "_r_" in its name, so both sides use the
    // same point.
    EXPECT_EQ(left->Points()[0], right->Points()[0]);
    // Mirrored points are shared between paths too. The doctor's and the patient's left walks end
    // at one gp_l_seat object, not at two equal copies.
    EXPECT_EQ(left->Points()[2], c.Get("gp_patient", "left")->Points()[2]);
    EXPECT_FLOAT_EQ(left->Points()[2]->Position().x, -right->Points()[2]->Position().x);

    // Authored (3, 4, 5) lies on the ground at (-3, -5, -4).
    const auto seat = right->Points()[2]->Position();
    EXPECT_FLOAT_EQ(seat.x, -3.0f);
    EXPECT_FLOAT_EQ(seat.y, -5.0f);
    EXPECT_FLOAT_EQ(seat.z, -4.0f);
    EXPECT_FLOAT_EQ(right->Points()[2]->X(), -3.0f);
    EXPECT_EQ(right->ToString(),
              "AnimationPath[Room = gp, Type = doctor, Side = right, Identifier = gp_doctor]");
    // The door is authored at (0, 1, 0). Negating its zeros gives negative zeros, and the text
    // keeps their sign, hence "-0" twice before the -1.
    EXPECT_EQ(right->Points()[0]->ToString(), "Point [Name = door, Position = (-0, -0, -1)]");
}

TEST_F(AnimationContainerTest, QueriesByRoomIdleAndPoints) {
    Load(kFixture);
    auto& c = Container();
    // Enter paths only; leave paths are reached through Get.
    const auto gp = c.GetAllPathsForRoom("GP", "right");
    // The room has three right-side paths, but gp_doctor_leave is an exit and is left out. The
    // remaining two keep the order in which the text lists them.
    ASSERT_EQ(gp.size(), 2u);
    EXPECT_EQ(gp[0]->Identifier(), "gp_patient");
    EXPECT_EQ(gp[1]->Identifier(), "gp_doctor");
    EXPECT_EQ(c.GetAllPathsForRoom("gp", "left").size(), 2u);
    EXPECT_TRUE(c.GetAllPathsForRoom("gp", "center").empty());
    EXPECT_NE(c.Get("gp_doctor_leave", "right"), nullptr);
    // A room id stored with a capital is never found by room.
    EXPECT_TRUE(c.GetAllPathsForRoom("Break", "right").empty());
    // Of the six authored paths the corridor walk alone counts as idle; the lobby's doctor walk,
    // which is also central, does not.
    ASSERT_EQ(c.GetIdlePaths().size(), 1u);
    EXPECT_EQ(c.GetIdlePaths()[0]->Identifier(), "corridor_idle_0");

    // Paths sorted by room id, each twin right after its path; points by name, unused dropped,
    // the first point of a name wins.
    std::vector<std::string> rooms;
    for (const auto& path : c.Paths()) {
        rooms.push_back(path->RoomId() + "/" + std::string(path->Side()));
    }
    // Four of the six authored paths are mirrored, which gives 4 * 2 + 2 = 10 entries. "Break"
    // comes first because capitals sort before small letters, and its stored capital is also what
    // hides it from the room query, which looks for the lower-case form.
    EXPECT_EQ(rooms, (std::vector<std::string>{"Break/right", "Break/left", "gp/right", "gp/left",
                                               "gp/right", "gp/left", "gp/right", "gp/left",
                                               "lobby/center", "null/center"}));
    std::vector<std::string> points;
    for (const auto& point : c.Points()) {
        points.push_back(point->Name());
    }
    // Four authored points are used by paths, and the two with "_r_" add a left twin each, which
    // makes six. "unused" is named by no path and is gone.
    EXPECT_EQ(points, (std::vector<std::string>{"door", "gp_l_seat", "gp_l_way", "gp_r_seat",
                                                "gp_r_way", "hall"}));
    // Two fixture points are called "door"; the room id tells them apart and shows that the
    // earlier one was kept.
    EXPECT_EQ(c.Points()[0]->RoomId(), "null");
    // The answer has one slot per requested name, in the order asked. An unknown name leaves a
    // null in its slot instead of shortening the list, so callers must check each entry before
    // using it.
    const auto found = c.FindOrdered({"hall", "nothing", "door"});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->Name(), "hall");
    EXPECT_EQ(found[1], nullptr);

    // The reversal is made once and shared.
    AnimationPath* path = c.Get("gp_doctor", "right");
    EXPECT_EQ(path->Reversed().get(), path->Reversed().get());
    EXPECT_TRUE(path->Reversed()->IsLeavePath());
    EXPECT_EQ(Names(*path->Reversed()),
              (std::vector<std::string>{"gp_r_seat", "gp_r_way", "door"}));
    // The path is written with times 0.5, 1.5, and its reversal must swap them together with the
    // points.
    EXPECT_EQ(path->Reversed()->TransitionDurations(), (std::vector<float>{1.5f, 0.5f}));
}

TEST_F(AnimationContainerTest, TransitionsAndCustomPaths) {
    Load(kFixture);
    const AnimationPath* path = Container().Get("lobby_enter", "center");
    ASSERT_NE(path, nullptr);
    // Two points make one transition, so 0 is the single valid index. Both the index just past the
    // end and a negative one are answered with false, not with an exception.
    EXPECT_TRUE(path->HasTransition(0));
    EXPECT_FALSE(path->HasTransition(1));
    EXPECT_FALSE(path->HasTransition(-1));
    // hall (0, 7, 0) -> ground (0, 0, -7); door (0, 1, 0) -> (0, 0, -1); unclamped.
    EXPECT_FLOAT_EQ(path->InterpolateTransition(0, 0.5f).z, -4.0f);
    // The z runs from -7 to -1, a span of 6, so a factor of 2 gives -7 + 2 * 6 = 5, well past the
    // door. A caller that wants to stop at the end point has to limit the factor itself.
    EXPECT_FLOAT_EQ(path->InterpolateTransition(0, 2.0f).z, 5.0f);

    using P = QueloHospitalMobile::Animation::AnimationPoint;
    // A path built straight from points and times belongs to no room and gets fixed defaults: the
    // identifier "customPath", the centre side, and leave rather than enter.
    const AnimationPath custom(
        {std::make_shared<P>("a", 1, 0, 0), std::make_shared<P>("b", 3, 0, 0)}, {2.0f});
    EXPECT_EQ(custom.Identifier(), "customPath");
    EXPECT_TRUE(custom.IsCustom());
    EXPECT_TRUE(custom.IsCenter());
    EXPECT_TRUE(custom.IsLeavePath());
    EXPECT_TRUE(custom.IsValid());
    // 1 + 0.25 * (3 - 1) = 1.5. The x stays positive, so points built directly are already in
    // ground coordinates; the change of axes applies to points read from the text.
    EXPECT_FLOAT_EQ(custom.InterpolateTransition(0, 0.25f).x, 1.5f);
    // A null point is accepted when the path is built. It shows up in IsValid, and interpolating
    // over it throws instead of dereferencing it.
    const AnimationPath gap({std::make_shared<P>("a", 1, 0, 0), nullptr}, {2.0f});
    EXPECT_FALSE(gap.IsValid());
    EXPECT_EQ(FailureOf([&] { (void)gap.InterpolateTransition(0, 0.5f); }),
              "Path '' has no end point for transition 0");
}

TEST_F(AnimationContainerTest, QuotedErrors) {
    Load(kFixture);
    auto& c = Container();
    const AnimationPath* path = c.Get("gp_doctor", "right");
    // Each call is wrapped in a lambda so that it throws inside FailureOf and not while the table
    // is built. The texts are compared in full, including what they name: GetTransitionTime gives
    // the path's identifier, InterpolateTransition the room id.
    const std::vector<std::pair<std::function<void()>, std::string>> cases{
        {[&] { (void)path->GetTransitionTime(2); },
         "Invalid transitionIndex = 2 for AnimationPath = gp_doctor"},
        {[&] { (void)path->InterpolateTransition(-1, 0.0f); },
         "Invalid transitionIndex = -1 for AnimationPath = gp"},
        {[&] { (void)c.Get("gp_doctor", "up"); },
         "Unable to find resultSet for id = gp_doctor and side = up"},
        {[&] { (void)c.GetAllPathsForRoom("gp", ""); }, "Invalid argument! side = "},
        {[&] { (void)c.GetAllPathsForRoom("gp", "middle"); },
         "Unable to find resultSet for roomName = gp and side = middle"},
    };
    for (const auto& [call, message] : cases) {
        EXPECT_EQ(FailureOf(call), message);
    }
}

TEST_F(AnimationContainerTest, BrokenTextsFailByNameAndLeaveTheContainerEmpty) {
    // An unfinished document: two points and an open list of paths. Each case below appends one
    // path and the closing brackets, so the cases differ in that path alone. The points omit most
    // coordinates, yet the failures reported are those of the path.
    const std::string onePath =
        R"({"animationPoints": [{"name": "a"}, {"name": "b", "x": 1}], "animationPaths": [)";
    // A path needs one time fewer than it has points, so two points take exactly one. The first
    // path case has the right count but names the absent "c"; the second has both points but no
    // time. Both give the same message, which is why it mentions the two causes together.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"animationPoints": []})", "AnimationContainer.animationPaths == null"},
        {R"({"animationPaths": []})", "AnimationContainer.animationPoints == null"},
        {R"([1, 2])", "Config/Animations: the text is array, not an object"},
        {R"({"animationPoints": 3, "animationPaths": []})",
         "Config/Animations: animationPoints is number, not an array"},
        {R"({"animationPoints": [{"x": "far"}], "animationPaths": []})",
         "Config/Animations: animationPoints[0].x: expected a number, found string"},
        {onePath + R"({"identifier": "w", "roomId": "r", "animationPoints": ["a", "c"],
                       "transitionDuration": [1]}]})",
         "Config/Animations: the path 'w' of room 'r' names a missing point or has 1 times for 2 "
         "points"},
        {onePath + R"({"identifier": "w", "roomId": "r", "animationPoints": ["a", "b"],
                       "transitionDuration": []}]})",
         "Config/Animations: the path 'w' of room 'r' names a missing point or has 0 times for 2 "
         "points"},
        {onePath + R"({"identifier": "w", "roomId": "r", "animationPoints": ["a", "b"],
                       "transitionDuration": [0]}]})",
         "Config/Animations: the path 'w' of room 'r' has a transition time that is not above 0"},
        {onePath + R"({"identifier": "w", "roomId": "r", "animationPoints": ["a", "b"],
                       "transitionDuration": [-2]}]})",
         "Config/Animations: the path 'w' of room 'r' has a transition time that is not above 0"},
    };
    for (const auto& [text, message] : cases) {
        Container().Reset();
        Container().SetRawData(text);
        // The expected text is searched for inside the message, so the container may put more
        // words around it. On a mismatch the offending document is printed.
        EXPECT_NE(FailureOf([] { Container().Initialize(); }).find(message), std::string::npos)
            << text;
        // A throw from Initialize must not leave a half-built container: it still reports itself
        // as uninitialized and holds no path.
        EXPECT_FALSE(Container().IsInitialized());
        EXPECT_EQ(Container().PathCount(), 0u);
    }
}

class Follower : public IAnimationPathFollower {
public:
    // In the initializer the outer name is the member and the inner one the parameter, so the
    // equal names do not clash.
    explicit Follower(bool performs) : performs(performs) {}
    AnimationPath* CurrentPath() const override { return nullptr; }
    int TransitionIndex() const override { return 0; }
    bool PerformAnimation() const override { return performs; }
    float NormalizedTransitionTime() const override { return 0.0f; }
    Engine::Vector3 FollowOffset() const override { return {}; }
    void PerformPathTick(float deltaTime) override { ticked += deltaTime; }
    void AttachToPath(AnimationPath&) override {}
    void RemoveFromPath(AnimationPath&) override {}

    bool performs;
    // The test steps by 0.5 and then 0.25, so the sum tells which steps arrived: 0.5 the first,
    // 0.25 the second, 0.75 both.
    float ticked = 0.0f;
};

TEST(AnimationController, StepsPerformingFollowersAndRemovesMarkedOnesAfterTheStep) {
    auto& controller = AnimationController::Instance();
    controller.Reset();
    Follower walking(true), standing(false), leaving(true), back(true);
    // walking is added twice, yet the count is four: adding a follower that is already there
    // changes nothing, so it is not ticked twice per step.
    for (Follower* f : {&walking, &standing, &leaving, &back, &walking}) {
        controller.Add(*f);
    }
    EXPECT_EQ(controller.Count(), 4u);
    // Remove merely marks the follower. It is still contained until the next step has run, and
    // adding it again before then cancels the mark.
    controller.Remove(leaving);
    controller.Remove(back);
    controller.Add(back);  // removed and added in one frame: it stays
    EXPECT_TRUE(controller.Contains(leaving));
    controller.PerformAnimationStep(0.5f);
    EXPECT_FLOAT_EQ(walking.ticked, 0.5f);
    EXPECT_FLOAT_EQ(standing.ticked, 0.0f);
    EXPECT_FLOAT_EQ(leaving.ticked, 0.5f);  // marked followers still walk this frame
    EXPECT_FALSE(controller.Contains(leaving));
    EXPECT_TRUE(controller.Contains(back));
    controller.PerformAnimationStep(0.25f);
    EXPECT_FLOAT_EQ(leaving.ticked, 0.5f);
    EXPECT_FLOAT_EQ(back.ticked, 0.75f);
    // The controller works on the followers themselves, as their tick sums show, and these live on
    // this function's stack. Emptying it here keeps the shared instance from holding them after
    // the test returns.
    controller.Reset();
}

// The shipped walking paths: every room of the static data has its places on both sides, and
// the standard walks of the lobby, the corridors and the break room's queue exist.
TEST_F(AnimationContainerTest, ShippedPathsServeEveryRoom) {
    std::ifstream file(QueloTest::ResourcesDir() / "Config" / "Animations.json");
    ASSERT_TRUE(file);
    Load(std::string(std::istreambuf_iterator<char>(file), {}));
    auto& c = Container();
    std::ifstream roomsFile(QueloTest::ResourcesDir() / "Config" / "Assets" / "Rooms.json");
    const auto rooms = nlohmann::json::parse(roomsFile);
    std::set<std::string> seen;
    for (const auto& room : rooms) {
        const std::string id = room["id"];
        const std::string type = room["type"];
        // The insertion stands before the lobby check, so the lobby counts toward the total below
        // although its paths are checked separately. An id listed more than once is examined the
        // first time.
        if (!seen.insert(id).second || id == "lobby") {
            continue;
        }
        // The expected number of places on each side. A room that matches no branch keeps zeros
        // and so must have no patient or doctor path at all.
        int patients = 0, doctors = 0;
        if (type == "treatment" || id == "investive_care_unit") {
            patients = doctors = 1;
        } else if (id == "investigation") {
            patients = 1;
        } else if (id == "observation") {
            patients = 3;
        } else if (id == "waiting") {
            patients = 2;
        } else if (id == "break") {
            doctors = 3;
        }
        for (const char* side : {"left", "right"}) {
            int p = 0, d = 0;
            for (const AnimationPath* path : c.GetAllPathsForRoom(id, side)) {
                // Each comparison adds 0 or 1. The room query returns enter paths alone, so exits
                // do not inflate the counts: a treatment room must give exactly p = 1 and d = 1
                // per side.
                p += path->Type() == "patient";
                d += path->Type() == "doctor";
            }
            EXPECT_EQ(p, patients) << id << " " << side;
            EXPECT_EQ(d, doctors) << id << " " << side;
        }
        EXPECT_TRUE(c.GetAllPathsForRoom(id, "center").empty()) << id;
    }
    // Counts distinct ids, lobby included, so adding or removing a room in Rooms.json means
    // changing this number and perhaps the expected places above.
    EXPECT_EQ(seen.size(), 28u);
    for (const auto& [id, side] :
         std::vector<std::pair<const char*, const char*>>{{"lobby_enter", "center"},
                                                          {"lobby_leave", "center"},
                                                          {"leave_0", "left"},
                                                          {"leave_0", "right"}}) {
        EXPECT_NE(c.Get(id, side), nullptr) << id << " " << side;
    }
    EXPECT_TRUE(c.Get("leave_0", "right")->IsLeavePath());
    for (const char* side : {"left", "right"}) {
        const auto queue = c.GetAllPathsForRoom("waitingqueue", side);
        ASSERT_FALSE(queue.empty()) << side;
        EXPECT_GE(queue[0]->Points().size(), 5u);
    }
    int lobbyPatients = 0;
    for (const AnimationPath* path : c.GetAllPathsForRoom("lobby", "center")) {
        if (path->Type() == "patient") {
            ++lobbyPatients;
            // The room query leaves exits out, so the way back is looked up by name: each lobby
            // patient path needs a central partner whose identifier is its own plus "_leave".
            EXPECT_NE(c.Get(path->Identifier() + "_leave", "center"), nullptr);
        }
    }
    EXPECT_EQ(lobbyPatients, 6);
    EXPECT_FALSE(c.GetIdlePaths().empty());
}

}  // namespace
