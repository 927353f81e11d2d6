/*
 * Follows one tower through a running game: it is built, changed step by step while its change
 * signals are counted, saved as text, and compared with what a restarted game reads back. The
 * tower belongs to the test and is separate from the one the game loads. Start must come first so
 * that the game is running, and Listen must come before the counting. The records made before the
 * restart stay alive in the test and supply the expected values afterwards.
 */
#include "controller/GameSceneFixture.h"

#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "core/prototypes/Prototypes.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/data/HospitalData.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace NonPlayerCharacter;
using namespace QueloHospitalMobile::Hospital::Data;
using Orvane::Modules::Processes::Process;

constexpr const char* kKey = "Hospital - written by the test";

class TowerInTheGame : public QueloTest::GameSceneTest {
protected:
    void Start() {
        LoadGame();
        ASSERT_GT(RunUntilRunning(), 0);
    }
    // The same data folder, a new game.
    void Restart() {
        // The running harness ends before another starts. Records the test holds through its own
        // pointers outlive this, which lets old and newly read ones be compared.
        EndHarness();
        StartHarness();
        Start();
    }
    static Engine::UtcTime At(int hour, int minute, int second, int millisecond) {
        using namespace std::chrono;
        return sys_days{year{2026} / 1 / 1} + hours{hour} + minutes{minute} + seconds{second} +
               milliseconds{millisecond};
    }
    // Everything the tower listens to, as the tower in the scene does after loading.
    static void Listen(HospitalData& data) {
        data.ListenTo(*data.Lobby());
        data.ListenTo(*data.Roof());
        data.ListenTo(*data.Waitingqueue());
        // One call per floor is enough for both of its rooms: the test later changes the left and
        // right rooms directly and still counts their signals.
        for (const auto& level : data.Levels()) {
            data.ListenTo(*level);
        }
    }
    // Identifiers are compared because reading a tower creates new character objects. They are
    // kept in the holder's order, so comparing two results checks the order too.
    static std::vector<int> Occupants(const HospitalDataRoom& room) {
        std::vector<int> ids;
        for (const auto& record : room.Holder().AllNPCs()) {
            ids.push_back(record->Identifier());
        }
        return ids;
    }
};

TEST_F(TowerInTheGame, StartingTowerStoredAndReadBackAfterARestart) {
    Start();
    // The 700 ms must not show in the saved times: the room started at this moment is expected to
    // read 10:00:00Z.
    clock.SetUtc(At(10, 0, 0, 700));
    auto tower = CreateInitialHospital();
    HospitalData& data = *tower;
    ASSERT_EQ(data.Levels().size(), 1u);
    const auto& first = *data.Levels()[0];
    EXPECT_EQ(data.Lobby()->RoomId(), "lobby");
    EXPECT_EQ(data.Roof()->RoomId(), "roof");
    EXPECT_EQ(data.Roof()->Holder().Slots().Count(), 0);
    EXPECT_TRUE(first.Left()->IsEmpty());
    HospitalDataRoom& practice = *first.Right();
    EXPECT_EQ(practice.RoomId(), "general_medical_practice");
    EXPECT_TRUE(practice.Builded());
    EXPECT_TRUE(practice.Unlocked());
    // Finds the first occupant of this type; the result is empty if there is none, hence the
    // assertion before the doctor is used.
    const auto doctor = practice.Holder().Slots().First<DoctorData>();
    ASSERT_TRUE(doctor);
    EXPECT_EQ(practice.Holder().Slots().Count(), 1);
    EXPECT_EQ(doctor->Gender(), NPCGenders::Male);
    EXPECT_EQ(doctor->Skin(), "MaleDoc_1");
    EXPECT_EQ(doctor->HolderIdentifier(), practice.Holder().Identifier());

    // The player goes on: each change reaches the tower's one `Changed` once.
    Listen(data);
    int changes = 0;
    auto counted = data.Changed.Add([&] { ++changes; });
    // Counts only the signals raised while the given change runs. The counter is zeroed first, so
    // calls made outside this wrapper, such as adding the second doctor to the queue, do not spill
    // into the next count.
    const auto changed = [&](const std::function<void()>& change) {
        changes = 0;
        change();
        return changes;
    };
    // Taken while the side is still empty. SetLeft fills in this same record instead of replacing
    // it, so the reference also sees the build times and level set below.
    HospitalDataRoom& observation = *first.Left();
    EXPECT_EQ(changed([&] { data.Levels()[0]->SetLeft("observation"); }), 2);  // id and placement
    // The duration is in seconds: 60 from 10:00:00 gives the end time 10:01:00.
    EXPECT_EQ(changed([&] { observation.InitializeBuild(60); }), 2);
    EXPECT_EQ(observation.StartTimeText(), "2026-01-01T10:00:00Z");
    EXPECT_EQ(observation.EndTimeText(), "2026-01-01T10:01:00Z");
    EXPECT_EQ(changed([&] { observation.SetLevel(1); }), 1);
    // Listing a room signals once even though the tower already hears it through its floor. Left
    // goes in before right, which fixes their positions in the list.
    EXPECT_EQ(changed([&] { data.AddRoom(first.Left()); }), 1);
    EXPECT_EQ(changed([&] { data.AddRoom(first.Right()); }), 1);

    auto patient = std::make_shared<PatientData>(
        NPCGenders::Female, NPCAge::Adult,
        QueloHospitalMobile::Prototype::Prototypes::Instance().Diseases().front());
    // Both processes are attached before the patient enters the lobby, and their JSON is compared
    // again after the restart.
    patient->Processor().AddProcess(
        Process::Make<QueloHospitalMobile::Processes::Observation>(120, 1, true));
    patient->Processor().AddProcess(
        Process::Make<QueloHospitalMobile::Processes::Treatment>(600, true));
    EXPECT_EQ(changed([&] { data.Lobby()->Holder().Add(patient); }), 1);
    // The patient is now in the lobby, so a change to the character itself passes through the room
    // up to the tower.
    EXPECT_EQ(changed([&] { patient->SetArrivalTime(At(10, 0, 5, 0)); }), 1);
    auto trainee = NPCFactory::CreateDoctorData(NPCGenders::Female, "", true);
    trainee->Specifications().Add(
        std::make_shared<Doctors::Specification>("general_medical_practice", 2));
    trainee->Processor().AddProcess(
        Process::Make<QueloHospitalMobile::Processes::Training>(900, At(10, 0, 0, 0)));
    EXPECT_EQ(changed([&] { data.Roof()->Holder().Add(trainee); }), 1);
    auto queued = NPCFactory::CreateDoctorData(NPCGenders::Male, "", false);
    auto released = NPCFactory::CreateDoctorData(NPCGenders::Male, "", false);
    EXPECT_EQ(changed([&] { data.Waitingqueue()->Add(queued); }), 0);  // joins are not saved
    data.Waitingqueue()->Add(released);
    // Leaving the queue does signal, unlike joining it. Only the other doctor remains, which gives
    // the count of 1 expected after reading.
    EXPECT_EQ(changed([&] { data.Waitingqueue()->Remove(*released); }), 1);
    // The local pointer keeps the doctor alive between removal and return. One signal each way
    // also shows that a room both on a floor and in the list is not relayed twice.
    EXPECT_EQ(changed([&] { practice.Holder().Remove(*doctor); }), 1);
    EXPECT_EQ(changed([&] { practice.Holder().Add(doctor); }), 1);

    // Under a key of its own: the game's tower owns "Hospital - 0" and rewrites it as it loads.
    const std::string text = data.ToText();
    SaveHandler::Module()->Set<std::string>(kKey, text);
    Controller().PerformSave();
    Frames(1);
    Restart();

    // A missing key yields the fallback, which can never equal the tower's text. The assertion
    // then stops the test before the fallback is parsed as a tower.
    const std::string stored = SaveHandler::Module()->Get<std::string>(kKey, std::string("(none)"));
    ASSERT_EQ(stored, text);
    const auto read = HospitalData::FromText(stored);
    EXPECT_EQ(read->ToText(), text);  // every saved field, in order
    ASSERT_EQ(read->Levels().size(), 1u);
    const auto& again = *read->Levels()[0];
    EXPECT_EQ(again.Left()->RoomId(), "observation");
    EXPECT_EQ(again.Left()->StartTimeText(), "2026-01-01T10:00:00Z");
    // The expected side is still the practice from before the restart, kept alive by the tower
    // built at the start of the test.
    EXPECT_EQ(again.Right()->Identifier(), practice.Identifier());
    EXPECT_EQ(Occupants(*again.Right()), Occupants(practice));
    EXPECT_EQ(Occupants(*read->Lobby()), Occupants(*data.Lobby()));
    EXPECT_EQ(Occupants(*read->Roof()), (std::vector<int>{trainee->Identifier()}));
    const auto readPatient = read->Lobby()->Holder().Slots().First<PatientData>();
    ASSERT_TRUE(readPatient);
    EXPECT_EQ(readPatient->Processor().ToJson(), patient->Processor().ToJson());
    EXPECT_EQ(readPatient->AssignedAtText(), patient->AssignedAtText());
    const auto readTrainee = read->Roof()->Holder().Slots().First<DoctorData>();
    ASSERT_TRUE(readTrainee);
    EXPECT_EQ(readTrainee->ToJson(), trainee->ToJson());
    // Asserted, not merely expected, because the next line indexes the first entry.
    ASSERT_EQ(read->Waitingqueue()->Count(), 1);
    EXPECT_EQ(read->Waitingqueue()->All()[0]->Identifier(), queued->Identifier());
    // The further rooms: separate copies of the floors' rooms, with their identifiers.
    ASSERT_EQ(read->Rooms().size(), 2u);
    // Compares pointers, so it checks that these are two objects. Before saving, AddRoom had been
    // given the floor's own record; reading the text makes one room for the floor and another for
    // the list.
    EXPECT_NE(read->Rooms()[0], again.Left());
    EXPECT_EQ(read->Rooms()[0]->Identifier(), again.Left()->Identifier());
    // The order of the AddRoom calls survives the save: index 0 is the left room and index 1 the
    // right.
    EXPECT_EQ(read->Rooms()[1]->Identifier(), again.Right()->Identifier());
    EXPECT_EQ(Occupants(*read->Rooms()[1]), Occupants(*again.Right()));
}

}  // namespace
