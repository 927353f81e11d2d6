// The characters in the headless scene "Game" on the fake clock: the starting doctor standing in
// the practice, patients arriving every 5 seconds while the lobby has room, walking their lobby
// path and sitting, leaving angry when the lobby's timer runs out, and a reload making each saved
// record's character again at its place.
#include "support/TestPaths.h"

#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "core/game/Game.h"
#include "core/prototypes/Disease.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/CharacterOverlays.h"

#include <gtest/gtest.h>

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

}  // namespace
