// The tower in the scene "Game", headless on the fake clock: its five loading frames, the
// starting tower it writes, a second run that reads it back, its once-a-frame save and the room
// queries over a tower grown through its records.
#include "support/TowerRooms.h"

#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/data/NPCEnums.h"
#include "characters/doctors/DoctorData.h"
#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "core/input/CameraControl.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Texture.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/processes/ProcessTime.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::StartUpModules;
using QueloHospitalMobile::Events::CameraControl;
using QueloHospitalMobile::Hospital::Hospital;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalLevel;
using QueloHospitalMobile::Hospital::HospitalRoof;
using QueloHospitalMobile::Hospital::HospitalRoom;
namespace Data = QueloHospitalMobile::Hospital::Data;

constexpr const char* kKey = "Hospital - 0";

class TowerStartTest : public QueloTest::GameSceneTest {
protected:
    /// Starts the game and runs it to its first Running frame, noting the frames in which the
    /// tower started and stood.
    void Start(bool load = true) {
        if (load) {
            LoadGame();
        }
        auto* controller = HospitalController::Instance();
        ASSERT_NE(controller, nullptr);
        connections.push_back(controller->BuildedHospital.Add([this] { ++builded; }));
        for (int i = 0; i < 300 && !Controller().IsRunning(); ++i) {
            Frames(1);
            if (initializing < 0 && controller->IsInitializing()) {
                initializing = frame;
            }
            if (made < 0 && controller->Active() != nullptr) {
                made = frame;
            }
            if (initialized < 0 && controller->IsInitialized()) {
                initialized = frame;
            }
        }
        ASSERT_TRUE(Controller().IsRunning());
        Frames(1);
    }

    static Hospital& Tower() { return *HospitalController::Instance()->Active(); }
    static std::string Entry() { return StartUpModules::Store()->Get<std::string>(kKey); }
    static Engine::SceneObject* Find(const std::string& path) {
        return Tower().GetSceneObject().FindChild(path);
    }

    /// Places a room on a side of a floor through its record, finished when asked.
    static Data::HospitalDataRoom& Place(Data::HospitalDataLevel& level, bool left,
                                         const std::string& id, bool finished) {
        return QueloTest::TowerRooms::Place(level, left, id, finished);
    }

    static void FillWithDoctors(Data::HospitalDataRoom& room,
                                const NonPlayerCharacter::NPCData& another) {
        for (int i = 0; i < 10 && room.Holder().HasFreeSpot(&another); ++i) {
            room.Holder().Add(NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male,
                                                                               "MaleDoc_1", false));
        }
    }

    int builded = 0;
    long long initializing = -1;
    long long made = -1;
    long long initialized = -1;
};

TEST_F(TowerStartTest, ANewGameBuildsTheStartingTowerInFiveFramesAndWritesIt) {
    Engine::LogCapture log;
    Start();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(builded, 1);
    // The tower's pictures are read in frames of their own before it is made; then it loads.
    EXPECT_GE(made - initializing, 2);
    EXPECT_LE(made - initializing, 6);
    EXPECT_GE(initialized - made, 4);
    EXPECT_LE(initialized - made, 5);

    // The entry holds the starting tower.
    const auto saved = Data::HospitalData::FromText(Entry());
    ASSERT_EQ(saved->Levels().size(), 1u);
    const auto& floor = *saved->Levels().front();
    EXPECT_EQ(floor.Index(), 1);
    EXPECT_TRUE(floor.Left()->IsEmpty());
    EXPECT_EQ(floor.Right()->RoomId(), "general_medical_practice");
    EXPECT_TRUE(floor.Right()->Builded());
    EXPECT_TRUE(floor.Right()->Unlocked());
    const auto occupants = floor.Right()->Holder().AllNPCs();
    ASSERT_EQ(occupants.size(), 1u);
    const auto doctor = std::dynamic_pointer_cast<NonPlayerCharacter::DoctorData>(occupants[0]);
    ASSERT_NE(doctor, nullptr);
    EXPECT_EQ(doctor->Skin(), "MaleDoc_1");
    EXPECT_EQ(doctor->Gender(), NPCGenders::Male);
    EXPECT_EQ(saved->Lobby()->RoomId(), "lobby");
    EXPECT_EQ(saved->Roof()->RoomId(), "roof");

    // The scene shows it: the practice on the right, a placeholder on the free left, the
    // building floor hidden while a side is free, the roof on the single floor.
    EXPECT_NE(Find("HospitalLevel-1/GeneralMedicalPractice(right)"), nullptr);
    EXPECT_NE(Find("HospitalLevel-1/Placeholder(left)"), nullptr);
    const Engine::SceneObject* edit = Find("HospitalLevel - Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->ActiveSelf());
    EXPECT_NEAR(Tower().Roof()->GetTransform().LocalPosition().y,
                HospitalLevel::Height - HospitalRoof::kOffset, 1e-4);
    EXPECT_NEAR(HospitalLevel::Height, 5.50997f, 1e-4);
    EXPECT_NEAR(HospitalLevel::Width, 40.0f, 1e-4);
    EXPECT_EQ(CameraControl::LevelWidth, HospitalLevel::Width);
    EXPECT_EQ(CameraControl::LevelHeight, HospitalLevel::Height);
    EXPECT_EQ(CameraControl::TowerHeight, 2.0f * HospitalLevel::Height);
    EXPECT_TRUE(Tower().IsFaccedeVisible());
    const Engine::SceneObject* statue = Engine::SceneObject::Find("statue");
    ASSERT_NE(statue, nullptr);
    EXPECT_TRUE(statue->ActiveSelf());
    // The lobby took the loaded lobby record, with its walking paths.
    EXPECT_EQ(Tower().Lobby()->Data().get(), Tower().Data()->Lobby().get());
    EXPECT_FALSE(Tower().Lobby()->Paths().empty());
}

// Pictures are decoded in the frame that first shows them, unless read ahead: no frame of the
// load up to Play decodes more than about a million pixels (some twenty milliseconds on a
// desktop), however large the tower's pictures are together.
TEST_F(TowerStartTest, NoFrameOfTheLoadDecodesMoreThanAMillionPixels) {
    LoadGame();
    std::uint64_t total = 0;
    std::uint64_t most = 0;
    long long mostAt = -1;
    bool play = false;
    for (int i = 0; i < 300 && !play; ++i) {
        const std::uint64_t before = Engine::Texture::DecodedPixels();
        Frames(1);
        const std::uint64_t spent = Engine::Texture::DecodedPixels() - before;
        total += spent;
        if (spent > most) {
            most = spent;
            mostAt = frame;
        }
        const auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
        play = screen != nullptr && screen->PlayEnabled();
    }
    ASSERT_TRUE(play);
    EXPECT_LE(most, 1'000'000u) << "in frame " << mostAt;
    EXPECT_GT(total, 3'000'000u) << "the tower, the interface and the characters' pictures";
}

TEST_F(TowerStartTest, TheFacadeFadesOutIn36TicksAndBackIn) {
    Start();
    ASSERT_GT(ResumeBehindStartScreen(), 0);  // the fade ticks with the running game
    int changed = 0;
    connections.push_back(Tower().FaccadeChanged.Add([&changed] { ++changed; }));
    Engine::SceneObject* front = Find("HospitalLevel-1/building_front_floor");
    ASSERT_NE(front, nullptr);
    const auto alpha = [] { return Hospital::FaccadeController::GetFloat("_Alpha"); };

    // The tower already shows its facade: showing it again changes nothing.
    Tower().ShowFaccade(true);
    EXPECT_EQ(changed, 0);

    Tower().DeactivateFaccade();
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(Tower().IsFaccedeVisible());
    Frames(35);
    EXPECT_GT(alpha(), 0.0f);
    EXPECT_TRUE(front->ActiveSelf());
    Frames(1);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(front->ActiveSelf());
    Frames(5);
    EXPECT_EQ(alpha(), 0.0f) << "the fade no longer ticks";

    Tower().ActivateFaccade();
    EXPECT_EQ(changed, 2);
    EXPECT_TRUE(front->ActiveSelf()) << "the facade is switched on at once";
    Frames(1);
    EXPECT_NEAR(alpha(), 0.1f, 1e-5);
    Frames(35);
    EXPECT_EQ(alpha(), 1.0f);
}

TEST_F(TowerStartTest, ACloudPastTheRightEdgeStartsAgainAtTheLeft) {
    Start();
    Engine::SceneObject* cloud = Engine::SceneObject::Find("cloud_0");
    ASSERT_NE(cloud, nullptr);
    auto& transform = cloud->GetTransform();
    const float y = transform.LocalPosition().y;
    transform.SetLocalPosition(Engine::Vector3(1.0001f, y, transform.LocalPosition().z));
    Frames(1);
    const float x = transform.LocalPosition().x;
    EXPECT_GE(x, -1.0f + 0.0001f);
    EXPECT_LE(x, -1.0f + 0.0005f);
    EXPECT_NEAR(transform.LocalPosition().y, y, 0.0031f);
    Frames(1);
    EXPECT_GT(transform.LocalPosition().x, x) << "it drifts right every frame";
}

TEST_F(TowerStartTest, TheLobbyTimerExpiresEveryResetTimeAndSurvivesABadValue) {
    using QueloHospitalMobile::Hospital::HospitalLobby;
    struct Case {
        const char* name;
        std::string stored;  // before the start; empty: none
        bool expiresAtOnce;
    };
    const auto past =
        Orvane::Modules::Processes::DateTimeText(clock.UtcNow() - std::chrono::hours(48));
    const std::vector<Case> cases{
        {"a new game waits the whole reset time", "", false},
        {"closed for longer than the reset time", past, true},
        {"a value that is no date starts anew", "not a date", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadGame();
        auto* store = StartUpModules::Store();
        ASSERT_NE(store, nullptr);
        if (!c.stored.empty()) {
            store->Set<std::string>(HospitalLobby::kLastResetKey, c.stored);
        }
        int expired = 0;
        const auto counting = HospitalLobby::TimerExpired.Add([&expired] { ++expired; });
        Start(false);
        ASSERT_GT(ResumeBehindStartScreen(), 0);  // checked on the running game's ticks
        Frames(60);                               // two seconds of checks
        EXPECT_EQ(expired, c.expiresAtOnce ? 1 : 0);
        const auto due = Orvane::Modules::Processes::ReadDateTime(
            store->Get<std::string>(HospitalLobby::kLastResetKey));
        ASSERT_TRUE(due.has_value());
        EXPECT_GT(*due, clock.UtcNow());
        clock.Advance(std::chrono::milliseconds(
            static_cast<long long>(HospitalLobby::ResetTime() * 1000.0f) + 1000));
        Frames(31);
        EXPECT_EQ(expired, c.expiresAtOnce ? 2 : 1);
        TearDown();
        SetUp();
    }
}

TEST_F(TowerStartTest, ASecondRunReadsTheSameFloorsRoomsAndRecords) {
    Start();
    const auto first = Data::HospitalData::FromText(Entry());
    const int doctorId = first->Levels().front()->Right()->Holder().AllNPCs().front()->Identifier();
    StartUpModules::Store()->Save();
    StartUpModules::Store()->WaitForWrites();
    game.reset();

    game = std::make_unique<Quelo::GameHarness>(Quelo::GameHarness::Folders{
        data.Path(), data / "settings.json", QueloTest::ResourcesDir()});
    game->LeaveOutTutorialScripts();
    game->StartHeadless();
    scenes = &game->Scenes();
    loop = &game->Loop();
    builded = 0;
    initializing = initialized = -1;
    Start();
    const auto second = Data::HospitalData::FromText(Entry());
    ASSERT_EQ(second->Levels().size(), first->Levels().size());
    const auto& right = *second->Levels().front()->Right();
    EXPECT_EQ(right.RoomId(), "general_medical_practice");
    EXPECT_EQ(right.Identifier(), first->Levels().front()->Right()->Identifier());
    ASSERT_EQ(right.Holder().AllNPCs().size(), 1u);
    EXPECT_EQ(right.Holder().AllNPCs().front()->Identifier(), doctorId);
    EXPECT_NE(Find("HospitalLevel-1/GeneralMedicalPractice(right)"), nullptr);
    EXPECT_EQ(builded, 1);
}

TEST_F(TowerStartTest, ChangesAreWrittenOnceAtTheEndOfTheFrameAndNeverBeforeLoading) {
    LoadGame();
    // Before the tower has loaded, a save request writes nothing.
    while (HospitalController::Instance()->Active() == nullptr) {
        Frames(1);
    }
    Frames(1);
    ASSERT_FALSE(Tower().IsLoaded());
    Tower().Save();
    EXPECT_FALSE(Tower().HasPendingSave());
    Frames(1);
    EXPECT_FALSE(StartUpModules::Store()->ContainsKey(kKey));

    for (int i = 0; i < 300 && !Controller().IsRunning(); ++i) {
        Frames(1);
    }
    Frames(1);
    const std::string before = Entry();
    // A new floor changes the tower many times over; the entry follows once, after the frame.
    Data::HospitalDataLevel& level = Tower().Data()->GenerateLevel();
    Place(level, true, "break", false);
    EXPECT_TRUE(Tower().HasPendingSave());
    EXPECT_EQ(Entry(), before);
    Frames(1);
    EXPECT_FALSE(Tower().HasPendingSave());
    const auto saved = Data::HospitalData::FromText(Entry());
    ASSERT_EQ(saved->Levels().size(), 2u);
    EXPECT_EQ(saved->Levels()[1]->Left()->RoomId(), "break");
    EXPECT_NE(Find("HospitalLevel-2/Break(left)"), nullptr);
    EXPECT_NE(Find("HospitalLevel-2/Placeholder(right)"), nullptr);
}

TEST_F(TowerStartTest, TheRoomQueriesFollowTheOrderTheRoomsWereMadeIn) {
    Start();
    auto& data = *Tower().Data();
    Data::HospitalDataLevel& second = data.GenerateLevel();
    Data::HospitalDataLevel& third = data.GenerateLevel();
    Data::HospitalDataRoom& building = Place(second, true, "break", false);
    Data::HospitalDataRoom& finished = Place(third, false, "break", true);
    Frames(1);
    auto* controller = HospitalController::Instance();

    const auto tired =
        NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "MaleDoc_1", false);
    // The first break room is still being built: no break room, although a later one is free.
    EXPECT_EQ(controller->GetBreakRoomForDoctor(*tired), nullptr);
    building.BuildEnd();
    building.SetBuildFinished();
    auto* first = Tower().FindRoom(building.Holder().Identifier());
    auto* later = Tower().FindRoom(finished.Holder().Identifier());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(controller->GetBreakRoomForDoctor(*tired), first) << "both free";
    FillWithDoctors(building, *tired);
    EXPECT_EQ(controller->GetBreakRoomForDoctor(*tired), later) << "first full, later free";
    FillWithDoctors(finished, *tired);
    EXPECT_EQ(controller->GetBreakRoomForDoctor(*tired), first) << "both full";

    EXPECT_EQ(Tower().BreakRoom(), first);
    EXPECT_EQ(Tower().AllBreakRooms(), (std::vector<HospitalRoom*>{first, later}));
    EXPECT_EQ(controller->GetRoomCountById("break", 0), 2);
    EXPECT_EQ(Tower().FindRoom(data.Roof()->Holder().Identifier()), nullptr);
    // Left rooms first, then right rooms, floor by floor; no lobby, no roof.
    const auto practice = Find("HospitalLevel-1/GeneralMedicalPractice(right)");
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(controller->AllRooms(),
              (std::vector<HospitalRoom*>{first, practice->GetComponent<HospitalRoom>(), later}));
    // A room a floor names on both sides is listed once, where it comes first.
    HospitalLevel* top = nullptr;
    for (HospitalLevel* level : Tower().Levels()) {
        if (level->Right() == later) {
            top = level;
        }
    }
    ASSERT_NE(top, nullptr);
    top->SetLeft(later);
    EXPECT_EQ(controller->AllRooms(),
              (std::vector<HospitalRoom*>{first, later, practice->GetComponent<HospitalRoom>()}));
}

// The room a doctor and a patient are sought for: the first that takes doctors whose occupants
// are exactly the ones asked for. The lobby, the observation room and the chief doctor's room
// come first and hold what some questions ask for, but take no doctors.
TEST_F(TowerStartTest, TheBestTreatmentRoomIsTheFirstThatTakesDoctorsWithExactlyTheseOccupants) {
    Start();
    const auto patient = [] {
        return NonPlayerCharacter::NPCFactory::CreateData(NPCTypes::Patient, NPCGenders::Male,
                                                          NPCAge::Adult, nullptr);
    };
    const auto doctor = [] {
        return NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "MaleDoc_1",
                                                                false);
    };
    auto& data = *Tower().Data();
    data.Lobby()->Holder().Add(patient());
    data.Lobby()->Holder().Add(doctor());
    Data::HospitalDataLevel& second = data.GenerateLevel();
    Data::HospitalDataLevel& third = data.GenerateLevel();
    Data::HospitalDataLevel& fourth = data.GenerateLevel();
    Place(second, true, "investigation", true);
    Place(second, false, "observation", true).Holder().Add(patient());
    Data::HospitalDataRoom& dermatology = Place(third, true, "dermatology", true);
    Data::HospitalDataRoom& psychotherapy = Place(third, false, "psychotherapy", true);
    const auto treated = patient();
    psychotherapy.Holder().Add(treated);
    psychotherapy.Holder().Add(doctor());
    Data::HospitalDataRoom& orthopedics = Place(fourth, true, "orthopedics", true);
    orthopedics.Holder().Add(patient());
    Frames(1);

    HospitalRoom* practice =
        Find("HospitalLevel-1/GeneralMedicalPractice(right)")->GetComponent<HospitalRoom>();
    ASSERT_TRUE(practice->Data()->Holder().Slots().Contains<NonPlayerCharacter::DoctorData>());
    ASSERT_FALSE(practice->Data()->Holder().Slots().Contains<NonPlayerCharacter::PatientData>());
    struct Case {
        bool hasPatient;
        bool hasDoctor;
        HospitalRoom* room;
    };
    const Case cases[] = {
        {false, true, practice},
        {false, false, QueloTest::TowerRooms::FindView(Tower(), dermatology)},
        {true, true, QueloTest::TowerRooms::FindView(Tower(), psychotherapy)},
        {true, false, QueloTest::TowerRooms::FindView(Tower(), orthopedics)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "patient " << c.hasPatient << ", doctor " << c.hasDoctor);
        ASSERT_NE(c.room, nullptr);
        EXPECT_EQ(Tower().FindBestTreatmentRoom(c.hasPatient, c.hasDoctor), c.room);
    }
    // Without its patient the psychotherapy holds what the practice before it holds: no room is
    // left with both.
    psychotherapy.Holder().Remove(*treated);
    EXPECT_EQ(Tower().FindBestTreatmentRoom(true, true), nullptr);
    EXPECT_EQ(Tower().FindBestTreatmentRoom(false, true), practice);
}

// Whether a kind of room has a place for a character: a doctor fits where a room of the kind has
// no doctor, a patient where one has no patient; nobody else fits anywhere.
TEST_F(TowerStartTest, ACharacterFitsAKindOfRoomWhenOneOfItsRoomsLacksHisKindOfOccupant) {
    Start();
    const auto record = [](NPCTypes type) {
        return NonPlayerCharacter::NPCFactory::CreateData(type, NPCGenders::Male, NPCAge::Adult,
                                                          nullptr);
    };
    const auto doctor =
        NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "MaleDoc_1", false);
    const auto patient = record(NPCTypes::Patient);
    const auto nurse = record(NPCTypes::Nurse);
    auto& data = *Tower().Data();
    Data::HospitalDataLevel& second = data.GenerateLevel();
    Data::HospitalDataRoom& left = Place(second, true, "dermatology", true);
    Data::HospitalDataRoom& right = Place(second, false, "dermatology", true);
    left.Holder().Add(
        NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "MaleDoc_1", false));
    Frames(1);

    // The right room is empty: a doctor and a patient fit, nobody else.
    EXPECT_TRUE(Tower().CheckRoomNPCFitsTo("dermatology", doctor.get()));
    EXPECT_TRUE(Tower().CheckRoomNPCFitsTo("dermatology", patient.get()));
    EXPECT_FALSE(Tower().CheckRoomNPCFitsTo("dermatology", nurse.get()));
    EXPECT_FALSE(Tower().CheckRoomNPCFitsTo("dermatology", nullptr));
    EXPECT_FALSE(Tower().CheckRoomNPCFitsTo("psychotherapy", doctor.get())) << "no such room";

    right.Holder().Add(
        NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "MaleDoc_1", false));
    EXPECT_FALSE(Tower().CheckRoomNPCFitsTo("dermatology", doctor.get()))
        << "each room has its doctor";
    EXPECT_TRUE(Tower().CheckRoomNPCFitsTo("dermatology", patient.get()));
    left.Holder().Add(record(NPCTypes::Patient));
    right.Holder().Add(record(NPCTypes::Patient));
    EXPECT_FALSE(Tower().CheckRoomNPCFitsTo("dermatology", patient.get()))
        << "each room has its patient";
}

}  // namespace
