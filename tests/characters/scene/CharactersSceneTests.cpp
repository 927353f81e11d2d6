// The characters in the headless scene "Game" on the fake clock: the starting doctor standing in
// the practice, patients arriving every 5 seconds while the lobby has room, walking their lobby
// path and sitting, leaving angry when the lobby's timer runs out, and a reload making each saved
// record's character again at its place.
#include "support/TestPaths.h"
#include "support/TowerRooms.h"

#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "characters/scene/Patient.h"
#include "commerce/BoosterController.h"
#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "core/game/Game.h"
#include "core/language/LanguageLoader.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/DiseaseQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/statistics/GameLogger.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/data/WaitingQueueData.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalFlag.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/StartScreen.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"
#include "world_view/handlers/DoctorPinHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using NonPlayerCharacter::Doctor;
using NonPlayerCharacter::NPC;
using NonPlayerCharacter::NPCController;
using NonPlayerCharacter::NPCStates;
using NonPlayerCharacter::Patient;
using QueloHospitalMobile::StartUpModules;
using QueloHospitalMobile::Hospital::Hospital;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;

constexpr const char* kKey = "Hospital - 0";

class CharactersInTheScene : public QueloTest::GameSceneTest {
protected:
    /// Starts the game and presses Play on the start screen, noting the tick (counted from the
    /// tower's `Built`) at which each patient was registered; the game stands still while the
    /// start screen holds it, so ticks, not frames, measure the game's time.
    void Start() {
        connections.push_back(NPCController::Instance().Added.Add([this](NPC& npc) {
            if (dynamic_cast<Patient*>(&npc) != nullptr) {
                spawned.push_back(ticks);
            }
        }));
        connections.push_back(QueloHospitalMobile::Game::Built.Add([this] { built = true; }));
        connections.push_back(
            QueloHospitalMobile::Game::Tick.Add([this](float) { ticks += built ? 1 : 0; }));
        LoadGame();
        ASSERT_GT(RunUntilRunning(), 0);
        ASSERT_GT(PressPlay(), 0);
    }
    /// Runs frames until the game has ticked `count` more times.
    void Ticks(long long count) {
        const long long until = ticks + count;
        for (int i = 0; ticks < until && i < count + 600; ++i) {
            Frames(1);
        }
        ASSERT_EQ(ticks, until);
    }
    void Relaunch() {
        connections.clear();
        scenes = nullptr;
        loop = nullptr;
        game.reset();
        game = std::make_unique<Quelo::GameHarness>(Quelo::GameHarness::Folders{
            data.Path(), data / "settings.json", QueloTest::ResourcesDir()});
        game->LeaveOutTutorialScripts();
        game->StartHeadless();
        scenes = &game->Scenes();
        loop = &game->Loop();
        spawned.clear();
        built = false;
        ticks = 0;
        frame = 0;
    }

    static Hospital& Tower() { return *HospitalController::Instance()->Active(); }
    static HospitalRoom* Practice() {
        for (HospitalRoom* room : Tower().Rooms()) {
            if (room->Data() && room->Data()->RoomId() == "general_medical_practice") {
                return room;
            }
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> All() {
        std::vector<T*> found;
        for (NPC* npc : NPCController::Instance().All()) {
            if (auto* typed = dynamic_cast<T*>(npc)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    static int LobbyPatients() {
        return Tower()
            .Data()
            ->Lobby()
            ->Holder()
            .Slots()
            .CountOfType<NonPlayerCharacter::PatientData>();
    }
    static void ExpectAtEndOfPath(NPC& npc, float height) {
        auto* holder = dynamic_cast<NonPlayerCharacter::NPCHolderData*>(npc.Data()->Holder());
        ASSERT_NE(holder, nullptr);
        const auto end = holder->GetPath(*npc.Data()).Points().back()->Position();
        EXPECT_NEAR(npc.Position().x, end.x, 1e-3);
        EXPECT_NEAR(npc.Position().z, end.z, 1e-3);
        EXPECT_NEAR(npc.Position().y, height, 1e-3);
    }

    std::vector<long long> spawned;
    bool built = false;
    long long ticks = 0;
};

TEST_F(CharactersInTheScene, TheStartingDoctorStandsInThePracticeWithItsRecordInTheRegistry) {
    Engine::LogCapture log;
    Start();
    Frames(2);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);

    const auto doctors = All<Doctor>();
    ASSERT_EQ(doctors.size(), 1u);
    Doctor& doctor = *doctors[0];
    EXPECT_EQ(doctor.GetSceneObject().Name(), "Doctor(MaleDoc_1)");
    ASSERT_NE(doctor.GetSceneObject().Parent(), nullptr);
    EXPECT_EQ(doctor.GetSceneObject().Parent()->Name(), "StaffController");
    HospitalRoom* practice = Practice();
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(doctor.CurrentRoom(), practice);
    EXPECT_EQ(doctor.State(), NPCStates::Stand);
    EXPECT_TRUE(doctor.HasArrivedRoom());
    EXPECT_FALSE(doctor.IsWalking());
    ExpectAtEndOfPath(doctor, practice->GetTransform().Position().y);
    ASSERT_NE(doctor.Animation(), nullptr);
    EXPECT_EQ(doctor.Animation()->SkinName(), "MaleDoc_1");
    EXPECT_EQ(doctor.Animation()->CurrentAnimationName(), "idle");
    EXPECT_TRUE(doctor.InvokedAfterLoad());
    // The doctor registry ("Doctors") holds the same record.
    const auto& registry = NonPlayerCharacter::DoctorController::Instance().Data();
    ASSERT_EQ(registry.size(), 1u);
    EXPECT_EQ(registry[0].get(), doctor.Data().get());
    // Its interface: the pins of a doctor, bound to it.
    auto* pins = doctor.GetPinHandler<QueloHospitalMobile::Hospital::UI::DoctorPinHandler>();
    ASSERT_NE(pins, nullptr);
    EXPECT_EQ(pins->Doctor(), &doctor);
}

TEST_F(CharactersInTheScene, PatientsArriveEveryFiveSecondsWhileTheLobbyHasRoom) {
    Start();
    // 40 seconds: the lobby fills, then the timer stands.
    Ticks(40 * 30);
    const int places = static_cast<int>(spawned.size());
    ASSERT_GE(places, 3);
    EXPECT_LT(places, 8);
    EXPECT_EQ(LobbyPatients(), places);
    EXPECT_FALSE(Tower().Data()->Lobby()->Holder().HasFreeSpot(nullptr));
    // The first on the first tick after the tower was built, then one every 150 ticks.
    EXPECT_EQ(spawned[0], 1);
    for (std::size_t i = 1; i < spawned.size(); ++i) {
        EXPECT_EQ(spawned[i] - spawned[i - 1], 150) << i;
    }

    // Every patient walked its lobby path and sits, named and parented as a patient.
    for (Patient* patient : All<Patient>()) {
        const std::string name = patient->GetSceneObject().Name();
        EXPECT_TRUE(name == "Adult(Male)" || name == "Adult(Female)" || name == "Child(Male)" ||
                    name == "Child(Female)")
            << name;
        EXPECT_EQ(patient->GetSceneObject().Parent()->Name(), "PatientController");
        EXPECT_EQ(patient->State(), NPCStates::Sit) << name;
        EXPECT_TRUE(patient->Interactable());
        EXPECT_EQ(patient->Animation()->CurrentAnimationName(), "sit_idle");
        EXPECT_EQ(patient->Animation()->SkinName(), patient->Data()->Skin());
        ASSERT_TRUE(patient->Record().Disease());
        EXPECT_EQ(patient->Record().Disease()->UnlockLevel(), 1);
        ExpectAtEndOfPath(*patient, 0.0f);
    }

    // A patient sent away frees its place once its record leaves the lobby; the next one comes
    // after the rest of the wait, 5 seconds, since the timer stood at its start.
    Patient* leaving = All<Patient>().front();
    long long freed = -1;
    connections.push_back(NPC::LeaveRoom.Add([&](NPC& npc) {
        if (&npc == leaving && freed < 0) {
            freed = ticks;
        }
    }));
    const std::size_t before = spawned.size();
    leaving->Transfer();
    Ticks(3 * 30);
    ASSERT_GT(freed, 0);
    EXPECT_EQ(spawned.size(), before);
    Ticks(3 * 30);
    ASSERT_EQ(spawned.size(), before + 1);
    EXPECT_EQ(spawned.back() - freed, 150);
}

TEST_F(CharactersInTheScene, APatientsFootstepsRepeatWhileItWalksAndEndWhenItSits) {
    Start();
    // The second patient, just arrived: the first one's seat is the nearest to the entrance, the
    // second one walks on past it.
    for (int i = 0; i < 30 * 10 && All<Patient>().size() < 2; ++i) {
        Ticks(1);
    }
    ASSERT_EQ(All<Patient>().size(), 2u);
    Ticks(5);
    Patient& patient = *All<Patient>().back();
    ASSERT_EQ(patient.State(), NPCStates::Walk);
    EXPECT_TRUE(patient.SoundReplay());
    Engine::AudioSource* steps = patient.CurrentSound();
    ASSERT_NE(steps, nullptr);
    ASSERT_NE(steps->Clip(), nullptr);
    const float length = steps->Clip()->Length();
    ASSERT_GT(length, 0.0f);

    // One clip later, still walking, the footsteps start again on a new source.
    Ticks(static_cast<long long>(length * 30.0f) + 2);
    ASSERT_EQ(patient.State(), NPCStates::Walk) << "the lobby path is shorter than one step sound";
    EXPECT_TRUE(patient.SoundReplay());
    EXPECT_NE(patient.CurrentSound(), nullptr);
    EXPECT_NE(patient.CurrentSound(), steps);

    // Seated, the footsteps end and nothing starts them again.
    for (int i = 0; i < 30 * 30 && patient.State() != NPCStates::Sit; ++i) {
        Ticks(1);
    }
    ASSERT_EQ(patient.State(), NPCStates::Sit);
    EXPECT_FALSE(patient.SoundReplay());
    Engine::AudioSource* seated = patient.CurrentSound();
    Ticks(static_cast<long long>(length * 30.0f) * 3 + 2);
    EXPECT_FALSE(patient.SoundReplay());
    if (Engine::AudioSource* now = patient.CurrentSound()) {
        EXPECT_EQ(now, seated) << "a sound started for a seated patient";
    }
}

TEST_F(CharactersInTheScene, LobbyPatientsLeaveAngryWhenTheLobbysTimeRunsOut) {
    Start();
    Ticks(16 * 30 - ticks);  // three patients seated, the fourth still walking to its seat
    const auto patients = All<Patient>();
    ASSERT_EQ(patients.size(), 4u);
    ASSERT_TRUE(patients[3]->Driver().IsRunning());
    std::vector<Engine::Ref<Engine::SceneObject>> objects;
    for (Patient* patient : patients) {
        objects.emplace_back(&patient->GetSceneObject());
    }
    int left = 0;
    connections.push_back(NPC::ArrivedRoom.Add([&](NPC& npc) { left += npc.IsLeaving() ? 1 : 0; }));

    clock.AdvanceSeconds(QueloHospitalMobile::Hospital::HospitalLobby::ResetTime() + 1.0);
    // The lobby looks once a second; each patient gets up within 1.5 seconds after.
    Ticks(3 * 30);
    // They got up, angry, and are on their way out; their places are free already.
    for (std::size_t i = 0; i < patients.size(); ++i) {
        ASSERT_TRUE(objects[i]) << i;
        EXPECT_TRUE(patients[i]->IsLeaving()) << i;
        EXPECT_TRUE(patients[i]->IsAngry()) << i;
        EXPECT_EQ(patients[i]->State(), NPCStates::Walk) << i;
        EXPECT_EQ(patients[i]->Data()->Holder(), nullptr) << i;
        EXPECT_FALSE(patients[i]->Interactable()) << i;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(patients[i]->Animation()->CurrentAnimationName(), "disappointed_walk") << i;
    }
    EXPECT_LE(LobbyPatients(), 1);  // one new patient may have come meanwhile
    Ticks(10 * 30);
    EXPECT_EQ(left, 4);
    for (const auto& object : objects) {
        EXPECT_FALSE(object) << "a leaving patient was not destroyed at the exit";
    }
    for (Patient* patient : All<Patient>()) {
        EXPECT_FALSE(patient->IsLeaving());
    }
}

TEST_F(CharactersInTheScene, AReloadMakesEverySavedCharacterAgainAtItsPlace) {
    Start();
    Ticks(11 * 30 - ticks);  // the doctor and three patients
    StartUpModules::Store()->Save();
    StartUpModules::Store()->WaitForWrites();
    std::vector<std::pair<int, std::string>> before;
    for (NPC* npc : NPCController::Instance().All()) {
        if (npc->Data()->Holder() != nullptr) {
            before.emplace_back(npc->Data()->Identifier(), npc->Data()->Skin());
        }
    }
    ASSERT_EQ(before.size(), 4u);  // the doctor and three patients

    Relaunch();
    Engine::LogCapture log;
    Start();
    Frames(2);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    for (const auto& [id, skin] : before) {
        NPC* npc = NPCController::Instance().Get<NPC>(id);
        ASSERT_NE(npc, nullptr) << id;
        EXPECT_EQ(npc->Data()->Skin(), skin);
        EXPECT_TRUE(npc->InvokedAfterLoad() || dynamic_cast<Patient*>(npc) != nullptr);
        if (auto* patient = dynamic_cast<Patient*>(npc)) {
            // Snapped to its seat, sitting, without walking there again.
            EXPECT_EQ(patient->State(), NPCStates::Sit);
            EXPECT_FALSE(patient->Driver().IsRunning());
            ExpectAtEndOfPath(*patient, 0.0f);
        }
    }
}

TEST_F(CharactersInTheScene, TheFactoryRefusesCharactersThatCannotBeBeforeMakingAnObject) {
    using NonPlayerCharacter::NPCFactory;
    Start();
    const auto failure = [](auto&& make) {
        try {
            make();
        } catch (const NPCFactory::NPCFactoryException& e) {
            return std::string(e.what());
        }
        return std::string("(no failure)");
    };
    const auto objects = [] {
        std::vector<Engine::SceneObject*> all;
        for (const char* name : {"Doctor(Male)", "Guide(Female)", "Guide(Male)", "Nurse(Female)"}) {
            if (Engine::SceneObject* found = Engine::SceneObject::Find(name)) {
                all.push_back(found);
            }
        }
        return all.size();
    };
    const std::size_t before = objects();
    EXPECT_EQ(failure([] {
                  (void)NPCFactory::InstantiateNPC(NPCTypes::Doctor, NPCGenders::Male,
                                                   NPCAge::Child);
              }),
              "Invalid age 'Child' for type 'Doctor'!");
    EXPECT_EQ(failure([] {
                  (void)NPCFactory::InstantiateNPC(NPCTypes::Guide, NPCGenders::Female,
                                                   NPCAge::Adult);
              }),
              "Invalid gender 'Female' for type 'Guide'!");
    // The guide has no record: refused before its scene object is made.
    EXPECT_NE(
        failure([] { (void)NPCFactory::Create(NPCTypes::Guide, NPCGenders::Male, NPCAge::Adult); }),
        "(no failure)");
    // A nurse's record has no walking character (the nurse of a room is decorative).
    EXPECT_NE(failure([] {
                  (void)NPCFactory::Create(NPCTypes::Nurse, NPCGenders::Female, NPCAge::Adult);
              }),
              "(no failure)");
    Frames(1);
    EXPECT_EQ(objects(), before);

    // A child patient is named for its age and shows the child's body.
    const auto disease = All<Patient>().front()->Record().Disease();
    NPC& child = NPCFactory::Create(NPCTypes::Patient, NPCGenders::Female, NPCAge::Child, disease);
    EXPECT_EQ(child.GetSceneObject().Name(), "Child(Female)");
    EXPECT_FALSE(child.GetSceneObject().FindChild("AdultSkeleton")->ActiveSelf());
    EXPECT_TRUE(child.GetSceneObject().FindChild("ChildSkeleton")->ActiveSelf());
    EXPECT_EQ(static_cast<Patient&>(child).Animation()->GetSceneObject().Name(), "ChildSkeleton");
    NPC& doctor = NPCFactory::Create(NPCTypes::Doctor, NPCGenders::Female, NPCAge::Adult);
    EXPECT_EQ(doctor.GetSceneObject().Name().rfind("Doctor(FemaleDoc_", 0), 0u)
        << doctor.GetSceneObject().Name();
}

// The game's load parses the skeletons every kind of character shows: the first patients to
// arrive, a child and a new doctor parse none (a parse there is a file's JSON read in play).
TEST_F(CharactersInTheScene, NoCharacterParsesASkeletonAfterTheGameLoad) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    std::size_t atPlay = 0;
    for (int i = 0; i < 300 && atPlay == 0; ++i) {
        Frames(1);
        auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
        if (screen != nullptr && screen->PlayEnabled()) {
            atPlay = Engine::SkeletonData::Parsed();
            screen->OnPlay();
        }
    }
    ASSERT_GT(atPlay, 0u) << "Play offered, with skeletons parsed by the load";
    for (int i = 0; i < 30 * 12 && All<Patient>().size() < 2; ++i) {
        Frames(1);
    }
    ASSERT_GE(All<Patient>().size(), 2u);
    using NonPlayerCharacter::NPCFactory;
    const auto disease = All<Patient>().front()->Record().Disease();
    (void)NPCFactory::Create(NPCTypes::Patient, NPCGenders::Female, NPCAge::Child, disease);
    (void)NPCFactory::Create(NPCTypes::Doctor, NPCGenders::Male, NPCAge::Adult);
    Frames(2);
    EXPECT_EQ(Engine::SkeletonData::Parsed(), atPlay);
}

TEST_F(CharactersInTheScene, TapsReachEveryInteractableCharacterUnderThePoint) {
    using QueloHospitalMobile::Hospital::UI::PinHandler;
    Engine::InputSimulator hand(Engine::Input::State());
    std::map<const PinHandler*, int> tapped;
    auto counting = PinHandler::Clicked.Add(
        [&](PinHandler& handler, const QueloHospitalMobile::PinEventArgs&) { ++tapped[&handler]; });
    Start();
    Ticks(11 * 30 - ticks);
    auto patients = All<Patient>();
    ASSERT_GE(patients.size(), 2u);
    Patient& a = *patients[0];
    Patient& b = *patients[1];
    ASSERT_EQ(a.State(), NPCStates::Sit);
    ASSERT_EQ(b.State(), NPCStates::Sit);
    const auto clicks = [&](Patient& p) { return tapped[p.GetPinHandler<PinHandler>()]; };
    const auto tap = [&](Engine::Vector3 world) {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        hand.Click(Engine::Vector2(s.x, s.y));
        Frames(20);
    };
    const auto middle = [](Patient& p) {
        return p.GetComponent<Engine::BoxCollider>()->Bounds().center;
    };

    tap(middle(a));
    EXPECT_EQ(clicks(a), 1);
    EXPECT_EQ(clicks(b), 0);
    // Two characters under the point are both tapped.
    b.GetTransform().SetPosition(a.GetTransform().Position());
    tap(middle(a));
    EXPECT_EQ(clicks(a), 2);
    EXPECT_EQ(clicks(b), 1);
    // One that is not interactable (a walking patient) is passed over, the other still tapped.
    b.SetInteractable(false);
    tap(middle(a));
    EXPECT_EQ(clicks(a), 3);
    EXPECT_EQ(clicks(b), 1);
    // A tap on no character reaches none.
    tap(middle(a) + Engine::Vector3(0, 30, 0));
    EXPECT_EQ(clicks(a), 3);
    EXPECT_EQ(clicks(b), 1);
}

TEST_F(CharactersInTheScene, TheQueriesListLobbyPatientsByRewardAndDoctorsByTab) {
    using NonPlayerCharacter::NPCControllerExtension;
    Engine::LogCapture log;
    Start();
    Ticks(16 * 30 - ticks);  // three seated, a fourth walking in
    auto& registry = NPCController::Instance();
    const auto lobby = registry.GetPatientsInLobby();
    ASSERT_EQ(lobby.size(), 3u) << "the walking patient is not offered";
    for (std::size_t i = 1; i < lobby.size(); ++i) {
        const int before = lobby[i - 1]->Record().Disease()->BaseReward();
        const int after = lobby[i]->Record().Disease()->BaseReward();
        EXPECT_GE(before, after);
        if (before == after) {  // ties keep the order of registration
            const auto& all = registry.All();
            EXPECT_LT(std::find(all.begin(), all.end(), lobby[i - 1]),
                      std::find(all.begin(), all.end(), lobby[i]));
        }
    }
    // The practice's patients: those whose disease it treats, by reward.
    for (Patient* patient : registry.GetPatientsForRoom(*Practice())) {
        EXPECT_EQ(patient->Record().Disease()->Room(), "general_medical_practice");
    }

    Doctor* doctor = All<Doctor>().front();
    using Tab = DoctorTabTypes;
    EXPECT_EQ(NPCControllerExtension::GetDoctorsForTab(registry, Tab::Treatment),
              std::vector<Doctor*>{doctor});
    // In a treatment room without a patient and treating nothing: free for training.
    EXPECT_EQ(NPCControllerExtension::GetDoctorsForTab(registry, Tab::Training),
              std::vector<Doctor*>{doctor});
    EXPECT_TRUE(NPCControllerExtension::GetDoctorsForTab(registry, Tab::Assign).empty());
    EXPECT_TRUE(NPCControllerExtension::GetDoctorsForTab(registry, Tab::Break).empty());
    try {
        (void)NPCControllerExtension::GetDoctorsForTab(registry, Tab::Buy);
        ADD_FAILURE() << "the Buy tab lists no doctors";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid tab type! Buy");
    }
    EXPECT_TRUE(NPCControllerExtension::GetDoctorsForTab(registry, static_cast<Tab>(7)).empty());
    EXPECT_TRUE(log.Contains("Unknown tab type! 7"));
    EXPECT_EQ(NPCControllerExtension::CountDoctorsOnRoof(registry), 0);
    EXPECT_EQ(NPCControllerExtension::CountDoctorsByCurrency(registry, false), 1);
    EXPECT_EQ(NPCControllerExtension::CountDoctorsByCurrency(registry, true), 0);
    EXPECT_FALSE(NPCControllerExtension::IsAnyDoctorInTraining(registry));
    // A patient renamed as the power-pin patient is found; once destroyed it is unregistered.
    Patient* power = All<Patient>().back();
    power->GetSceneObject().SetName("PowerPinPatient");
    EXPECT_TRUE(NPCControllerExtension::IsPowerPinPatientAvailable(registry));
    Engine::Destroy(&power->GetSceneObject());
    EXPECT_FALSE(NPCControllerExtension::IsPowerPinPatientAvailable(registry));
}

// The doctor the practice would favour: the deepest specialisation in its kind first, then the
// most attribute levels; without a specialised doctor the most attribute levels alone; a tie goes
// to the doctor registered later.
TEST_F(CharactersInTheScene, TheFavouredDoctorOfARoomIsTheDeepestSpecialistThenTheStrongest) {
    using NonPlayerCharacter::NPCControllerExtension;
    Start();
    auto& registry = NPCController::Instance();
    HospitalRoom* practice = Practice();
    ASSERT_NE(practice, nullptr);
    struct Hire {
        const char* specialisation;  // nullptr: none
        int level;
        int attributes;  // the sum of the three attribute levels, each at most 5
    };
    struct Case {
        const char* name;
        std::vector<Hire> doctors;
        int favoured;  // index into doctors; -1: none
    };
    constexpr const char* kPractice = "general_medical_practice";
    const std::vector<Case> cases = {
        {"no doctors", {}, -1},
        {"the deeper specialisation before more attributes",
         {{kPractice, 3, 0}, {kPractice, 2, 12}},
         0},
        {"equal specialisations: more attributes", {{kPractice, 2, 4}, {kPractice, 2, 2}}, 0},
        {"a specialist before a stronger doctor without it",
         {{nullptr, 0, 15}, {kPractice, 1, 0}},
         1},
        {"no specialist: more attributes, another room's specialisation counting for nothing",
         {{"dermatology", 6, 3}, {nullptr, 0, 5}, {nullptr, 0, 4}},
         1},
        {"specialists tied: the later", {{kPractice, 2, 3}, {kPractice, 2, 3}, {nullptr, 0, 9}}, 1},
        {"no specialist, tied: the later", {{nullptr, 0, 2}, {nullptr, 0, 2}, {nullptr, 0, 1}}, 1},
        {"the room's kind in capitals is the same kind",
         {{"GENERAL_MEDICAL_PRACTICE", 1, 0}, {nullptr, 0, 9}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (NPC* npc : std::vector<NPC*>(registry.All())) {
            if (dynamic_cast<Doctor*>(npc) != nullptr) {
                registry.Remove(*npc);
                Engine::Destroy(&npc->GetSceneObject());
            }
        }
        Frames(1);
        std::vector<Doctor*> hired;
        for (const Hire& h : c.doctors) {
            auto record = NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male,
                                                                           "MaleDoc_1", false);
            if (h.specialisation != nullptr) {
                record->Specifications().Add(
                    std::make_shared<NonPlayerCharacter::Doctors::Specification>(h.specialisation,
                                                                                 h.level));
            }
            int left = h.attributes;
            for (int i = 0; i < record->Attributes().Count(); ++i) {
                record->Attributes()[i]->SetLevel(std::min(left, 5));
                left -= record->Attributes()[i]->Level();
            }
            ASSERT_EQ(left, 0);
            hired.push_back(registry.CreateDoctor(record));
            ASSERT_NE(hired.back(), nullptr);
        }
        EXPECT_EQ(NPCControllerExtension::GetFavorizedDoctor(registry, *practice),
                  c.favoured < 0 ? nullptr : hired[static_cast<std::size_t>(c.favoured)]);
    }
}

TEST_F(CharactersInTheScene, EveryRegisteredDoctorsRecordCanBeMadeIntoASceneDoctorInItsOrder) {
    Start();
    auto& registry = NPCController::Instance();
    for (NPC* npc : std::vector<NPC*>(registry.All())) {
        if (dynamic_cast<Doctor*>(npc) != nullptr) {
            registry.Remove(*npc);
            Engine::Destroy(&npc->GetSceneObject());
        }
    }
    Frames(1);
    auto& doctors = NonPlayerCharacter::DoctorController::Instance();
    for (const char* skin : {"MaleDoc_1", "MaleDoc_2"}) {
        doctors.Add(
            NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, skin, false));
    }
    const auto records = doctors.Data();
    ASSERT_GE(records.size(), 2u);

    NonPlayerCharacter::NPCControllerExtension::CreateFromData(registry);
    std::vector<const NonPlayerCharacter::NPCData*> made;
    for (NPC* npc : registry.All()) {
        if (dynamic_cast<Doctor*>(npc) != nullptr) {
            made.push_back(npc->Data().get());
        }
    }
    ASSERT_EQ(made.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(made[i], records[i].get()) << "doctor " << i;
    }
}

TEST_F(CharactersInTheScene, HiringPaysEveryOfferOfTheDoctorFirstOrNoneAndDropsAnUnpaidOne) {
    Start();
    auto& registry = NPCController::Instance();
    auto& player = QueloHospitalMobile::Game::Current()->Player();
    struct Case {
        const char* name;
        std::vector<Price> offers;
        bool hired;
    };
    const std::vector<Case> cases = {
        {"offered by nobody", {}, true},
        {"one payable offer", {Price(Currencies::SoftCurrency, 400)}, true},
        {"two offers of one currency",
         {Price(Currencies::SoftCurrency, 300), Price(Currencies::SoftCurrency, 500)},
         true},
        // Each payable alone, not both: nothing is charged.
        {"two that are not payable together",
         {Price(Currencies::SoftCurrency, 700), Price(Currencies::SoftCurrency, 700)},
         false},
        {"a premium price beyond the balance",
         {Price(Currencies::SoftCurrency, 10), Price(Currencies::HardCurrency, 500)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.Add(Currencies::SoftCurrency, 1000 - player.Get(Currencies::SoftCurrency));
        const int premium = player.Get(Currencies::HardCurrency);
        Doctor* bought = registry.CreateDoctor();
        ASSERT_NE(bought, nullptr);
        registry.SetBuffer(bought);
        const Engine::Ref<Engine::SceneObject> object(&bought->GetSceneObject());
        int removed = 0;
        NPCController::Offers::PricesFor = [&](const NonPlayerCharacter::NPCData& record) {
            return &record == bought->Data().get() ? c.offers : std::vector<Price>{};
        };
        NPCController::Offers::Remove = [&](const NonPlayerCharacter::NPCData&) { ++removed; };
        NPCController::Offers::Buy = nullptr;  // the case's prices are charged one by one
        int hired = 0;
        auto heard = NPCController::Hired.Add([&](NPC& npc) { hired += &npc == bought ? 1 : 0; });

        EXPECT_EQ(registry.CanBeHired(*bought), c.hired);
        registry.OnAssignDisabled();
        Frames(1);
        EXPECT_EQ(registry.Buffer(), nullptr);
        int soft = 0;
        int hard = 0;
        for (const Price& price : c.offers) {
            (price.Currency() == Currencies::SoftCurrency ? soft : hard) +=
                static_cast<int>(price.Value());
        }
        EXPECT_EQ(hired, c.hired ? 1 : 0);
        EXPECT_EQ(removed, c.hired ? 1 : 0);
        EXPECT_EQ(player.Get(Currencies::SoftCurrency), c.hired ? 1000 - soft : 1000);
        EXPECT_EQ(player.Get(Currencies::HardCurrency), c.hired ? premium - hard : premium);
        // An unpaid doctor is dropped as on an aborted assignment: unregistered and destroyed.
        EXPECT_EQ(static_cast<bool>(object), c.hired);
        if (c.hired) {
            EXPECT_TRUE(registry.Contains(*bought));
        }
    }
    // An aborted assignment drops the bought doctor without hiring it.
    int hired = 0;
    auto heard = NPCController::Hired.Add([&](NPC&) { ++hired; });
    Doctor* bought = registry.CreateDoctor();
    const Engine::Ref<Engine::SceneObject> object(&bought->GetSceneObject());
    registry.SetBuffer(bought);
    registry.OnAssignAborted();
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(registry.Buffer(), nullptr);
    EXPECT_EQ(hired, 0);
    NPCController::Offers::PricesFor = nullptr;
    NPCController::Offers::Remove = nullptr;
}

TEST_F(CharactersInTheScene, TheFirstPatientSitsAtOnceAtTheEndOfItsLobbyPath) {
    Start();
    Frames(2);
    NPC* first = NPCController::Instance().CreateFirstPatient();
    ASSERT_NE(first, nullptr);
    auto& patient = static_cast<Patient&>(*first);
    EXPECT_TRUE(NPCController::Instance().Contains(patient));
    EXPECT_EQ(patient.Record().DiseasePrototypeId(), "barfritis");
    EXPECT_EQ(patient.Record().Gender(), NPCGenders::Male);
    EXPECT_EQ(patient.Record().Age(), NPCAge::Adult);
    EXPECT_EQ(patient.CurrentRoom(), static_cast<HospitalRoom*>(Tower().Lobby()));
    EXPECT_EQ(patient.State(), NPCStates::Sit);
    EXPECT_FALSE(patient.Driver().IsRunning());
    ExpectAtEndOfPath(patient, 0.0f);
}

// Swap mode hides the characters: every skeleton and canvas on a character or below it, the
// inactive parts included, is switched off and nothing else changes; the end of the mode switches
// them on again. Canvases that are not the characters' (the rooms' overlays) stay as they were.
TEST_F(CharactersInTheScene, SwapModeSwitchesOffEveryCharactersSkeletonsAndCanvasesOnly) {
    Start();
    Ticks(12 * 30);  // the doctor and three patients
    using namespace NonPlayerCharacter;
    ASSERT_NE(NPCController::Instance().Create(
                  NPCFactory::CreateData(NPCTypes::Patient, NPCGenders::Female, NPCAge::Child,
                                         All<Patient>().front()->Record().Disease())),
              nullptr);
    Frames(2);
    struct Part {
        Engine::Component* component;
        bool hidden;  // a skeleton or a canvas
        bool enabled;
    };
    std::vector<Part> parts;
    std::size_t inactive = 0;
    for (NPC* npc : NPCController::Instance().All()) {
        std::vector<Engine::Component*> below;
        npc->GetSceneObject().GetComponentsInChildren(below, true);
        for (Engine::Component* component : below) {
            const bool hidden = dynamic_cast<Engine::SkeletonAnimation*>(component) != nullptr ||
                                dynamic_cast<Engine::Canvas*>(component) != nullptr;
            parts.push_back({component, hidden, component->Enabled()});
            inactive += hidden && !component->GetSceneObject().ActiveInHierarchy() ? 1 : 0;
        }
    }
    std::vector<Engine::Canvas*> rooms;
    Tower().GetSceneObject().GetComponentsInChildren(rooms, true);
    ASSERT_FALSE(rooms.empty());
    const auto roomsEnabled = [&] {
        return std::count_if(rooms.begin(), rooms.end(),
                             [](const Engine::Canvas* c) { return c->Enabled(); });
    };
    const auto before = roomsEnabled();
    ASSERT_GE(std::count_if(parts.begin(), parts.end(), [](const Part& p) { return p.hidden; }), 5);
    ASSERT_GE(inactive, 1u) << "the child's unused adult body";

    HospitalRoom::Swap::Enable();
    for (const Part& part : parts) {
        EXPECT_EQ(part.component->Enabled(), part.hidden ? false : part.enabled)
            << part.component->Name();
    }
    EXPECT_EQ(roomsEnabled(), before);
    HospitalRoom::Swap::Disable();
    for (const Part& part : parts) {
        EXPECT_EQ(part.component->Enabled(), part.hidden ? true : part.enabled)
            << part.component->Name();
    }
    EXPECT_EQ(roomsEnabled(), before);
}

// The end of swap mode switches on again what its start switched off, frames later: a character
// that left meanwhile (freed with its parts) is passed over, and a part moved away from the
// characters comes back on where it is now.
TEST_F(CharactersInTheScene, SwapModeEndsByShowingWhatItHidEvenWhenCharactersLeftOrPartsMoved) {
    Start();
    Ticks(12 * 30);  // the doctor and three patients
    using namespace NonPlayerCharacter;
    const std::vector<Patient*> patients = All<Patient>();
    ASSERT_GE(patients.size(), 2u);
    const auto partsOf = [](NPC& npc) {
        std::vector<Engine::Component*> found;
        std::vector<Engine::Component*> below;
        npc.GetSceneObject().GetComponentsInChildren(below, true);
        for (Engine::Component* component : below) {
            if (dynamic_cast<Engine::SkeletonAnimation*>(component) != nullptr ||
                dynamic_cast<Engine::Canvas*>(component) != nullptr) {
                found.push_back(component);
            }
        }
        return found;
    };
    Patient& staying = *patients.back();
    std::vector<Engine::Canvas*> canvases;
    staying.GetSceneObject().GetComponentsInChildren(canvases, true);
    ASSERT_FALSE(canvases.empty());
    Engine::Canvas& moved = *canvases.front();
    const std::vector<Engine::Component*> kept = partsOf(staying);

    HospitalRoom::Swap::Enable();
    ASSERT_FALSE(moved.Enabled());
    Engine::Destroy(&patients.front()->GetSceneObject());
    moved.GetSceneObject().SetParent(&Tower().GetSceneObject());
    Frames(3);  // the patient who left is freed
    HospitalRoom::Swap::Disable();

    EXPECT_TRUE(moved.Enabled());
    for (Engine::Component* component : kept) {
        EXPECT_TRUE(component->Enabled()) << component->Name();
    }
}

TEST_F(CharactersInTheScene, ReloadingADoctorRepairsWhatItsRoomCannotHold) {
    using QueloHospitalMobile::Hospital::UI::DoctorPinHandler;
    using QueloHospitalMobile::Hospital::UI::PinTypes;
    Start();
    Frames(2);
    auto& registry = NPCController::Instance();
    Doctor& doctor = *All<Doctor>().front();
    auto& record = doctor.Record();
    const int stamina = record.CurrentStamina();
    auto* pins = doctor.GetPinHandler<DoctorPinHandler>();
    ASSERT_NE(pins, nullptr);
    {
        // An exhausted doctor only gets its break pin, whatever else is wrong with it.
        Engine::LogCapture log;
        record.SetExhausted();
        record.Processor().AddProcess(
            std::make_shared<QueloHospitalMobile::Processes::Recovery>(300, true));
        registry.ReloadDoctor(&doctor);
        EXPECT_TRUE(log.Contains("[NPCController: Found exhausted doctor! (Doctor("));
        EXPECT_EQ(pins->Current(), PinTypes::Break);
        EXPECT_EQ(doctor.CurrentRoom(), Practice());
        EXPECT_TRUE(record.Processor().FirstOrDefault<QueloHospitalMobile::Processes::Recovery>());
    }
    {
        // Rested again, its rest in the practice is ended and it is sent to the lobby.
        Engine::LogCapture log;
        record.SetRecovered();
        record.Processor().AddProcess(
            std::make_shared<QueloHospitalMobile::Processes::Recovery>(300, true));
        ASSERT_TRUE(record.IsInRecovery());
        registry.ReloadDoctor(&doctor);
        EXPECT_TRUE(log.Contains("Found doctor in breakroom without recovery."));
        EXPECT_FALSE(record.Processor().FirstOrDefault<QueloHospitalMobile::Processes::Recovery>());
        EXPECT_EQ(record.CurrentStamina(), stamina);
        EXPECT_EQ(doctor.CurrentRoom(), static_cast<HospitalRoom*>(Tower().Lobby()));
    }
    {
        // A training off the roof is reported and the record saved again.
        Engine::LogCapture log;
        int changed = 0;
        auto heard = record.HasChanged.Add([&](NonPlayerCharacter::NPCData&) { ++changed; });
        auto training = std::make_shared<QueloHospitalMobile::Processes::Training>(
            100, Engine::Clock::UtcNow());
        record.Processor().AddProcess(training);
        training->Start();
        ASSERT_TRUE(record.IsInTraining());
        registry.ReloadDoctor(&doctor);
        EXPECT_TRUE(log.Contains("Found doctor in training without trainig."));
        EXPECT_GE(changed, 1);
    }
    {
        // Characters the registry does not hold are only reported.
        Engine::LogCapture log;
        registry.Remove(doctor);
        registry.ReloadDoctor(&doctor);
        registry.ReloadPatient(nullptr);
        EXPECT_TRUE(log.Contains("[NPCController: found nonactive doctor member!]"));
        EXPECT_TRUE(log.Contains("[NPCController: found nonactive patient member!]"));
        EXPECT_EQ(doctor.CurrentRoom(), static_cast<HospitalRoom*>(Tower().Lobby()));
        registry.Add(doctor);
    }
}

TEST(PatientRewards, ATreatmentPaysBySkillBoosterOrTheChiefDoctorsBonus) {
    using Payment = Patient::Payment;
    const std::vector<Price> rewards = {Price(Currencies::Experience, 8, true),
                                        Price(Currencies::SoftCurrency, 100, true)};
    struct Case {
        const char* name;
        std::optional<float> skill;
        bool booster;
        float expected;
    };
    const Case cases[] = {
        {"a doctor of skill 1.2", 1.2f, false, 120.0f},
        {"with the money booster (impact 1)", 1.2f, true, 440.0f},
        {"no doctor (chief doctor's bonus 0.25)", std::nullopt, false, 125.0f},
        // The booster needs a doctor: without one the chief doctor's bonus applies.
        {"no doctor, booster on", std::nullopt, true, 125.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Payment> paid =
            Patient::RewardPayments(rewards, c.skill, c.booster && c.skill, 1.0f, 0.25f);
        ASSERT_EQ(paid.size(), 2u);
        // Experience is paid as it is.
        EXPECT_EQ(paid[0].credit.Currency(), Currencies::Experience);
        EXPECT_FLOAT_EQ(paid[0].credit.Value() * paid[0].factor, 8.0f);
        EXPECT_EQ(paid[1].credit.Currency(), Currencies::SoftCurrency);
        EXPECT_TRUE(paid[1].credit.IsInverted());
        EXPECT_NEAR(paid[1].credit.Value() * paid[1].factor, c.expected, 1e-3);
    }
}

class TreatmentInTheScene : public CharactersInTheScene {
protected:
    /// A seated lobby patient, sent to the practice; frames run until it stands there.
    Patient& SendToThePractice() {
        Ticks(6 * 30);
        Patient* patient = nullptr;
        for (Patient* p : All<Patient>()) {
            if (p->State() == NPCStates::Sit &&
                p->Record().Disease()->Room() == "general_medical_practice") {
                patient = p;
                break;
            }
        }
        EXPECT_NE(patient, nullptr);
        patient->AttachToRoom(Practice());
        for (int i = 0; i < 30 * 30 && !patient->HasArrivedRoom(); ++i) {
            Frames(1);
        }
        EXPECT_TRUE(patient->HasArrivedRoom());
        EXPECT_EQ(patient->CurrentRoom(), Practice());
        return *patient;
    }
    static std::shared_ptr<QueloHospitalMobile::Processes::Treatment> TreatmentOf(Patient& p) {
        return p.Record().Processor().FirstOrDefault<QueloHospitalMobile::Processes::Treatment>();
    }
    static int Cured() { return StartUpModules::Store()->Get<int>("PatientsCured", 0); }
    /// A finished room of that kind on a new floor's left side; its view.
    static HospitalRoom& Place(const std::string& id) {
        return QueloTest::TowerRooms::ViewOf(
            Tower(), QueloTest::TowerRooms::PlaceOnNewFloor(Tower(), true, id));
    }
    /// Runs frames until `done` holds (at most a minute of game time).
    template <class Done>
    void Until(Done&& done) {
        for (int i = 0; i < 60 * 30 && !done(); ++i) {
            Frames(1);
        }
    }
};

TEST_F(TreatmentInTheScene, APatientIsTreatedOnArrivalCollectedPaidAndLeavesWithJoy) {
    Engine::LogCapture log;
    Start();
    Doctor& doctor = *All<Doctor>().front();
    const int stamina = doctor.Record().CurrentStamina();
    ASSERT_GT(stamina, 0);
    Patient& patient = SendToThePractice();
    const Engine::Ref<Engine::SceneObject> object(&patient.GetSceneObject());
    int cured = 0;
    connections.push_back(Patient::Cured.Add([&](NPC&) { ++cured; }));
    const auto treatment = TreatmentOf(patient);
    ASSERT_NE(treatment, nullptr) << "no treatment on arrival";
    EXPECT_TRUE(treatment->IsRunning());
    // A doctor of speed level 0: the disease's whole time.
    EXPECT_EQ(treatment->Duration(), patient.Record().InitialTreatmentDuration());
    EXPECT_EQ(patient.State(), NPCStates::Treatment);
    EXPECT_FALSE(patient.Interactable());
    EXPECT_EQ(doctor.Animation()->CurrentAnimationName(), "general_medical_practice");

    clock.AdvanceSeconds(treatment->Duration() + 1.0);
    Ticks(3 * 30);  // the room's refresher wakes about a second after the end
    ASSERT_TRUE(treatment->HasEnded());
    EXPECT_EQ(Cured(), 1);
    // "sit" is not taken from the treatment: the patient keeps its pose until it leaves.
    EXPECT_EQ(patient.State(), NPCStates::Treatment);
    EXPECT_FALSE(patient.Interactable()) << "the result's pin takes the taps";
    EXPECT_EQ(doctor.Animation()->CurrentAnimationName(), "idle");
    EXPECT_EQ(cured, 1);
    // Announced again (as after a load), the end is not counted nor told again.
    treatment->InvokeBaseEvents();
    EXPECT_EQ(Cured(), 1);
    EXPECT_EQ(cured, 1);

    auto& player = QueloHospitalMobile::Game::Current()->Player();
    const int soft = player.Get(Currencies::SoftCurrency);
    const int xp = player.Xp();
    const auto rewards = patient.Record().TreatmentRewards();
    treatment->Collect();
    // Skill level 0: the doctor's skill value is 1, the rewards are paid as they are.
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), soft + static_cast<int>(rewards[1].Value()));
    EXPECT_EQ(player.Xp(), xp + static_cast<int>(rewards[0].Value()));
    EXPECT_EQ(doctor.Record().CurrentStamina(), stamina - 1);
    EXPECT_TRUE(patient.Record().IsCured());
    EXPECT_TRUE(patient.IsLeaving());
    EXPECT_EQ(patient.State(), NPCStates::Leaving);
    EXPECT_EQ(patient.Animation()->CurrentAnimationName(), "joy");
    EXPECT_EQ(patient.Data()->Holder(), nullptr);
    Ticks(30 * 30);
    EXPECT_FALSE(object) << "the cured patient was not destroyed at the exit";
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
}

TEST_F(TreatmentInTheScene, ATreatmentWaitsForADoctorWithStaminaLeftAndStartsWhenOneJoins) {
    Start();
    std::vector<std::string> messages;
    Patient::Services::ShowMessage = [&](const std::string& key) { messages.push_back(key); };
    Doctor& tired = *All<Doctor>().front();
    tired.Record().SetExhausted();
    Patient& patient = SendToThePractice();
    Frames(2);
    EXPECT_EQ(TreatmentOf(patient), nullptr) << "an exhausted doctor started a treatment";
    EXPECT_TRUE(patient.Interactable());
    EXPECT_EQ(messages, std::vector<std::string>{"message_doctorIsRested"});

    // The tired doctor goes; a new one walks in, and the waiting patient's treatment starts
    // once it stands in the room.
    tired.AttachToRoom(Tower().Lobby());
    Doctor* fresh = NPCController::Instance().CreateDoctor();
    ASSERT_NE(fresh, nullptr);
    fresh->AttachToRoom(Practice());
    // Made as the doctor joins the room (its time runs from then), begun once it stands there.
    ASSERT_NE(TreatmentOf(patient), nullptr);
    EXPECT_FALSE(fresh->HasArrivedRoom());
    EXPECT_EQ(patient.State(), NPCStates::Sit);
    Until([&] { return patient.State() == NPCStates::Treatment; });
    EXPECT_EQ(patient.State(), NPCStates::Treatment);
    EXPECT_TRUE(fresh->HasArrivedRoom());
    EXPECT_EQ(fresh->Animation()->CurrentAnimationName(), "general_medical_practice");
    Patient::Services::ShowMessage = nullptr;
}

// The game tells the player why a patient waits (the information dialog shows the notice) and
// pays a treatment collected under the money booster by (1 + skill) x (1 + impact), using up one
// of the booster's charges.
TEST_F(TreatmentInTheScene, TheGameShowsTheRestedNoticeAndPaysTheMoneyBooster) {
    Start();
    auto& dialogs = QueloHospitalMobile::UI::DialogContainer::Instance();
    auto* information = dialogs.Get<QueloHospitalMobile::UI::InformationDialog>();
    ASSERT_NE(information, nullptr);
    Doctor& doctor = *All<Doctor>().front();
    const int stamina = doctor.Record().CurrentStamina();
    doctor.Record().SetExhausted();
    Patient& waiting = SendToThePractice();
    Frames(30);
    EXPECT_EQ(TreatmentOf(waiting), nullptr);
    ASSERT_TRUE(information->IsOpen());
    const std::string notice =
        QueloHospitalMobile::Language::LanguageLoader::Instance().GetTranslation(
            "message_doctorIsRested");
    std::vector<Engine::Text*> texts;
    information->GetSceneObject().GetComponentsInChildren(texts, true);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Engine::Text* text) {
        return text->GetText() == notice;
    })) << notice;
    information->OnClick();
    Frames(30);

    // Rested again, the doctor treats the waiting patient; the booster is in force.
    using QueloHospitalMobile::Boosters::BoosterController;
    using QueloHospitalMobile::Boosters::Boosts;
    auto& boosters = BoosterController::Instance();
    // One use left of it.
    const QueloHospitalMobile::Boosters::BoosterData money(Boosts::Money);
    boosters.Add(money);
    boosters.Reduce(Boosts::Money, money.Duration() - 1);
    doctor.Record().SetCurrentStamina(stamina);
    doctor.AttachToRoom(Tower().Lobby());
    Frames(2);
    doctor.AttachToRoom(Practice());
    Until([&] { return TreatmentOf(waiting) && waiting.State() == NPCStates::Treatment; });
    const auto treatment = TreatmentOf(waiting);
    ASSERT_NE(treatment, nullptr);
    clock.AdvanceSeconds(treatment->Duration() + 1.0);
    Ticks(3 * 30);
    ASSERT_TRUE(treatment->CanBeCollected());
    auto& player = QueloHospitalMobile::Game::Current()->Player();
    const int soft = player.Get(Currencies::SoftCurrency);
    const float reward = waiting.Record().TreatmentRewards().at(1).Value();
    const float impact =
        QueloHospitalMobile::Prototype::Constants::Instance().Get("MoneyBoostImpact");
    treatment->Collect();
    // Skill level 0: a skill value of 1.
    EXPECT_EQ(player.Get(Currencies::SoftCurrency) - soft,
              static_cast<int>(std::nearbyint((reward + reward) * (1.0f + impact))));
    EXPECT_FALSE(boosters.HasActive(Boosts::Money)) << "its one charge was not used";
}

TEST_F(TreatmentInTheScene, AnExhaustedDoctorRestsInABreakRoomAndQueuesWhileItIsFull) {
    using QueloHospitalMobile::Processes::Recovery;
    Start();
    HospitalRoom& rest = Place("break");
    Frames(2);
    int places = 0;
    for (const auto& [type, paths] : rest.Holder()->Paths()) {
        places += type == "doctor" ? static_cast<int>(paths.size()) : 0;
    }
    ASSERT_GE(places, 1);
    // Doctors enough to fill the break room and two more.
    std::vector<Doctor*> doctors;
    for (int i = 0; i < places + 2; ++i) {
        Doctor* doctor = NPCController::Instance().CreateDoctor();
        ASSERT_NE(doctor, nullptr);
        doctors.push_back(doctor);
    }
    Frames(2);
    int recovered = 0;
    connections.push_back(Doctor::Recovered.Add([&](std::type_index) { ++recovered; }));
    for (Doctor* doctor : doctors) {
        doctor->Record().SetExhausted();
        doctor->Record().Recover();
    }
    auto& queue = *Tower().Data()->Waitingqueue();
    // The first ones walk in and rest; the last two stand in the queue and are in no holder.
    Until([&] {
        return doctors[static_cast<std::size_t>(places) - 1]
                   ->Record()
                   .Processor()
                   .FirstOrDefault<Recovery>() != nullptr;
    });
    for (int i = 0; i < places; ++i) {
        const auto& record = doctors[static_cast<std::size_t>(i)]->Record();
        EXPECT_EQ(record.Holder(), rest.Holder()) << i;
        EXPECT_TRUE(record.Processor().FirstOrDefault<Recovery>()) << i;
    }
    ASSERT_EQ(queue.All().size(), 2u);
    Doctor& first = *doctors[static_cast<std::size_t>(places)];
    Doctor& second = *doctors[static_cast<std::size_t>(places) + 1];
    for (Doctor* queued : {&first, &second}) {
        EXPECT_TRUE(queued->IsWaiting());
        EXPECT_EQ(queued->Data()->Holder(), nullptr)
            << "a queued doctor belongs to the queue alone";
        EXPECT_EQ(queued->Record().Processor().FirstOrDefault<Recovery>(), nullptr);
    }
    Until([&] { return !second.IsWalking() && second.State() == NPCStates::Stand; });
    EXPECT_EQ(second.State(), NPCStates::Stand);

    // The first rest collected: stamina back, off to the lobby; the first queued takes the place.
    Doctor& rested = *doctors[0];
    const auto recovery = rested.Record().Processor().FirstOrDefault<Recovery>();
    clock.AdvanceSeconds(recovery->Duration() + 1.0);
    recovery->Tick();
    ASSERT_TRUE(recovery->HasEnded());
    recovery->Collect();
    EXPECT_EQ(recovered, 1);
    EXPECT_GT(rested.Record().CurrentStamina(), 0);
    EXPECT_EQ(rested.Record().Processor().FirstOrDefault<Recovery>(), nullptr);
    EXPECT_EQ(rested.CurrentRoom(), static_cast<HospitalRoom*>(Tower().Lobby()));
    EXPECT_FALSE(first.IsWaiting());
    EXPECT_EQ(first.Data()->Holder(), rest.Holder());
    EXPECT_TRUE(second.IsWaiting());
    Until([&] { return first.Record().Processor().FirstOrDefault<Recovery>() != nullptr; });
    EXPECT_TRUE(first.Record().Processor().FirstOrDefault<Recovery>());
    EXPECT_EQ(queue.All().size(), 1u);
}

TEST_F(TreatmentInTheScene, ATrainingOnTheRoofPlaysGolfOnGameTicksAndEndsWithALevelUp) {
    using QueloHospitalMobile::Processes::Training;
    Start();
    Frames(2);
    Doctor* doctor = NPCController::Instance().CreateDoctor();
    ASSERT_NE(doctor, nullptr);
    Frames(2);
    int trained = 0;
    connections.push_back(Doctor::Trained.Add([&](std::type_index) { ++trained; }));
    const int level = doctor->Record().Level();
    // As the doctors dialog does it: to the roof, then the training.
    doctor->AttachToRoom(Tower().Roof());
    doctor->Record().Train();
    Until([&] { return doctor->Record().Processor().FirstOrDefault<Training>() != nullptr; });
    const auto training = doctor->Record().Processor().FirstOrDefault<Training>();
    ASSERT_NE(training, nullptr) << "the training never started on the roof";
    EXPECT_TRUE(training->IsRunning());
    EXPECT_EQ(doctor->State(), NPCStates::Training);
    Engine::SceneObject* ball = doctor->GetSceneObject().FindChild("GolfBall");
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->ActiveSelf());
    // Swing after swing on the game's ticks: each reaches the ball, whose flight and half a
    // second's pause bring the next.
    int swings = 0;
    auto counting = doctor->Animation()->AnimationState().Started.Add(
        [&](const Engine::SkeletonTrackEntry& entry) {
            swings += entry.Name().rfind("golf", 0) == 0 ? 1 : 0;
        });
    Frames(20 * 30);
    EXPECT_GE(swings, 3);

    clock.AdvanceSeconds(training->Duration() + 1.0);
    training->Tick();
    ASSERT_TRUE(training->HasEnded());
    EXPECT_EQ(doctor->State(), NPCStates::Stand);
    EXPECT_FALSE(ball->ActiveSelf());
    training->Collect();
    EXPECT_EQ(trained, 1);
    EXPECT_EQ(doctor->Record().Level(), level + 1);
    EXPECT_EQ(doctor->Record().Processor().FirstOrDefault<Training>(), nullptr);
    EXPECT_EQ(doctor->CurrentRoom(), static_cast<HospitalRoom*>(Tower().Lobby()));
}

TEST_F(TreatmentInTheScene, AReloadKeepsTheTreatmentsTimesAndCountsItsCureOnce) {
    Start();
    Patient& patient = SendToThePractice();
    const int id = patient.Data()->Identifier();
    const auto treatment = TreatmentOf(patient);
    ASSERT_NE(treatment, nullptr);
    const auto end = treatment->EndTime();
    Ticks(5 * 30);
    StartUpModules::Store()->Save();
    StartUpModules::Store()->WaitForWrites();

    // Closed while the treatment ends: it ends once after the start, at its saved time.
    clock.AdvanceSeconds(treatment->Duration() + 30.0);
    Relaunch();
    Start();
    Ticks(3 * 30);
    auto* again = NPCController::Instance().Get<Patient>(id);
    ASSERT_NE(again, nullptr);
    const auto loaded = TreatmentOf(*again);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->EndTime(), end);
    EXPECT_TRUE(loaded->HasEnded());
    EXPECT_TRUE(loaded->CanBeCollected());
    EXPECT_EQ(Cured(), 1);
    EXPECT_EQ(again->Record().Processor().Count(), 1) << "a second treatment was made";
    StartUpModules::Store()->Save();
    StartUpModules::Store()->WaitForWrites();

    // Ended before the save: announced again at the start, not counted again.
    Relaunch();
    Start();
    Ticks(3 * 30);
    auto* third = NPCController::Instance().Get<Patient>(id);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Cured(), 1);
    EXPECT_TRUE(TreatmentOf(*third)->CanBeCollected());
    // The doctor follows it again: collecting it still costs the doctor a point.
    Doctor& doctor = *All<Doctor>().front();
    const int stamina = doctor.Record().CurrentStamina();
    TreatmentOf(*third)->Collect();
    EXPECT_EQ(doctor.Record().CurrentStamina(), stamina - 1);
    EXPECT_TRUE(third->IsLeaving());
}

// A saved tower whose lobby holds damaged records: one naming no known disease, one wearing a
// skin its skeleton lacks, one of a type text no kind has, and the practice's doctor met a second
// time. Each is logged naming it; the others are made; the damaged ones stay in the saved text.
TEST_F(CharactersInTheScene, DamagedRecordsAreLoggedByNameAndTheOthersAreMade) {
    std::ifstream in(QueloTest::TestDataDir() / "hospital" / "damaged_characters.json",
                     std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    auto* store = StartUpModules::Store();
    store->Set<std::string>(kKey, text);
    store->Save();
    store->WaitForWrites();

    Relaunch();
    Engine::LogCapture log;
    Start();
    Frames(2);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    const auto logged = [&log](std::initializer_list<const char*> parts) {
        for (const auto type : {Engine::LogType::Error, Engine::LogType::Warning}) {
            for (const std::string& line : log.Texts(type)) {
                if (std::all_of(parts.begin(), parts.end(), [&line](const char* part) {
                        return line.find(part) != std::string::npos;
                    })) {
                    return true;
                }
            }
        }
        return false;
    };
    auto& registry = NPCController::Instance();
    EXPECT_TRUE(logged({"(9001", "no known disease \"no_such_disease\""}));
    EXPECT_EQ(registry.Get<Patient>(9001), nullptr);
    EXPECT_TRUE(logged({"(9003", "Unknown character type 'visitor'"}));
    EXPECT_EQ(registry.Get<Patient>(9003), nullptr);
    // Made, showing its skeleton's first skin; the record keeps the skin it names.
    EXPECT_TRUE(logged({"(9002", "Male_99"}));
    Patient* odd = registry.Get<Patient>(9002);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->Data()->Skin(), "Male_99");
    EXPECT_NE(odd->Animation()->SkinName(), "Male_99");
    EXPECT_FALSE(odd->Animation()->SkinName().empty());
    // The doctor met twice is made once, at its first place (the lobby's slots come first).
    const auto doctors = All<Doctor>();
    ASSERT_EQ(doctors.size(), 1u);
    EXPECT_TRUE(logged({"is in the tower twice"}));
    const int doctor = doctors[0]->Data()->Identifier();

    // What could not be made stays in the saved text for a later version to read.
    Frames(2);
    const auto saved = QueloHospitalMobile::Hospital::Data::HospitalData::FromText(
        StartUpModules::Store()->Get<std::string>(kKey));
    std::vector<int> lobby;
    for (const auto& record : saved->Lobby()->Holder().AllNPCs()) {
        lobby.push_back(record->Identifier());
    }
    for (const int id : {9001, 9002, 9003, doctor}) {
        EXPECT_NE(std::find(lobby.begin(), lobby.end(), id), lobby.end()) << id;
    }
}

}  // namespace

namespace {

/// Each case on a new game: the first run leaves a character in a process, the game is saved
/// and closed for a while, and the second run is checked.
// The observation room is offered only the lobby patients it takes: one whose disease is
// already at its worst stage would be refused by the room, so no row offers him.
TEST_F(TreatmentInTheScene, TheObservationRoomIsOfferedOnlyPatientsItTakes) {
    Start();
    HospitalRoom& room = Place("observation");
    Ticks(16 * 30);
    const auto lobby = NPCController::Instance().GetPatientsInLobby();
    ASSERT_GE(lobby.size(), 2u);
    const auto& prototypes = QueloHospitalMobile::Prototype::Prototypes::Instance();
    std::shared_ptr<QueloHospitalMobile::Prototype::DiseaseQuality> worst;
    for (const auto& record : prototypes.All()) {
        auto quality =
            std::dynamic_pointer_cast<QueloHospitalMobile::Prototype::DiseaseQuality>(record);
        if (quality && quality->QualityValue() == prototypes.MaximumDiseaseQuality()) {
            worst = quality;
        }
    }
    ASSERT_NE(worst, nullptr);
    Patient* atWorst = lobby.front();
    atWorst->Record().SetDiseaseQuality(worst);
    ASSERT_TRUE(atWorst->Record().IsMaximumDiseaseQuality());
    const auto offered = NPCController::Instance().GetPatientsForRoom(room);
    EXPECT_EQ(std::find(offered.begin(), offered.end(), atWorst), offered.end());
    EXPECT_FALSE(offered.empty()) << "the others are still offered";
    for (Patient* patient : offered) {
        EXPECT_TRUE(patient->FitsTo(&room));
    }
}

class ReloadInTheScene : public TreatmentInTheScene {
protected:
    /// The game torn down, its data folder emptied, and a new game started.
    void NewGame() {
        connections.clear();
        scenes = nullptr;
        loop = nullptr;
        game.reset();
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            std::filesystem::remove_all(entry.path());
        }
        Relaunch();
        Start();
    }
    /// Saved, closed for `seconds`, started again and run for three seconds of ticks.
    void CloseFor(double seconds) {
        StartUpModules::Store()->Save();
        StartUpModules::Store()->WaitForWrites();
        clock.AdvanceSeconds(seconds);
        Relaunch();
        Start();
        Ticks(3 * 30);
    }
    /// What a reload must not count again.
    static std::vector<float> Counted() {
        using QueloHospitalMobile::Core::GameLogger;
        return {static_cast<float>(Cured()), GameLogger::Get("diseaseObserved"),
                GameLogger::Get("diseaseTreated"), GameLogger::Get("DoctorsCare"),
                GameLogger::Get("DoctorsTrain")};
    }
    /// A new doctor training on the roof, as the doctors dialog sends it.
    Doctor& TrainOnTheRoof() {
        Doctor* doctor = NPCController::Instance().CreateDoctor();
        EXPECT_NE(doctor, nullptr);
        Frames(2);
        doctor->AttachToRoom(Tower().Roof());
        doctor->Record().Train();
        Until([&] {
            const auto training = doctor->Record()
                                      .Processor()
                                      .FirstOrDefault<QueloHospitalMobile::Processes::Training>();
            return training && training->IsRunning();
        });
        return *doctor;
    }
    template <class T>
    static std::shared_ptr<T> Only(const NonPlayerCharacter::NPCData& record) {
        const auto found = record.Processor().OfType<T>();
        EXPECT_EQ(found.size(), 1u) << "a process made again, or none";
        return found.empty() ? nullptr : found.front();
    }
    static Engine::UtcTime WholeSecond(Engine::UtcTime at) {
        return std::chrono::floor<std::chrono::seconds>(at);
    }
};

// A game closed while its characters are busy and started again: each saved process keeps its
// times and goes on, or has ended while the game was closed; none is made again for its full
// length, no observation is begun again, and nothing is counted twice.
TEST_F(ReloadInTheScene, EveryBusyCharacterGoesOnWithItsSavedProcess_Table) {
    using QueloHospitalMobile::Processes::Observation;
    using QueloHospitalMobile::Processes::Recovery;
    using QueloHospitalMobile::Processes::Training;
    struct Saved {
        int id = 0;
        Engine::UtcTime end{};
    };
    struct Case {
        const char* name;
        std::function<Saved()> arrange;
        double closed;
        std::function<void(const Saved&)> check;
    };
    const auto exhaustedDoctors = [this](int count) {
        std::vector<Doctor*> doctors;
        for (int i = 0; i < count; ++i) {
            doctors.push_back(NPCController::Instance().CreateDoctor());
        }
        Frames(2);
        for (Doctor* doctor : doctors) {
            doctor->Record().SetExhausted();
            doctor->Record().Recover();
        }
        return doctors;
    };
    const auto doctorPlaces = [](HospitalRoom& room) {
        int places = 0;
        for (const auto& [type, paths] : room.Holder()->Paths()) {
            places += type == "doctor" ? static_cast<int>(paths.size()) : 0;
        }
        return places;
    };
    const std::vector<Case> cases{
        {"a patient in the middle of its observation",
         [&] {
             HospitalRoom& room = Place("observation");
             Ticks(6 * 30);
             Patient* patient = nullptr;
             for (Patient* p : All<Patient>()) {
                 if (p->State() == NPCStates::Sit && !p->Record().IsMaximumDiseaseQuality()) {
                     patient = p;
                 }
             }
             EXPECT_NE(patient, nullptr);
             if (patient == nullptr) {
                 return Saved{};
             }
             patient->AttachToRoom(&room);
             Until([&] { return patient->Record().Processor().FirstOrDefault<Observation>(); });
             Ticks(5 * 30);
             const auto observation = Only<Observation>(patient->Record());
             EXPECT_TRUE(observation && observation->IsRunning());
             return Saved{patient->Data()->Identifier(),
                          observation ? observation->EndTime() : Engine::UtcTime{}};
         },
         10.0,
         [&](const Saved& saved) {
             auto* patient = NPCController::Instance().Get<Patient>(saved.id);
             ASSERT_NE(patient, nullptr);
             EXPECT_TRUE(patient->CurrentRoom()->Data()->IsObservation());
             const auto observation = Only<Observation>(patient->Record());
             ASSERT_NE(observation, nullptr);
             EXPECT_TRUE(observation->IsRunning());
             EXPECT_EQ(observation->EndTime(), WholeSecond(saved.end));
         }},
        {"a doctor resting in the break room",
         [&] {
             Place("break");
             Doctor& doctor = *exhaustedDoctors(1).front();
             Until([&] { return doctor.Record().Processor().FirstOrDefault<Recovery>(); });
             Ticks(5 * 30);
             const auto recovery = Only<Recovery>(doctor.Record());
             return Saved{doctor.Data()->Identifier(),
                          recovery ? recovery->EndTime() : Engine::UtcTime{}};
         },
         10.0,
         [&](const Saved& saved) {
             auto* doctor = NPCController::Instance().Get<Doctor>(saved.id);
             ASSERT_NE(doctor, nullptr);
             EXPECT_EQ(doctor->Data()->Holder(), Tower().BreakRoom()->Holder());
             const auto recovery = Only<Recovery>(doctor->Record());
             ASSERT_NE(recovery, nullptr);
             EXPECT_TRUE(recovery->IsRunning());
             EXPECT_EQ(recovery->EndTime(), WholeSecond(saved.end));
             EXPECT_EQ(doctor->Record().CurrentStamina(), 0);
         }},
        {"a doctor queued before a full break room",
         [&] {
             const int places = doctorPlaces(Place("break"));
             const auto doctors = exhaustedDoctors(places + 1);
             Until([&] {
                 return doctors[static_cast<std::size_t>(places) - 1]
                     ->Record()
                     .Processor()
                     .FirstOrDefault<Recovery>();
             });
             EXPECT_TRUE(doctors.back()->IsWaiting());
             return Saved{doctors.back()->Data()->Identifier(), {}};
         },
         10.0,
         [&](const Saved& saved) {
             auto* doctor = NPCController::Instance().Get<Doctor>(saved.id);
             ASSERT_NE(doctor, nullptr);
             EXPECT_TRUE(doctor->IsWaiting());
             EXPECT_EQ(doctor->Data()->Holder(), nullptr) << "a queued doctor belongs to the queue";
             EXPECT_EQ(doctor->Record().Processor().FirstOrDefault<Recovery>(), nullptr);
             EXPECT_EQ(Tower().Data()->Waitingqueue()->All().size(), 1u);
         }},
        {"a doctor training on the roof",
         [&] {
             Doctor& doctor = TrainOnTheRoof();
             Ticks(5 * 30);
             const auto training = Only<Training>(doctor.Record());
             return Saved{doctor.Data()->Identifier(),
                          training ? training->EndTime() : Engine::UtcTime{}};
         },
         10.0,
         [&](const Saved& saved) {
             auto* doctor = NPCController::Instance().Get<Doctor>(saved.id);
             ASSERT_NE(doctor, nullptr);
             EXPECT_EQ(doctor->CurrentRoom(), static_cast<HospitalRoom*>(Tower().Roof()));
             const auto training = Only<Training>(doctor->Record());
             ASSERT_NE(training, nullptr);
             EXPECT_TRUE(training->IsRunning());
             EXPECT_EQ(training->EndTime(), WholeSecond(saved.end));
             EXPECT_EQ(doctor->Record().Level(), 1);
         }},
        {"a training that ended while the game was closed",
         [&] {
             Doctor& doctor = TrainOnTheRoof();
             const auto training = Only<Training>(doctor.Record());
             return Saved{doctor.Data()->Identifier(),
                          training ? training->EndTime() : Engine::UtcTime{}};
         },
         3600.0,
         [&](const Saved& saved) {
             auto* doctor = NPCController::Instance().Get<Doctor>(saved.id);
             ASSERT_NE(doctor, nullptr);
             const auto training = Only<Training>(doctor->Record());
             ASSERT_NE(training, nullptr);
             EXPECT_TRUE(training->HasEnded());
             EXPECT_TRUE(training->CanBeCollected());
             EXPECT_EQ(training->EndTime(), WholeSecond(saved.end));
             EXPECT_EQ(doctor->Record().Level(), 1) << "raised before it was collected";
             auto* flag =
                 Tower()
                     .GetSceneObject()
                     .GetComponentInChildren<QueloHospitalMobile::Hospital::HospitalFlag>(true);
             ASSERT_NE(flag, nullptr);
             EXPECT_TRUE(flag->IsActive()) << "the flag shows the training waiting";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        const Saved saved = c.arrange();
        const std::vector<float> counted = Counted();
        CloseFor(c.closed);
        c.check(saved);
        EXPECT_EQ(Counted(), counted);
    }
}

// A saved tower in a state play does not reach: the start-up repairs what it knows to repair
// and the game runs on with every character made.
TEST_F(ReloadInTheScene, DamagedBusyStatesAreRepairedOrLeftHarmless_Table) {
    using NonPlayerCharacter::DoctorData;
    using NonPlayerCharacter::PatientData;
    using QueloHospitalMobile::Hospital::Data::HospitalData;
    using QueloHospitalMobile::Processes::Recovery;
    using QueloHospitalMobile::Processes::Treatment;
    const auto practiceDoctor = [](HospitalData& tower) {
        for (const auto& record : tower.Levels().at(0)->Right()->Holder().AllNPCs()) {
            if (auto doctor = std::dynamic_pointer_cast<DoctorData>(record)) {
                return doctor;
            }
        }
        return std::shared_ptr<DoctorData>{};
    };
    int id = 0;
    struct Case {
        const char* name;
        std::function<void(HospitalData&)> damage;
        std::function<void()> check;
    };
    const std::vector<Case> cases{
        {"a rest outside a break room",
         [&](HospitalData& tower) {
             const auto doctor = practiceDoctor(tower);
             ASSERT_NE(doctor, nullptr);
             id = doctor->Identifier();
             doctor->SetCurrentStamina(0);
             doctor->Processor().AddProcess(std::make_shared<Recovery>(300, true));
         },
         [&] {
             auto* doctor = NPCController::Instance().Get<Doctor>(id);
             ASSERT_NE(doctor, nullptr);
             EXPECT_EQ(doctor->Record().Processor().FirstOrDefault<Recovery>(), nullptr);
             EXPECT_GT(doctor->Record().CurrentStamina(), 0) << "its rest is finished";
             EXPECT_EQ(doctor->CurrentRoom(), Practice());
         }},
        {"stamina below zero",
         [&](HospitalData& tower) {
             const auto doctor = practiceDoctor(tower);
             ASSERT_NE(doctor, nullptr);
             id = doctor->Identifier();
             doctor->SetCurrentStamina(-3);
         },
         [&] {
             auto* doctor = NPCController::Instance().Get<Doctor>(id);
             ASSERT_NE(doctor, nullptr);
             EXPECT_TRUE(doctor->Record().NeedsRecovery());
             // An exhausted doctor starts no treatment.
             Patient& patient = SendToThePractice();
             Frames(2);
             EXPECT_EQ(TreatmentOf(patient), nullptr);
         }},
        {"a patient in a room that cannot cure it",
         [&](HospitalData& tower) {
             auto& lobby = tower.Lobby()->Holder();
             std::shared_ptr<PatientData> patient;
             for (const auto& record : lobby.AllNPCs()) {
                 if (auto p = std::dynamic_pointer_cast<PatientData>(record); p && !patient) {
                     patient = p;
                 }
             }
             ASSERT_NE(patient, nullptr);
             id = patient->Identifier();
             patient->SetDisease(QueloHospitalMobile::Prototype::Prototypes::Instance()
                                     .Get<QueloHospitalMobile::Prototype::Disease>("wobbly_knee"));
             lobby.Remove(*patient);
             tower.Levels().at(0)->Right()->Holder().Add(patient);
         },
         [&] {
             auto* patient = NPCController::Instance().Get<Patient>(id);
             ASSERT_NE(patient, nullptr);
             EXPECT_EQ(patient->Record().DiseasePrototypeId(), "wobbly_knee");
         }},
        {"a queued doctor and no break room",
         [&](HospitalData& tower) {
             const auto doctor = practiceDoctor(tower);
             ASSERT_NE(doctor, nullptr);
             id = doctor->Identifier();
             doctor->SetCurrentStamina(0);
             tower.Levels().at(0)->Right()->Holder().Remove(*doctor);
             tower.Waitingqueue()->Add(doctor);
         },
         [&] {
             auto* doctor = NPCController::Instance().Get<Doctor>(id);
             ASSERT_NE(doctor, nullptr);
             EXPECT_EQ(Tower().BreakRoom(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        Ticks(6 * 30);
        auto* store = StartUpModules::Store();
        auto tower = HospitalData::FromText(store->Get<std::string>(kKey));
        c.damage(*tower);
        store->Set<std::string>(kKey, tower->ToText());
        store->Save();
        store->WaitForWrites();
        Relaunch();
        Engine::LogCapture log;
        Start();
        Ticks(3 * 30);
        EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
        EXPECT_TRUE(log.Texts(Engine::LogType::Error).empty())
            << log.Texts(Engine::LogType::Error).front();
        c.check();
    }
}

}  // namespace
