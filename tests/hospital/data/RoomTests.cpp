#include "TowerFixture.h"

#include "characters/doctors/Specification.h"
#include "engine/math/Random.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/ProcessTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace NonPlayerCharacter;
using QueloHospitalMobile::Hospital::Data::HospitalDataRoom;

class RoomTest : public QueloTest::TowerTest {
protected:
    // The room's events as names, `Changed` included.
    struct Events {
        explicit Events(HospitalDataRoom& room) {
            for (auto [event, name] :
                 std::vector<std::pair<QueloHospitalMobile::Hospital::Data::HospitalRoomEvent*,
                                       const char*>>{{&room.Changed, "Changed"},
                                                     {&room.BuildStarted, "BuildStarted"},
                                                     {&room.BuildChanged, "BuildChanged"},
                                                     {&room.BuildReady, "BuildReady"},
                                                     {&room.BuildFinished, "BuildFinished"},
                                                     {&room.RestStarted, "RestStarted"},
                                                     {&room.RestEnded, "RestEnded"}}) {
                connections.push_back(
                    event->Add([this, name](HospitalDataRoom&) { seen.push_back(name); }));
            }
        }
        std::vector<std::string> seen;
        std::vector<Engine::Connection> connections;
    };
    static std::shared_ptr<HospitalDataRoom> Room(const std::string& id, bool finished = false) {
        auto room = std::make_shared<HospitalDataRoom>();
        room->SetId(id, id == "lobby" ? "center" : "right", 3);
        if (finished) {
            room->SetBuilded(true);
            room->SetUnlocked(true);
        }
        return room;
    }
};

TEST_F(RoomTest, NewRecord) {
    HospitalDataRoom room;
    EXPECT_TRUE(room.IsEmpty());
    EXPECT_FALSE(room.Builded());
    EXPECT_FALSE(room.IsResting());
    EXPECT_EQ(room.RestRemainingTime(), 0);
    EXPECT_EQ(room.Level(), -1);
    EXPECT_EQ(room.UniqueId(), -1);
    EXPECT_EQ(room.ProductionLevel(), -1);  // not a pharmacy
    EXPECT_EQ(room.RestEndTimeText(), "0001-01-01T00:00:00Z");
    EXPECT_NE(room.Identifier(), 0);
    EXPECT_FALSE(room.Holder().HasFreeSpot(nullptr));
}

TEST_F(RoomTest, IdentifiersStayUniqueAndNeverZeroOnAFrozenGenerator) {
    std::set<int> rooms;
    std::set<int> holders;
    for (int i = 0; i < 200; ++i) {
        Engine::Random::Seed(1);  // the same draw every time
        HospitalDataRoom room;
        EXPECT_TRUE(rooms.insert(room.Identifier()).second);
        EXPECT_TRUE(holders.insert(room.Holder().Identifier()).second);
    }
    EXPECT_FALSE(rooms.contains(0));
    EXPECT_FALSE(holders.contains(0));

    // The setter keeps them unique too.
    HospitalDataRoom room;
    const int taken = *rooms.begin();
    room.SetIdentifier(taken);
    EXPECT_NE(room.Identifier(), taken);
    room.SetIdentifier(0);
    EXPECT_NE(room.Identifier(), 0);
    room.SetIdentifier(7654321);
    EXPECT_EQ(room.Identifier(), 7654321);
}

TEST_F(RoomTest, IdentifiersReadFromASaveAreNotHandedOutAgain) {
    Engine::Random::Seed(1);
    int drawnRoom = 0;
    int drawnHolder = 0;
    {
        HospitalDataRoom probe;  // what the generator gives next
        drawnRoom = probe.Identifier();
        drawnHolder = probe.Holder().Identifier();
    }
    HospitalDataRoom::ResetIdentifiers();
    NPCHolderData::ResetIdentifiers();
    auto saved = HospitalDataRoom::ForReading();
    saved->FromJson({{"identifier", drawnRoom}, {"holder", {{"identifier", drawnHolder}}}}, "room");
    EXPECT_EQ(saved->Identifier(), drawnRoom);
    Engine::Random::Seed(1);
    HospitalDataRoom fresh;
    EXPECT_NE(fresh.Identifier(), drawnRoom);
    EXPECT_NE(fresh.Holder().Identifier(), drawnHolder);
}

TEST_F(RoomTest, KindsAndFitness) {
    const struct {
        std::string id;
        std::string side;
        bool pharmacy, treatment, doctorAttachable, patientAttachable, left, lobby;
    } cases[] = {
        {"pharmacy_01", "right", true, false, false, false, false, false},
        {"Big_PHARMACY", "right", true, false, false, false, false, false},
        {"break", "Left", false, false, false, false, true, false},
        {"investigation", "left", false, true, false, true, true, false},
        {"investive_care_unit", "right", false, true, true, true, false, false},
        {"general_medical_practice", "right", false, true, true, true, false, false},
        {"observation", "right", false, false, false, true, false, false},
        {"waiting", "right", false, false, false, true, false, false},
        {"Lobby", "center", false, true, true, true, false, false},
        {"lobby", "center", false, false, false, false, false, true},
        {"roof", "center", false, false, false, false, false, false},
        {"", "left", false, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        HospitalDataRoom room;
        room.SetRoomId(c.id);
        room.SetSideField(c.side);
        EXPECT_EQ(room.IsPharmacy(), c.pharmacy) << c.id;
        EXPECT_EQ(room.IsTreatment(), c.treatment) << c.id;
        EXPECT_EQ(room.IsDoctorAttachable(), c.doctorAttachable) << c.id;
        EXPECT_EQ(room.IsPatientAttachable(), c.patientAttachable) << c.id;
        EXPECT_EQ(room.IsLeft(), c.left) << c.id;
        EXPECT_EQ(room.IsLobby(), c.lobby) << c.id;
    }
}

// A room's kind follows its id however the id is given: set, placed with its side, or read.
TEST_F(RoomTest, TheKindFollowsTheIdThroughEveryWayItIsGiven) {
    struct Kinds {
        bool lobby, waiting, pharmacy, treatment, doctorAttachable;
    };
    const struct {
        const char* id;
        Kinds kinds;
    } ids[] = {
        {"lobby", {true, false, false, false, false}},
        {"waiting", {false, true, false, false, false}},
        {"Pharmacy_02", {false, false, true, false, false}},
        {"orthopedics", {false, false, false, true, true}},
        {"investigation", {false, false, false, true, false}},
        {"", {false, false, false, false, false}},
    };
    const auto expect = [](const HospitalDataRoom& room, const Kinds& k, const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(room.IsLobby(), k.lobby);
        EXPECT_EQ(room.IsWaiting(), k.waiting);
        EXPECT_EQ(room.IsPharmacy(), k.pharmacy);
        EXPECT_EQ(room.IsTreatment(), k.treatment);
        EXPECT_EQ(room.IsDoctorAttachable(), k.doctorAttachable);
    };
    // One record given every id in turn, so each case starts from the kind before it.
    HospitalDataRoom set;
    HospitalDataRoom placed;
    auto read = HospitalDataRoom::ForReading();
    for (const auto& c : ids) {
        SCOPED_TRACE(c.id);
        set.SetRoomId(c.id);
        expect(set, c.kinds, "SetRoomId");
        placed.SetId(c.id, "right", 1);
        expect(placed, c.kinds, "SetId");
        read->FromJson({{"identifier", read->Identifier()}, {"roomId", c.id}}, "room");
        expect(*read, c.kinds, "FromJson");
    }
}

TEST_F(RoomTest, ARoomCuresTheDiseasesOfItsOwnKindOnly) {
    const auto& diseases = QueloHospitalMobile::Prototype::Prototypes::Instance().Diseases();
    ASSERT_FALSE(diseases.empty());
    for (const auto& disease : diseases) {
        HospitalDataRoom room;
        room.SetRoomId(disease->Room());
        EXPECT_TRUE(room.CuresDisease(disease->Id())) << disease->Id() << " in " << disease->Room();
    }
    const auto& first = diseases.front();
    const auto other = std::find_if(diseases.begin(), diseases.end(),
                                    [&](const auto& d) { return d->Room() != first->Room(); });
    ASSERT_NE(other, diseases.end()) << "the table treats diseases in more than one kind of room";
    HospitalDataRoom room;
    room.SetRoomId(first->Room());
    EXPECT_FALSE(room.CuresDisease((*other)->Id())) << "another room's disease";
    EXPECT_FALSE(room.CuresDisease("no_such_disease"));
    EXPECT_FALSE(room.CuresDisease(""));
    EXPECT_FALSE(HospitalDataRoom().CuresDisease(first->Id())) << "an empty place";
}

TEST_F(RoomTest, Assignability) {
    auto practice = Room("general_medical_practice");
    EXPECT_FALSE(practice->IsPatientAssignable());  // built but not yet unlocked
    EXPECT_FALSE(practice->IsDoctorAssignable());
    practice->SetBuilded(true);
    EXPECT_FALSE(practice->IsPatientAssignable());
    practice->SetUnlocked(true);
    EXPECT_TRUE(practice->IsPatientAssignable());
    EXPECT_TRUE(practice->IsDoctorAssignable());
    practice->Holder().Add(Doctor());
    EXPECT_FALSE(practice->IsDoctorAssignable());
    practice->Holder().Add(Patient());
    EXPECT_FALSE(practice->IsPatientAssignable());  // its one patient place is taken

    EXPECT_TRUE(Room("lobby")->IsDoctorAssignable());  // always, even unbuilt
    EXPECT_FALSE(Room("break", true)->IsDoctorAssignable());
    EXPECT_FALSE(Room("investigation", true)->IsDoctorAssignable());
    EXPECT_TRUE(Room("investigation", true)->IsPatientAssignable());
}

TEST_F(RoomTest, OneOccupancyChangeIsOneRoomChange) {
    auto room = Room("general_medical_practice");
    room->SetHolderPaths(PathsOf("general_medical_practice", "right"));  // a second time
    Events events(*room);
    auto doctor = Doctor();
    room->Holder().Add(doctor);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"Changed"}));
    doctor->FireChanged();
    room->Holder().Remove(*doctor);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"Changed", "Changed", "Changed"}));
}

TEST_F(RoomTest, ConstructionTimer) {
    clock.SetUtc(At(10, 0, 0, 700));
    auto room = Room("general_medical_practice");
    Events events(*room);
    room->InitializeBuild(60);
    EXPECT_EQ(room->StartTimeText(), "2026-01-01T10:00:00Z");
    EXPECT_EQ(room->EndTimeText(), "2026-01-01T10:01:00Z");
    EXPECT_EQ(events.seen, (std::vector<std::string>{"Changed", "BuildStarted", "Changed"}));
    EXPECT_TRUE(room->HasStarted());
    room->Build(5);  // the timer runs: nothing changes
    EXPECT_EQ(events.seen.size(), 3u);
    EXPECT_EQ(room->RemainingTime(), 60);

    // Remaining whole seconds, halves to the even neighbour; a change is raised once.
    events.seen.clear();
    const struct {
        int millisecondsLeft;
        int remaining;
        bool changed;
    } ticks[] = {{59400, 59, true}, {58600, 59, false}, {58500, 58, true}, {1, 0, true}};
    for (const auto& t : ticks) {
        clock.SetUtc(At(10, 1, 0, 700) - std::chrono::milliseconds(t.millisecondsLeft));
        room->BuildTick();
        EXPECT_EQ(room->RemainingTime(), t.remaining) << t.millisecondsLeft;
        EXPECT_EQ(events.seen.size(), t.changed ? 1u : 0u) << t.millisecondsLeft;
        events.seen.clear();
    }
    clock.SetUtc(At(10, 1, 0, 700));
    room->BuildTick();
    room->BuildTick();
    room->BuildEnd();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"BuildReady"}));
    EXPECT_TRUE(room->Builded());
    EXPECT_EQ(room->RemainingTime(), 0);
    room->SetBuildFinished();
    room->BuildEnd();  // unlocked: nothing
    EXPECT_EQ(events.seen, (std::vector<std::string>{"BuildReady", "BuildFinished", "Changed"}));
}

TEST_F(RoomTest, RemainingTimeOfARoomReadBeforeItsTimerRestarts) {
    const struct {
        const char* endTime;
        int remaining;
    } cases[] = {
        {"2026-01-01T10:00:30Z", 30},
        {"2026-01-01T09:00:00Z", 0},        // passed
        {"9999-12-31T23:59:59Z", INT_MAX},  // far beyond an int
        {"0001-01-01T00:00:00Z", 0},
    };
    for (const auto& c : cases) {
        auto room = HospitalDataRoom::ForReading();
        nlohmann::ordered_json json = {{"roomId", "general_medical_practice"},
                                       {"hasStarted", true},
                                       {"startTime", "2026-01-01T09:59:00Z"},
                                       {"endTime", c.endTime},
                                       {"buildDuration", 90}};
        room->FromJson(json, "room");
        EXPECT_EQ(room->RemainingTime(), c.remaining) << c.endTime;
    }
}

TEST_F(RoomTest, LobbyFinishesAtItsFirstTick) {
    auto lobby = Room("lobby");
    Events events(*lobby);
    lobby->BuildTick();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"BuildFinished"}));
}

TEST_F(RoomTest, Rests) {
    auto room = Room("investigation", true);
    Events events(*room);
    room->CheckForRestPeriod();
    room->InitializeRestPeriod(300);
    EXPECT_TRUE(room->IsResting());
    EXPECT_EQ(room->RestRemainingTime(), 300);
    clock.AdvanceSeconds(100.5);
    EXPECT_EQ(room->RestRemainingTime(), 200);  // 199.5: halves to even
    room->CheckForRestPeriod();
    room->EndRestPeriod();
    EXPECT_FALSE(room->IsResting());
    EXPECT_EQ(room->RestRemainingTime(), 0);
    EXPECT_EQ(room->RestDuration(), 300);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"RestStarted", "Changed", "RestStarted",
                                                     "RestEnded", "Changed"}));
}

TEST_F(RoomTest, ProductionLevel) {
    auto breakRoom = Room("break");
    breakRoom->SetProductionLevel(3);
    EXPECT_EQ(breakRoom->ProductionLevel(), -1);
    EXPECT_EQ(breakRoom->ProductionAmount(), -1);

    // The shipped tiers of "pharmacy_01" yield 2 at level 1 up to 8 at level 6.
    auto pharmacy = Room("pharmacy_01");
    EXPECT_EQ(pharmacy->ProductionLevel(), 1);
    const struct {
        int level;
        int amount;
        bool upgrade;
    } cases[] = {{1, 2, true}, {6, 8, true}, {1000, 8, false}, {0, 1, false}};
    for (const auto& c : cases) {
        pharmacy->SetProductionLevel(c.level);
        EXPECT_EQ(pharmacy->ProductionAmount(), c.amount) << c.level;
        EXPECT_EQ(pharmacy->ProductionUpgrade() != nullptr, c.upgrade) << c.level;
    }
}

TEST_F(RoomTest, DoctorStaminaOnAttachment) {
    auto doctor = Doctor();
    const int base = doctor->CurrentStamina();
    auto specialisation = std::make_shared<Doctors::Specification>("general_medical_practice", 2);
    doctor->Specifications().Add(specialisation);
    auto roomA = Room("general_medical_practice", true);
    auto roomB = Room("general_medical_practice", true);
    auto other = Room("investive_care_unit", true);
    auto lobby = Room("lobby");

    roomA->Holder().Add(doctor);
    EXPECT_EQ(doctor->MaxStamina(), base + 2);
    EXPECT_EQ(doctor->CurrentStamina(), base + 2);
    EXPECT_EQ(doctor->GetCurrentSpecificationLevel(), 2);
    roomA->Holder().Remove(*doctor);
    lobby->Holder().Add(doctor);
    EXPECT_EQ(doctor->GetCurrentSpecificationLevel(), 0);
    lobby->Holder().Remove(*doctor);
    roomA->Holder().Add(doctor);  // the same room again: no bonus
    EXPECT_EQ(doctor->CurrentStamina(), base + 2);
    roomA->Holder().Remove(*doctor);
    roomB->Holder().Add(doctor);  // another room it is specialised in: capped at the ceiling
    EXPECT_EQ(doctor->CurrentStamina(), base + 2);
    roomB->Holder().Remove(*doctor);
    other->Holder().Add(doctor);  // not specialised there
    EXPECT_EQ(doctor->MaxStamina(), base);
    EXPECT_EQ(doctor->CurrentStamina(), base + 2);  // a move takes nothing away

    // A stamina upgrade in the level-up (the doctor trained on the roof and now in the lobby):
    // the ceiling goes up with the refilled stamina, not only at the next treatment room.
    const auto attribute = [](const DoctorData& d, Doctors::Attributes type) {
        for (const auto& a : d.Attributes()) {
            if (a->AttributeType() == type) {
                return a;
            }
        }
        return Doctors::AttributePtr{};
    };
    other->Holder().Remove(*doctor);
    lobby->Holder().Add(doctor);
    EXPECT_TRUE(doctor->ApplyUpgrade(attribute(*doctor, Doctors::Attributes::Stamina)));
    doctor->SetTrained();
    EXPECT_EQ(doctor->CurrentStamina(), base + 1);
    EXPECT_EQ(doctor->MaxStamina(), base + 1);
    EXPECT_TRUE(doctor->ApplyUpgrade(attribute(*doctor, Doctors::Attributes::Speed)));
    EXPECT_EQ(doctor->MaxStamina(), base + 1) << "other upgrades leave it";
    lobby->Holder().Remove(*doctor);
    roomA->Holder().Add(doctor);
    EXPECT_EQ(doctor->MaxStamina(), base + 1 + 2) << "the room's bonus on top, as before";
    auto unplaced = Doctor();
    EXPECT_TRUE(unplaced->ApplyUpgrade(attribute(*unplaced, Doctors::Attributes::Stamina)));
    EXPECT_EQ(unplaced->MaxStamina(), 0) << "no ceiling before a first treatment room";

    roomA->Holder().Remove(*doctor);
    other->Holder().Add(doctor);
    doctor->SetExhausted();
    EXPECT_TRUE(doctor->NeedsRecovery());
    other->Holder().Remove(*doctor);
    auto breakRoom = Room("break", true);
    breakRoom->Holder().Add(doctor);
    EXPECT_FALSE(doctor->NeedsRecovery());  // resting where it should
}

}  // namespace
