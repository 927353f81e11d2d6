#include "TowerFixture.h"

#include "engine/log/LogCapture.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/data/SlotList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace NonPlayerCharacter;
using QueloHospitalMobile::Hospital::Data::HospitalDataRoom;
using QueloHospitalMobile::Hospital::Slots::SlotList;
using QueloTest::FailureOf;

class SlotListTest : public QueloTest::TowerTest {
protected:
    // Every event of a list, as "Added:<id>:<n>", "Readded:…", "Removed:…".
    struct Events {
        explicit Events(SlotList& list) {
            for (auto [event, name] : std::vector<std::pair<SlotList::SlotEvent*, const char*>>{
                     {&list.Added, "Added"},
                     {&list.Readded, "Readded"},
                     {&list.Removed, "Removed"}}) {
                connections.push_back(event->Add([this, name](NPCData& record, int number) {
                    seen.push_back(std::string(name) + ":" + std::to_string(record.Identifier()) +
                                   ":" + std::to_string(number));
                }));
            }
        }
        std::vector<std::string> seen;
        std::vector<Engine::Connection> connections;
    };
    static std::string Ev(const char* name, const NPCData& record, int number) {
        return std::string(name) + ":" + std::to_string(record.Identifier()) + ":" +
               std::to_string(number);
    }
    static std::vector<int> Numbers(const SlotList& list) {
        std::vector<int> numbers;
        for (const auto& slot : list.Items()) {
            numbers.push_back(slot.Index());
        }
        return numbers;
    }
};

TEST_F(SlotListTest, NewListAddingAndReadding) {
    SlotList list(3, true);
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetNextEmptySlot(), 0);

    Events events(list);
    auto a = Patient(), b = Patient(), d = Patient();
    auto c = Doctor();
    for (const auto& record : std::vector<std::shared_ptr<NPCData>>{a, b, c}) {
        list.Add(record);
    }
    list.Add(a);  // already there
    list.Add(d);  // a full list that may grow: a place numbered by the count rule
    EXPECT_EQ(events.seen,
              (std::vector<std::string>{Ev("Added", *a, 0), Ev("Added", *b, 1), Ev("Added", *c, 2),
                                        Ev("Readded", *a, 0), Ev("Added", *d, 4)}));
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetNextEmptySlot(), -1);
    EXPECT_EQ(FailureOf([&] { (void)list[3]; }), "Index out of range! 3");
    EXPECT_EQ(FailureOf([&] { list.Set(1, Patient()); }), "Slot is already used! 1");
    // The appended place is seen by searches, not by the positional operations.
    EXPECT_TRUE(list.Contains(*d));
    EXPECT_EQ(list.RealIndexOf(*d), -1);
    EXPECT_EQ(list.TypeIndexOf(*c), 0);
    EXPECT_EQ(list.TypeIndexOf(*d), 2);  // not among the numbered places: all patients there
    EXPECT_EQ(list.CountOfType<PatientData>(), 3);
    EXPECT_EQ(list.First<DoctorData>(), c);
    EXPECT_EQ(list.ElementAt<PatientData>(1), b);

    events.seen.clear();
    list.Remove(*b);  // the second patient
    list.Remove(*b);  // gone already: nothing
    EXPECT_EQ(events.seen, (std::vector<std::string>{Ev("Removed", *b, 1)}));
    EXPECT_EQ(list.GetNextEmptySlot(), 1);
}

TEST_F(SlotListTest, FullListThatMayNotGrowTakesNobody) {
    SlotList list(1, false);
    Events events(list);
    list.Add(Patient());
    list.Add(Patient());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(Numbers(list), (std::vector<int>{0}));
}

TEST_F(SlotListTest, LobbyRuleAndReaddingDoctors) {
    SlotList lobby(4, true);
    lobby.SetIsLobby(true);
    auto p1 = Patient(), p2 = Patient();
    auto doc = Doctor();
    lobby.Add(p1);
    lobby.Add(doc);  // no place numbered 4 or more: appended, numbered by the count rule
    lobby.Add(p2);
    EXPECT_EQ(Numbers(lobby), (std::vector<int>{0, 1, 2, 3, 2}));
    EXPECT_EQ(lobby.GetSlotForNPC(*doc), 2);
    EXPECT_EQ(lobby.GetSlotForNPC(*p2), 1);
    EXPECT_TRUE(lobby.IsSlotEmpty(3, nullptr));
    EXPECT_TRUE(lobby.IsSlotEmpty(1, p2.get()));
    EXPECT_FALSE(lobby.IsSlotEmpty(1, p1.get()));
    EXPECT_FALSE(lobby.IsSlotEmpty(9, nullptr));

    // A doctor on a patient place moves up; in a list that may not grow and has no doctor place
    // it stays where it is and nothing is raised.
    SlotList room(2, false);
    auto stuck = Doctor();
    room.Add(stuck);
    Events events(room);
    room.ReaddDoctor(stuck);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(room.GetSlotForNPC(*stuck), 0);

    SlotList grows(2, true);
    auto moved = Doctor();
    grows.Add(moved);
    Events more(grows);
    grows.ReaddDoctor(moved);
    EXPECT_EQ(more.seen,
              (std::vector<std::string>{Ev("Removed", *moved, 0), Ev("Added", *moved, 1)}));
    EXPECT_EQ(Numbers(grows), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(grows.GetSlotForNPC(*moved), 1);
    EXPECT_EQ(grows.RealIndexOf(*moved), -1);
}

TEST_F(SlotListTest, WrittenAndReadBack) {
    SlotList list(3, true);
    list.SetIsLobby(true);
    auto patient = Patient();
    auto doctor = Doctor();
    list.Add(patient);
    list.Add(doctor);
    const auto json = list.ToJson();
    EXPECT_EQ(json["json"]["jsonItems"][2]["type"], "QueloHospitalMobile.Hospital.Slots.Slot");
    EXPECT_EQ(json["json"]["jsonItems"][2]["content"],
              R"({"index":2,"isEmpty":true,"npc":{"type":"System.String","content":""}})");
    const auto read = SlotList::FromJson(json, "slots");
    EXPECT_EQ(Numbers(*read), Numbers(list));
    EXPECT_FALSE(read->IsLobby());
    EXPECT_EQ(read->Count(), 2);
    EXPECT_EQ(read->OccupantAt(0)->Identifier(), patient->Identifier());
    EXPECT_NE(read->OccupantAt(0), patient);  // a record of its own
    ASSERT_TRUE(std::dynamic_pointer_cast<DoctorData>(read->OccupantAt(3)));
    EXPECT_EQ(read->OccupantAt(3)->Identifier(), doctor->Identifier());
    EXPECT_EQ(read->ToJson(), json);
}

// ---- The occupancy of a room ----

class HolderTest : public QueloTest::TowerTest {
protected:
    // A placed room of that kind on the right side of floor 1.
    static std::shared_ptr<HospitalDataRoom> Room(const std::string& id,
                                                  const std::string& side = "right") {
        auto room = std::make_shared<HospitalDataRoom>();
        room->SetId(id, side, id == "lobby" ? -1 : 3);
        return room;
    }
};

TEST_F(HolderTest, FreeSpots) {
    NPCHolderData none(false, {});
    EXPECT_FALSE(none.HasFreeSpot(nullptr));
    EXPECT_FALSE(none.HasFreeSpot(Patient().get()));

    auto lobby = Room("lobby", "center");  // six patient walks, one doctor walk
    NPCHolderData& holder = lobby->Holder();
    std::vector<std::shared_ptr<PatientData>> patients;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(holder.HasFreeSpot(nullptr)) << i;
        patients.push_back(Patient());
        holder.Add(patients.back());
    }
    EXPECT_FALSE(holder.HasFreeSpot(nullptr));
    EXPECT_FALSE(holder.HasFreeSpot(Patient().get()));
    EXPECT_TRUE(holder.HasFreeSpot(patients.front().get()));  // inside already
    auto doctor = Doctor();
    EXPECT_TRUE(holder.HasFreeSpot(doctor.get()));
    holder.Add(doctor);
    EXPECT_FALSE(holder.HasFreeSpot(Doctor().get()));
    NurseData nurse(NPCGenders::Female);
    EXPECT_FALSE(holder.HasFreeSpot(&nurse));
    EXPECT_FALSE(lobby->IsPatientAssignable());
}

TEST_F(HolderTest, AttachingDetachingAndTheOthersInTheRoom) {
    auto room = Room("general_medical_practice");
    // Two patient walks and one doctor walk.
    auto walks = PathsOf("lobby", "center");
    walks.resize(2);
    walks.push_back(PathsOf("general_medical_practice", "right").back());
    room->SetHolderPaths(walks);
    NPCHolderData& holder = room->Holder();
    auto doctor = Doctor();
    auto first = Patient();
    holder.Add(doctor);
    holder.Add(first);
    std::vector<std::string> seen;
    std::vector<Engine::Connection> keep;
    for (const auto& record : std::vector<std::shared_ptr<NPCData>>{doctor, first}) {
        keep.push_back(record->OtherEnteredRoom.Add([&seen, record](NPCData& entered) {
            seen.push_back(std::to_string(record->Identifier()) + "<-" +
                           std::to_string(entered.Identifier()));
        }));
    }
    int changes = 0;
    keep.push_back(holder.HasChanged.Add([&] { ++changes; }));
    int roomChanges = 0;
    keep.push_back(room->Changed.Add([&](HospitalDataRoom&) { ++roomChanges; }));

    auto second = std::make_shared<PatientData>(NPCGenders::Male, NPCAge::Child, first->Disease());
    holder.Add(second);
    holder.Add(second);  // inside already: nothing
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{
            std::to_string(doctor->Identifier()) + "<-" + std::to_string(second->Identifier()),
            std::to_string(first->Identifier()) + "<-" + std::to_string(second->Identifier())}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(roomChanges, 1);
    EXPECT_EQ(second->Holder(), &holder);
    EXPECT_EQ(second->HolderIdentifier(), holder.Identifier());
    EXPECT_EQ(second->Slot(), 1);

    holder.Remove(*first);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(first->Holder(), nullptr);
    EXPECT_EQ(first->HolderIdentifier(), -1);
    first->FireChanged();  // no longer relayed
    second->FireChanged();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(roomChanges, 3);
}

TEST_F(HolderTest, PathOfACharacter) {
    auto room = Room("general_medical_practice");  // one patient walk, one doctor walk
    NPCHolderData& holder = room->Holder();
    auto doctor = Doctor();
    auto patient = Patient();
    holder.Add(doctor);
    holder.Add(patient);
    const auto walks = PathsOf("general_medical_practice", "right");
    EXPECT_EQ(&holder.GetPath(*patient), walks[0]);
    EXPECT_EQ(&holder.GetPath(*doctor), walks[1]);

    auto outsider = Patient();       // attached nowhere
    auto breakRoom = Room("break");  // three doctor walks, any record by number
    auto twoWalks = Room("general_medical_practice");
    auto breakWalks = PathsOf("break", "right");
    twoWalks->SetHolderPaths({breakWalks[0], breakWalks[1]});
    auto crowded = Doctor();
    twoWalks->Holder().Add(crowded);
    auto nurse = std::make_shared<NurseData>(NPCGenders::Female);
    holder.Slots().Set(0, nullptr);  // free a place by position, quietly, for the nurse
    holder.Slots().Set(0, nurse);
    // One patient walk and the only place taken: a second patient gets no number.
    NPCHolderData growing(true, {walks[0]});
    auto p1 = Patient(), p2 = Patient();
    growing.Add(p1);
    growing.Add(p2);

    const struct {
        NPCHolderData* holder;
        NPCData* record;
        std::string message;
    } failures[] = {
        {&holder, outsider.get(),
         "Can't get a path for patient at null in general_medical_practice because he is not "
         "attached to it!"},
        {&holder, nurse.get(), "Can't find a path for nurse in general_medical_practice!"},
        {&twoWalks->Holder(), crowded.get(), "Unable to find the right doctorpoint..."},
        {&growing, p2.get(), "Can't find a path for patient in null!"},
    };
    for (const auto& c : failures) {
        EXPECT_EQ(FailureOf([&] { (void)c.holder->GetPath(*c.record); }), c.message);
    }
    EXPECT_EQ(&growing.GetPath(*p1), walks[0]);

    auto resting = Doctor();
    breakRoom->Holder().Add(Doctor());
    breakRoom->Holder().Add(resting);
    EXPECT_EQ(&breakRoom->Holder().GetPath(*resting), breakWalks[1]);
}

TEST_F(HolderTest, LobbyPatientBeyondTheWalksMovesADoctorUp) {
    auto lobby = Room("lobby", "center");
    NPCHolderData& holder = lobby->Holder();
    const int places = holder.Slots().OriginalSize();
    ASSERT_EQ(places, 7);  // six patient walks and the doctors' one
    auto doctor = Doctor();
    holder.Slots().Set(0, doctor);  // a doctor left on a patient place
    std::vector<std::shared_ptr<PatientData>> patients;
    for (int i = 0; i < 6; ++i) {
        patients.push_back(Patient());
        holder.Add(patients.back());
    }
    auto& last = *patients.back();
    ASSERT_EQ(holder.Slots().GetSlotForNPC(last), 6);
    const auto walks = PathsOf("lobby", "center");
    EXPECT_EQ(&holder.GetPath(last), walks[0]);  // the place the doctor left
    EXPECT_GE(holder.Slots().GetSlotForNPC(*doctor), 0);
    EXPECT_EQ(holder.Slots().RealIndexOf(*doctor), -1);  // now in an appended doctor place
    EXPECT_TRUE(holder.Slots().IsSlotEmpty(0, nullptr));
}

TEST_F(HolderTest, RebuildingKeepsEveryOccupantQuietly) {
    auto room = Room("general_medical_practice");
    auto lobbyWalks = PathsOf("lobby", "center");
    room->SetHolderPaths({lobbyWalks[0], lobbyWalks[1], lobbyWalks[2]});
    NPCHolderData& holder = room->Holder();
    std::vector<std::shared_ptr<PatientData>> patients{Patient(), Patient(), Patient()};
    for (const auto& patient : patients) {
        holder.Add(patient);
    }
    int changes = 0;
    auto counted = holder.HasChanged.Add([&] { ++changes; });
    Engine::LogCapture log;
    holder.SetSlots(1, false);  // fewer places than occupants
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(holder.Slots().Occupants(),
              (std::vector<std::shared_ptr<NPCData>>(patients.begin(), patients.end())));
    EXPECT_EQ(holder.MinSize(), 1);
    EXPECT_TRUE(log.Contains("places are too few"));

    // A lobby keeps its placement rule across a rebuild.
    auto lobby = Room("lobby", "center");
    lobby->SetHolderPaths(PathsOf("lobby", "center"));
    EXPECT_TRUE(lobby->Holder().Slots().IsLobby());
}

TEST_F(HolderTest, RecoveredDoctorByRoomKind) {
    auto tired = Doctor();
    tired->SetExhausted();
    const struct {
        const char* room;
        std::shared_ptr<DoctorData> doctor;
        bool expected;
    } cases[] = {
        {"lobby", Doctor(), false},
        {"observation", nullptr, true},
        {"break", nullptr, true},
        {"general_medical_practice", nullptr, false},
        {"general_medical_practice", Doctor(), true},
        {"general_medical_practice", tired, false},
    };
    for (const auto& c : cases) {
        auto room = Room(c.room, std::string(c.room) == "lobby" ? "center" : "right");
        if (c.doctor) {
            room->Holder().Add(c.doctor);
        }
        EXPECT_EQ(room->Holder().ContainsRecoveredDoctor(), c.expected) << c.room;
    }
}

}  // namespace
