/*
 * Checks that JSON text put together from recorded parts equals text written afresh from the same
 * records, byte for byte. The first test works on the writer alone: a small record counts how
 * often it is asked for its text, which shows when a part was replayed and when it was recorded
 * again. The others share a fixture that builds a small tower and takes a snapshot whenever the
 * tower announces a change. They change saved members, take a snapshot and compare its text with
 * ToText of the same moment. The last two also write snapshot texts on other threads, while parts
 * are shared or the tower moves on.
 */
#include "TowerFixture.h"

#include "characters/doctors/Attribute.h"
#include "characters/doctors/Specification.h"
#include "core/prototypes/DiseaseQuality.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/TowerJson.h"
#include "hospital/data/TowerText.h"
#include "hospital/pharmacy/slots/ProductionSlot.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace NonPlayerCharacter;
using namespace QueloHospitalMobile::Hospital::Data;
using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::Processes::Observation;
using QueloHospitalMobile::Processes::Recovery;
using QueloHospitalMobile::Processes::Training;
using QueloHospitalMobile::Processes::Treatment;
using QueloHospitalMobile::Prototype::Prototypes;

// ---- The writer's parts ----

/// A record of two members whose text a recording writer may keep as a part.
struct Record {
    int number = 1;
    // Quotes and a backslash make escaping visible. A quote is written as \" in plain JSON and has
    // to be escaped once more inside a content text, so a part replayed at the wrong depth would
    // give a different text.
    std::string text = "a \"quoted\" \\ text";
    // Mutable so that the const Write can hand it to the writer. The mark links this record to the
    // parts it was written into, so copying, assigning, moving or destroying the record acts on
    // that link as well.
    mutable Engine::JsonTextMark mark;
    // Counts the calls of Write. This is how the test tells a replayed part, which leaves the
    // count alone, from one that was recorded again.
    mutable int written = 0;
    void Set(int value) {
        number = value;
        // Comes after the new value is stored: a part recorded anew in answer to the mark must
        // read the new number, not the old one.
        mark.Changed();
    }
    void Write(Engine::JsonTextWriter& out) const {
        ++written;
        // Ties the mark to the part being written at this moment. Without this call a later Set
        // would leave the part current, and a recording would go on giving the old number.
        out.WritingFrom(mark);
        out.OpenObject();
        out.Key("number");
        out.Value(number);
        out.Key("text");
        out.Value(text);
        out.Close();
    }
};

/// Two records each written as a part, twice, at the top and inside one and two content texts,
/// after a member name and after a comma: what `write` writes with a writer that writes.
void WriteParts(Engine::JsonTextWriter& out, const Record& first, Engine::JsonTextPart& firstPart,
                const Record& second, Engine::JsonTextPart& secondPart) {
    // The inner callback asks the record for its text. A recording that still holds a current part
    // skips it, so the record's counter stays where it was.
    const auto part = [&](const Record& record, Engine::JsonTextPart& kept) {
        out.Part(kept, [&](Engine::JsonTextWriter& into) { record.Write(into); });
    };
    out.OpenObject();
    out.Key("first");
    part(first, firstPart);
    out.Key("list");
    out.OpenArray();
    part(second, secondPart);
    part(first, firstPart);
    // The same part now stands inside a string, where its text needs one more level of escaping
    // than at the top, although it was recorded once for both places.
    out.BeginText();
    part(first, firstPart);
    out.EndText();
    out.Entry("nested", [&] {
        out.OpenArray();
        part(second, secondPart);
        // Inside the entry this opens a further text, so the second part is needed at two depths
        // within a few lines.
        out.BeginText();
        part(second, secondPart);
        out.EndText();
        out.Close();
    });
    out.Close();
    out.Key("second");
    part(second, secondPart);
    out.Close();
}

// A part is written as the calls it holds, at any depth and after a name or a comma; a
// recording gives it again without asking its record until a record written into it changes,
// is assigned, is moved from or goes away. A copy of a record is written into no part.
TEST(TowerTextWriter, APartIsGivenAgainUntilARecordWrittenIntoItChanges) {
    Record first;
    Record second;
    // Gives the records different texts, so that a mix-up of the two parts would show in the
    // result.
    second.number = 2;
    Engine::JsonTextPart firstPart;
    Engine::JsonTextPart secondPart;
    // The yardstick: a plain writer with parts made for this one call, so nothing from an earlier
    // round can leak in and both records are asked at every place they appear.
    const auto expected = [&] {
        Engine::JsonTextWriter direct;
        Engine::JsonTextPart unused1;
        Engine::JsonTextPart unused2;
        WriteParts(direct, first, unused1, second, unused2);
        return direct.Take();
    };
    // Uses the two parts declared outside, which live on between calls. That is what lets a second
    // recording reuse the first one's work. The tape is then played into a plain writer to get a
    // text that can be compared.
    const auto recorded = [&] {
        Engine::JsonTextWriter recording(Engine::JsonTextWriter::Recording{}, 0, 0);
        WriteParts(recording, first, firstPart, second, secondPart);
        Engine::JsonTextWriter later;
        recording.TakeTape().WriteTo(later);
        return later.Take();
    };
    // Returns the calls made since it was last asked and sets both counters back to zero, so each
    // check counts its own round only.
    const auto writes = [&] {
        const int both = first.written + second.written;
        first.written = second.written = 0;
        return both;
    };

    EXPECT_EQ(recorded(), expected());
    // WriteParts places the first record three times and the second four times, which makes the 7.
    // The recording adds 2, one for each part, so the sum is 9.
    EXPECT_EQ(writes(), 2 + 7);  // the parts once each, the plain writer all seven times
    EXPECT_TRUE(firstPart.Current());
    EXPECT_EQ(recorded(), expected());
    EXPECT_EQ(writes(), 7) << "an unchanged part is given again without its record";

    // The cases run in order on the same two records. Each round ends with a recording that makes
    // both parts current again, so the next case starts from a settled state.
    const struct {
        const char* what;
        std::function<void()> change;
        int recorded;  // the records a recording asks again
    } cases[] = {
        {"a record changed", [&] { first.Set(5); }, 1},
        {"both changed",
         [&] {
             first.Set(6);
             second.Set(7);
         },
         2},
        {"a record assigned another's mark", [&] { second.mark = Engine::JsonTextMark(); }, 1},
        {"a mark moved from", [&] { Engine::JsonTextMark taken(std::move(first.mark)); }, 1},
        {"a part forgotten", [&] { secondPart.Forget(); }, 1},
        {"a copy of a mark changed",
         [&] {
             // The copy belongs to no part, so changing it must leave the first record's part
             // current. The expected count is therefore 0 + 7.
             Engine::JsonTextMark copy(first.mark);
             copy.Changed();
         },
         0},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(recorded(), expected()) << c.what;
        // Checks the cost as well as the text: after one changed record the sum is 1 + 7 = 8. A
        // writer that recorded everything again would still give the right text, but would count 9
        // here.
        EXPECT_EQ(writes(), c.recorded + 7) << c.what;
    }

    // A record gone marks its part.
    auto gone = std::make_unique<Record>();
    Engine::JsonTextPart goneItsPart;
    Engine::JsonTextWriter recording(Engine::JsonTextWriter::Recording{}, 0, 0);
    // The tape is not needed here. The part counts as current once its record has been written
    // into it, and the end of the record, with no call of Set, has to undo that.
    recording.Part(goneItsPart, [&](Engine::JsonTextWriter& into) { gone->Write(into); });
    EXPECT_TRUE(goneItsPart.Current());
    gone.reset();
    EXPECT_FALSE(goneItsPart.Current());

    // A part inside a part is written into the outer one: a change of its record reaches the
    // outer part.
    Record inner;
    Engine::JsonTextPart innerPart;
    Engine::JsonTextPart outerPart;
    const auto nested = [&] {
        Engine::JsonTextWriter out(Engine::JsonTextWriter::Recording{}, 0, 0);
        out.Part(outerPart, [&](Engine::JsonTextWriter& into) {
            into.OpenArray();
            // The inner record is written while both parts are open, so its mark has to reach the
            // outer part too. Otherwise the outer part would be replayed with the old number
            // inside it.
            into.Part(innerPart, [&](Engine::JsonTextWriter& deeper) { inner.Write(deeper); });
            into.Close();
        });
        Engine::JsonTextWriter later;
        out.TakeTape().WriteTo(later);
        return later.Take();
    };
    EXPECT_EQ(nested(), "[{\"number\":1,\"text\":\"a \\\"quoted\\\" \\\\ text\"}]");
    inner.Set(3);
    EXPECT_FALSE(outerPart.Current());
    EXPECT_EQ(nested(), "[{\"number\":3,\"text\":\"a \\\"quoted\\\" \\\\ text\"}]");
}

// ---- The tower's saved records ----

/// Where a text written from a snapshot first differs from the one written afresh.
std::string Difference(const std::string& written, const std::string& fresh) {
    // The four-iterator form of mismatch stops at the end of the shorter text, so texts of
    // different length are compared without reading past either one. If one text is the beginning
    // of the other, the position is the shorter length.
    const auto at = static_cast<std::size_t>(
        std::mismatch(written.begin(), written.end(), fresh.begin(), fresh.end()).first -
        written.begin());
    // Steps back 80 bytes to show what leads up to the difference, but not below zero. A
    // difference at byte 100 shows bytes 20 to 219, one at byte 50 starts from 0. The start is
    // never past the end of either text, so substr does not throw.
    const std::size_t from = at > 80 ? at - 80 : 0;
    return ": from byte " + std::to_string(at) + "\n  snapshot: " + written.substr(from, 200) +
           "\n  afresh:   " + fresh.substr(from, 200);
}

// A tower with every kind of saved record: a pharmacy with its production slots and a practice
// (a doctor in training, a patient under observation and treatment) on floor 1, a break room
// (a doctor recovering) and the chief doctor's room on floor 2, an empty floor 3, a patient in
// the lobby and a doctor queued. Every change of the tower takes a snapshot, as the game's
// save trigger does, so that a change that marks its record before it is done is caught.
class TowerTextPartTest : public QueloTest::TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        data = std::make_unique<HospitalData>();
        data->Lobby()->SetId("lobby", "center", -1);
        data->Roof()->SetId("roof", "center", -1);
        // This reference is used again below, after two more floors have been generated, so a
        // floor has to stay at its address while the list grows.
        auto& first = data->GenerateLevel();
        first.SetLeft("pharmacy_01");
        first.SetRight("general_medical_practice");
        auto& second = data->GenerateLevel();
        second.SetLeft("break");
        second.SetRight("investigation");
        for (const auto& level : data->Levels()) {
            for (const auto& room : {level->Left(), level->Right()}) {
                // Construction is started and ended at once, so the four rooms of the first two
                // floors are finished before anyone moves in and the clock need not move.
                room->InitializeBuild(60);
                room->BuildEnd();
                room->SetBuildFinished();
                room->SetLevel(level->Index());
                data->AddRoom(room);
            }
        }
        // Generated after the loop, so its rooms are neither built nor added to the list there.
        // This leaves rooms on which the tests can go through construction from its start.
        data->GenerateLevel();
        pharmacy = first.Left();
        practice = first.Right();
        breakRoom = second.Left();
        chief = second.Right();
        // Index 2 is the third floor. Nobody lives in this room, so its members can be changed
        // freely without disturbing the characters the other rows depend on.
        spare = data->Levels()[2]->Left();

        patient = Patient();
        observation = Process::Make<Observation>(120, 1, true);
        treatment = Process::Make<Treatment>(600, false);
        patient->Processor().AddProcess(observation);
        patient->Processor().AddProcess(treatment);
        practice->Holder().Add(patient);
        doctor = Doctor();
        doctor->Specifications().Add(
            std::make_shared<Doctors::Specification>("general_medical_practice", 1));
        training = Process::Make<Training>(900, At(10, 0, 0));
        doctor->Processor().AddProcess(training);
        practice->Holder().Add(doctor);
        resting = Doctor();
        recovery = Process::Make<Recovery>(300, true);
        resting->Processor().AddProcess(recovery);
        breakRoom->Holder().Add(resting);
        walker = Patient();
        data->Lobby()->Holder().Add(walker);
        queued = Doctor();
        data->Waitingqueue()->Add(queued);
        // Connected last, so the steps above do not take snapshots of a half-built tower. The
        // returned snapshot is dropped: what counts is that the parts are recorded at the very
        // moment the change is announced.
        saves = data->Changed.Add([this] { (void)data->TakeTextSnapshot(); });
    }
    void TearDown() override {
        // The handler uses this fixture and its tower, so it is cut off before anything else is
        // taken down and no late change can call it.
        saves.Disconnect();
        QueloHospitalMobile::Processes::ProcessMediator::Reset();
        TowerTest::TearDown();
    }

    std::unique_ptr<HospitalData> data;
    std::shared_ptr<HospitalDataRoom> pharmacy, practice, breakRoom, chief, spare;
    std::shared_ptr<PatientData> patient, walker;
    std::shared_ptr<DoctorData> doctor, resting, queued;
    std::shared_ptr<Observation> observation;
    std::shared_ptr<Treatment> treatment;
    std::shared_ptr<Training> training;
    std::shared_ptr<Recovery> recovery;
    Engine::Connection saves;
};

// After any change of a saved record the next snapshot writes what a text written afresh from
// the tower writes, although it gives the rooms that did not change as recorded before: each
// row changes one saved member by one of the ways the game changes it.
TEST_F(TowerTextPartTest, EveryChangeOfASavedRecordReachesTheNextSnapshot) {
    // Moves the fixture's clock instead of sleeping, so a row can outlast a duration without
    // delay.
    const auto later = [this](int seconds) { clock.Advance(std::chrono::seconds(seconds)); };
    const auto slot = [this](int index) {
        // Searches by the slot's own index, not by its place in the list, because a row below
        // reorders the slots. It also looks again on each call, as another row makes all slots
        // anew. An index that is not found gives a null pointer, which the rows do not check, so
        // they must name slots that exist.
        for (const auto& s : pharmacy->ProductionSlots()) {
            if (s->Index() == index) {
                return s;
            }
        }
        return std::shared_ptr<QueloHospitalMobile::Hospital::Pharmacy::ProductionSlot>();
    };
    // Looked up on each call, since one of the rows puts a new attribute into the list and a
    // pointer kept from before would miss it.
    const auto attribute = [this](int index) { return doctor->Attributes()[index]; };
    // This variable and the three pointers below carry something from one row to the next: a row
    // fills them and later rows use them. They are captured by reference, so they must outlive the
    // table.
    int place = -1;
    std::shared_ptr<Recovery> shortRecovery;
    std::shared_ptr<Training> nextTraining;
    std::shared_ptr<Treatment> cure;
    using namespace std::chrono_literals;
    const auto specification = [this] {
        return doctor->Specifications().Get("general_medical_practice");
    };
    // The rows run from top to bottom on one tower and build on each other, for example a
    // construction is started, ended and then marked finished. Moving or removing a row can take
    // away what a later one needs.
    const struct {
        const char* what;
        std::function<void()> change;
    } rows[] = {
        // The room's own members.
        {"room: side text", [&] { chief->SetSideField("Right"); }},
        {"room: construction started", [&] { spare->InitializeBuild(30); }},
        {"room: construction ends in a tick",
         [&] {
             // The row above started a construction of 30, so moving the clock by 31 seconds puts
             // the tick just past its end.
             later(31);
             spare->BuildTick();
         }},
        {"room: construction finished", [&] { spare->SetBuildFinished(); }},
        {"room: built flag", [&] { spare->SetBuilded(false); }},
        {"room: unlocked flag", [&] { spare->SetUnlocked(false); }},
        {"room: room id", [&] { spare->SetRoomId("observation"); }},
        {"room: floor number field", [&] { spare->SetLevelField(3); }},
        {"room: place number", [&] { spare->SetUniqueId(99); }},
        {"room: identifier", [&] { spare->SetIdentifier(424242); }},
        {"room: producer", [&] { spare->SetProducer("Pharmacist_2"); }},
        {"room: placed", [&] { spare->SetId("waiting", "left", 5); }},
        {"room: floor number", [&] { spare->SetLevel(4); }},
        {"room: side", [&] { spare->SetSide("LEFT"); }},
        {"room: rest started", [&] { chief->InitializeRestPeriod(60); }},
        {"room: rest ended",
         [&] {
             // Only 5 seconds pass of the 60 the rest was started with, so it is the call below
             // that ends the rest and not the clock.
             later(5);
             chief->EndRestPeriod();
         }},
        {"room: production level", [&] { pharmacy->SetProductionLevel(2); }},
        // The pharmacy's production slots.
        {"slot: rented", [&] { slot(2)->PerformRent(); }},
        {"slot: rent runs out, the slots reorder",
         [&] {
             // One second more than a whole rent, so the slot rented in the row above has run out
             // when the slots are checked.
             later(QueloHospitalMobile::Hospital::Pharmacy::Rent::Duration() + 1);
             pharmacy->CheckProductionSlots();
         }},
        {"slot: locked", [&] { slot(3)->SetLocked(!slot(3)->IsLocked()); }},
        {"slot: lock checked", [&] { slot(4)->CheckLock(!slot(4)->IsLocked()); }},
        {"slot: rented again", [&] { slot(5)->PerformRent(); }},
        {"slots: made anew", [&] { pharmacy->CreateProductionSlots(); }},
        // The occupancy and its places.
        {"occupancy: a patient leaves", [&] { practice->Holder().Remove(*patient); }},
        {"occupancy: the patient comes back", [&] { practice->Holder().Add(patient); }},
        {"occupancy: a character moves between rooms",
         [&] {
             data->Lobby()->Holder().Remove(*walker);
             data->Roof()->Holder().Add(walker);
         }},
        {"places: one emptied by position",
         [&] {
             auto& list = practice->Holder().Slots();
             // The position is kept for the next row, which puts the patient back into the same
             // place. It has to be read before the place is emptied.
             place = list.GetSlotForNPC(*patient);
             list.Set(place, nullptr);
         }},
        {"places: one filled by position", [&] { practice->Holder().Slots().Set(place, patient); }},
        {"places: kept past the list's end", [&] { spare->Holder().Slots().Keep(Patient()); }},
        {"places: a doctor also given a further place in the lobby",
         [&] { data->Lobby()->Holder().Slots().ReaddDoctor(resting); }},
        {"places: rebuilt with another size", [&] { spare->Holder().SetSlots(13, false); }},
        {"places: the room's paths again",
         [&] { spare->SetHolderPaths(PathsOf("general_medical_practice", "left")); }},
        // A character's own members.
        {"character: position",
         [&] {
             walker->SetPosition({1.5f, 2.0f, 0.0f});
         }},
        {"character: follow offset",
         [&] {
             walker->SetFollowOffset({0.25f, 0.0f, 0.0f});
         }},
        {"character: skin", [&] { walker->SetSkin("Female_3"); }},
        {"character: arrival", [&] { walker->SetArrivalTime(At(10, 5, 0)); }},
        {"character: taken from its occupancy", [&] { walker->RemoveFrom(); }},
        {"character: attached", [&] { walker->AttachTo(data->Roof()->Holder()); }},
        {"character: read again in place",
         [&] {
             // Reads into the same object instead of a new one. The room still holds the same
             // pointer, so the reading itself has to mark the record as changed.
             auto json = walker->ToJson();
             json["name"] = "Someone Else";
             walker->FromJson(json);
         }},
        {"patient: cured", [&] { patient->SetCured(); }},
        {"patient: disease", [&] { patient->SetDisease(Prototypes::Instance().Diseases()[1]); }},
        {"patient: disease quality",
         [&] {
             for (const auto& quality : Prototypes::Instance().DiseaseQualities()) {
                 // Takes the first quality that differs from the patient's own, so the row changes
                 // something whatever the patient started with. If there were no other quality,
                 // the check that the text changed would fail.
                 if (quality->Id() != patient->DiseaseQualityPrototypeId()) {
                     patient->SetDiseaseQuality(quality);
                     return;
                 }
             }
         }},
        {"process: an observation marked ended", [&] { observation->SetToEnd(); }},
        {"patient: observed", [&] { patient->SetObserved(); }},
        {"doctor: level", [&] { doctor->SetLevel(3); }},
        {"doctor: stamina", [&] { doctor->SetCurrentStamina(1); }},
        {"doctor: treated to exhaustion", [&] { doctor->SetTreated(); }},
        {"doctor: level preset", [&] { doctor->PreSetLevel(5); }},
        {"doctor: trained", [&] { doctor->SetTrained(); }},
        {"doctor: sent to rest", [&] { doctor->SetToRest(); }},
        {"doctor: moves rooms, its ceiling and last room follow",
         [&] {
             practice->Holder().Remove(*doctor);
             chief->Holder().Add(doctor);
         }},
        {"attribute: level", [&] { attribute(0)->SetLevel(1); }},
        {"attribute: upgraded", [&] { attribute(1)->Upgrade(); }},
        {"attribute: upgrade applied", [&] { (void)doctor->ApplyUpgrade(attribute(2)); }},
        {"attribute: type text", [&] { attribute(0)->SetType("speed"); }},
        {"attribute: type",
         [&] {
             // Switches to the type the attribute does not have now: Speed becomes Skill, anything
             // else becomes Speed. A fixed type could be the one already set, and then the row
             // would change nothing.
             attribute(0)->SetAttributeType(attribute(0)->AttributeType() ==
                                                    Doctors::Attributes::Speed
                                                ? Doctors::Attributes::Skill
                                                : Doctors::Attributes::Speed);
         }},
        {"attribute: static record", [&] { attribute(1)->SetPrototype(nullptr); }},
        {"attributes: one replaced",
         [&] { doctor->Attributes().Set(2, std::make_shared<Doctors::Attribute>()); }},
        {"specialisation: level", [&] { specification()->SetLevel(2); }},
        {"specialisation: type text",
         [&] { specification()->SetType("General_Medical_Practice"); }},
        {"specialisations: one added",
         [&] {
             doctor->Specifications().Add(std::make_shared<Doctors::Specification>("break", 1));
         }},
        // The processes.
        {"processes: one added",
         [&] { resting->Processor().AddProcess(Process::Make<Recovery>(60, false)); }},
        {"processes: one removed", [&] { resting->Processor().RemoveProcess(*recovery); }},
        {"processes: a treatment added",
         [&] {
             // A second treatment beside the fixture's own. The process rows below take this one
             // from start to end and leave the first alone.
             cure = Process::Make<Treatment>(600, false);
             patient->Processor().AddProcess(cure);
         }},
        {"process: id", [&] { cure->SetId(77); }},
        {"process: duration", [&] { cure->SetDuration(700); }},
        {"process: read again in place, not started",
         [&] {
             nlohmann::ordered_json json = nlohmann::ordered_json::object();
             cure->ToJson(json);
             // Sets the process back to not started, so that the Start in the next row has
             // something to change.
             json["hasStarted"] = false;
             cure->FromJson(json);
         }},
        {"process: started", [&] { cure->Start(); }},
        {"process: start time", [&] { cure->SetStartTime(cure->StartTime() - 10s); }},
        {"process: end time", [&] { cure->SetEndTime(cure->EndTime() + 100s); }},
        {"process: time reduced", [&] { cure->ReduceTime(10.0f); }},
        {"process: skipped", [&] { cure->Skip(5.0f); }},
        {"process: medicine received", [&] { cure->RecieveMedicine(20.0f); }},
        {"process: aborted", [&] { cure->Abort(); }},
        {"process: ended by its tick", [&] { cure->Tick(); }},
        {"process: collected", [&] { cure->Collect(); }},
        {"process: uncollected", [&] { cure->SetUncollected(); }},
        {"process: marked started", [&] { cure->SetToStart(); }},
        {"process: marked ended",
         [&] {
             // Earlier rows have already brought this process to an end. Letting a second pass
             // first means that a time read from the clock now differs from one saved before.
             later(1);
             cure->SetToEnd();
         }},
        {"process: read again in place",
         [&] {
             nlohmann::ordered_json json = nlohmann::ordered_json::object();
             cure->ToJson(json);
             // No earlier row gave this process a duration of 999, so the saved text must change.
             json["duration"] = 999;
             cure->FromJson(json);
         }},
        {"recovery: a short one added",
         [&] {
             // Lasts 1, and the next row moves the clock by 2 seconds, so its tick finds the
             // recovery over.
             shortRecovery = Process::Make<Recovery>(1, true);
             resting->Processor().AddProcess(shortRecovery);
         }},
        {"recovery: ended by its tick",
         [&] {
             later(2);
             shortRecovery->Tick();
         }},
        {"recovery: collected", [&] { shortRecovery->Collect(); }},
        {"recovery: collection reset", [&] { shortRecovery->ResetCollection(); }},
        {"training: one for the queued doctor",
         [&] {
             // Given to the doctor in the waiting queue, so this row and the three after it check
             // that a process change gets through to the queue's text, where no room is involved.
             nextTraining = Process::Make<Training>(900, At(10, 0, 0));
             queued->Processor().AddProcess(nextTraining);
         }},
        {"training: started", [&] { nextTraining->Start(); }},
        {"training: skipped to its end", [&] { nextTraining->RecieveSkiptime(); }},
        {"training: collected", [&] { nextTraining->Collect(); }},
        // The waiting queue.
        {"queue: a doctor joins", [&] { data->Waitingqueue()->Add(Doctor()); }},
        {"queue: a queued doctor changes", [&] { queued->SetSkin("MaleDoc_2"); }},
        {"queue: a doctor leaves", [&] { data->Waitingqueue()->Remove(*queued); }},
        // The floors and the list of rooms.
        {"tower: a floor more", [&] { data->GenerateLevel(); }},
        {"tower: a room placed on it", [&] { data->Levels().back()->SetRight("break"); }},
        {"tower: the room listed", [&] { data->AddRoom(data->Levels().back()->Right()); }},
    };
    for (const auto& row : rows) {
        (void)data->TakeTextSnapshot();
        // The snapshot just taken makes the recorded parts current, so a change that fails to mark
        // its record would leave the old text in the next snapshot. This text is kept to show that
        // the row does change something.
        const std::string before = data->ToText();
        row.change();
        // Written straight from the tower before the next snapshot is taken. The clock stands
        // still between the two, so they describe the same moment.
        const std::string fresh = data->ToText();
        EXPECT_TRUE(fresh != before) << row.what << ": the row changes nothing saved";
        const std::string written = data->TakeTextSnapshot().Text();
        // Google Test evaluates the streamed message only when the check fails, so the search for
        // the difference costs nothing for rows that pass.
        EXPECT_TRUE(written == fresh) << row.what << Difference(written, fresh);
    }
}

// A snapshot gives every room that did not change as recorded before: a character's change
// marks its own room only, and a text written from the snapshots is the tower's all along.
TEST_F(TowerTextPartTest, ASnapshotRecordsOnlyTheRoomsThatChanged) {
    (void)data->TakeTextSnapshot();
    // Lists the rooms whose recorded text still holds, in a fixed order: lobby, roof, then left
    // and right of each floor. Because of that order two lists can be compared directly.
    const auto current = [&] {
        std::vector<const HospitalDataRoom*> rooms;
        for (const auto* room : {data->Lobby().get(), data->Roof().get()}) {
            if (room->SavedTextCurrent()) {
                rooms.push_back(room);
            }
        }
        for (const auto& level : data->Levels()) {
            for (const auto* room : {level->Left().get(), level->Right().get()}) {
                if (room->SavedTextCurrent()) {
                    rooms.push_back(room);
                }
            }
        }
        return rooms;
    };
    const auto all = current();
    // Right after a snapshot no room may be left out: lobby and roof plus two rooms a floor, which
    // is 2 + 2 * 3 = 8 for the fixture's three floors.
    EXPECT_EQ(all.size(), 2u + 2u * data->Levels().size());

    const struct {
        const char* what;
        std::function<void()> change;
        // The one room expected to lose its recorded text. The address is taken when the table is
        // built, which holds because no case replaces a room.
        const HospitalDataRoom* marked;
    } cases[] = {
        {"a patient's process", [&] { treatment->SetDuration(61); }, practice.get()},
        {"a doctor's attribute", [&] { doctor->Attributes()[0]->SetType("skill"); },
         practice.get()},
        {"a character in the lobby",
         [&] {
             walker->SetFollowOffset({4.0f, 0.0f, 0.0f});
         },
         data->Lobby().get()},
        {"a pharmacy's slot", [&] { pharmacy->ProductionSlots()[3]->SetLocked(true); },
         pharmacy.get()},
    };
    for (const auto& c : cases) {
        c.change();
        auto expected = all;
        std::erase(expected, c.marked);
        // Looked at before the next snapshot. The fixture's handler would take one if a case
        // raised Changed, and the marked room would already be current again here, so a new case
        // needs a change that is not announced by the tower.
        EXPECT_EQ(current(), expected) << c.what;
        const auto snapshot = data->TakeTextSnapshot();
        // The snapshot has recorded the marked room again, so the full list is back and the next
        // case starts from the same state.
        EXPECT_EQ(current(), all) << c.what;
        const std::string written = snapshot.Text();
        const std::string fresh = data->ToText();
        EXPECT_TRUE(written == fresh) << c.what << Difference(written, fresh);
    }
}

// Snapshots share the parts of the rooms that did not change, and a part keeps the text it was
// last written as: texts of two snapshots written at once on threads of their own, as the save's
// writer and a late text on the main thread may, are each the tower's text of its moment.
TEST_F(TowerTextPartTest, SnapshotsSharingPartsAreWrittenAtOnceOnTwoThreads) {
    const auto first = data->TakeTextSnapshot();
    const std::string firstText = data->ToText();
    // Touches the lobby only, so the two snapshots have the parts of the other rooms in common.
    // These are the parts both threads use at once.
    walker->SetFollowOffset({2.0f, 0.0f, 0.0f});
    const auto second = data->TakeTextSnapshot();
    const std::string secondText = data->ToText();
    // Stops the test if the change did not reach the text. With two equal texts, a mix-up between
    // the snapshots could not be seen.
    ASSERT_NE(firstText, secondText);
    // The same two snapshots are written in each round, so later rounds also meet parts that have
    // been written before.
    for (int round = 0; round < 3; ++round) {
        std::string a;
        std::string b;
        // Each thread fills a string of its own, and the main thread reads both only after the
        // joins, so the strings need no lock.
        std::thread one([&] { a = first.Text(); });
        std::thread other([&] { b = second.Text(); });
        one.join();
        other.join();
        EXPECT_TRUE(a == firstText) << round << Difference(a, firstText);
        EXPECT_TRUE(b == secondText) << round << Difference(b, secondText);
    }
}

// The save's writer writes each snapshot's text on its thread while the game goes on changing
// the tower and taking the next snapshots, which record the changed rooms anew and let go of
// their old parts: every text written is the tower's text at its snapshot.
TEST_F(TowerTextPartTest, TextsAreWrittenOnTheWriterWhileTheTowerChanges) {
    // Guards the queue, the finished flag and the list of differences, which both threads use. The
    // tower itself is touched by the main thread only.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<TowerTextSnapshot, std::string>> waiting;
    bool finished = false;
    std::vector<std::string> wrong;
    std::thread writer([&] {
        std::unique_lock lock(mutex);
        for (;;) {
            // The condition is checked before sleeping and after each wake-up, so a notice given
            // while the writer was busy is not lost and a wake-up without cause does no harm.
            wake.wait(lock, [&] { return finished || !waiting.empty(); });
            // An empty queue at this point means that finished is set. While snapshots are waiting
            // the writer goes on, so those handed over before the end are still checked.
            if (waiting.empty()) {
                return;
            }
            // Moves the pair out before its place in the queue is removed. The snapshot then lives
            // until the end of this pass, so it is also let go of on the writer's thread.
            auto [snapshot, expected] = std::move(waiting.front());
            waiting.pop_front();
            // The text is written without the lock. If it were held, the main thread would stop at
            // its next hand-over, and writing and changing would hardly overlap.
            lock.unlock();
            const std::string text = snapshot.Text();
            lock.lock();
            if (text != expected) {
                wrong.push_back(Difference(text, expected));
            }
        }
    });
    // The different steps mix the changes. The lobby's walker is set in each round, the treatment
    // in 8 rounds, the queue in 5 and the slot in 4, so snapshots share some parts and replace
    // others in changing combinations.
    for (int round = 0; round < 24; ++round) {
        walker->SetFollowOffset({static_cast<float>(round), 0.0f, 0.0f});
        if (round % 3 == 0) {
            treatment->SetDuration(600 + round);
        }
        if (round % 5 == 0) {
            data->Waitingqueue()->Add(Doctor());
        }
        if (round % 7 == 0) {
            // Reached in rounds 0, 7, 14 and 21, which are even and odd by turns, so the slot is
            // locked, unlocked, locked and unlocked.
            pharmacy->ProductionSlots()[3]->SetLocked(round % 2 == 0);
        }
        auto snapshot = data->TakeTextSnapshot();
        // Written on the main thread with no change since the snapshot, so it is the text the
        // writer has to arrive at, however far the tower has moved on by then.
        std::string expected = data->ToText();
        // Taken only for the hand-over, after the snapshot and its text are ready, so the writer
        // is not held up while they are made.
        const std::lock_guard lock(mutex);
        waiting.emplace_back(std::move(snapshot), std::move(expected));
        wake.notify_one();
    }
    {
        const std::lock_guard lock(mutex);
        // Set under the lock, so it cannot fall between the writer's check of the condition and
        // its going to sleep, which would leave the join below waiting forever.
        finished = true;
        wake.notify_one();
    }
    // After the join no other thread is left, so the differences can be read without the lock.
    writer.join();
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " texts differ; the first"
                               << (wrong.empty() ? std::string() : wrong.front());
}

}  // namespace
