/*
 * Checks `Processor`, the list that keeps processes and turns them into save text and back. Saved
 * text is nested: an envelope holds items, and an item holds a type name and its content as JSON
 * text inside a string. `Item` and `List` build such text by hand, so the tests can feed in
 * records that `ToText` would not produce. Reading has effects beyond the list, since processes
 * join the mediator and overdue activities end during the read. The tests therefore watch the
 * mediator's commands and its live set along with the list's own contents.
 */
#include "ProcessFixture.h"

#include "engine/json/JsonTextWriter.h"
#include "engine/log/LogCapture.h"
#include "foundation/json/JsonException.h"
#include "foundation/json/JsonableTypes.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Processor.h"
#include "hospital/processes/Production.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::Processes::Process;
using Orvane::Modules::Processes::Processor;
using QueloHospitalMobile::Processes::ActivityProcess;
using QueloHospitalMobile::Processes::Observation;
using QueloHospitalMobile::Processes::ProcessMediator;
using QueloHospitalMobile::Processes::Recovery;
using QueloHospitalMobile::Processes::Training;
using QueloHospitalMobile::Processes::Treatment;
using QueloTest::ProcessTest;

/// A saved record of another kind, under the name doctors are saved with.
struct DoctorRecord final : ::Json::JsonRecord {
    // The "no process" case puts this name in an item. The type has to be registered there, so
    // that the item is refused for being no process and not for an unknown type.
    static constexpr std::string_view FullTypeName = "NonPlayerCharacter.DoctorData";
    void ToJson(nlohmann::ordered_json& json) const { json["id"] = 1; }
    void FromJson(const nlohmann::ordered_json&) {}
};

/// The commands the mediator raised, as "EndProcess:<id>".
class Commands {
public:
    // The handler keeps `this` and is registered under it, so the object must stay where it was
    // made until its destructor takes the handler out.
    Commands() {
        ProcessMediator::AddRegisterdEvent(
            this, [this](const ProcessMediator::Sender& sender, const std::string& command) {
                // A sender holds one of several kinds; a null result here means it is not a
                // process, and the line then ends in "room".
                const auto* process = std::get_if<Process*>(&sender);
                lines.push_back(command + ":" +
                                (process != nullptr ? std::to_string((*process)->Id()) : "room"));
            });
    }
    ~Commands() { ProcessMediator::RemoveRegisterdEvent(this); }
    std::vector<std::string> lines;
};

std::string Item(const std::string& type, const nlohmann::ordered_json& content) {
    // An empty `{}` passed as content arrives as a JSON null and would be dumped as "null"; it is
    // written as an empty object instead. The dumped text becomes a plain string in the item, so
    // its quotes are escaped once more by the outer dump.
    const auto text = content.is_null() ? std::string("{}") : content.dump();
    nlohmann::ordered_json item = {{"type", type}, {"content", text}};
    return item.dump();
}

// Joins the items as raw text without parsing them, so a damaged item reaches the reader exactly
// as the test wrote it. The keys here are the ones error paths name, such as `json.jsonItems[1]`
// for the second item.
std::string List(const std::vector<std::string>& items) {
    std::string text = R"({"json":{"jsonItems":[)";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i > 0 ? "," : "") + items[i];
    }
    return text + "]}}";
}

TEST_F(ProcessTest, AListWrittenAndReadAfterTheGameWasAwayCatchesUpWithTheClock) {
    // The quarter second shows what saving does to fractions: the long observation ends at
    // 12:33:20.25 here and at 12:33:20 after the read.
    clock.SetUtc(At(12, 0, 0.25));
    Processor saved;
    auto treatment = Process::Make<Treatment>(200, true);
    auto recovery = Process::Make<Recovery>(60, true);
    auto longObservation = Process::Make<Observation>(2000, 1, true);
    auto shortObservation = Process::Make<Observation>(400, 1, true);
    // Started at 12:00:00.25, this one ends a quarter second after the save at 12:05:00 and well
    // before the load at 12:16:40, so its time runs out while the game is away.
    auto passedTraining = Process::Make<Training>(300, At(12, 0, 0.25));
    auto runningTraining = Process::Make<Training>(3600, At(12, 0, 0.25));
    for (const auto& p :
         std::vector<std::shared_ptr<Process>>{treatment, recovery, longObservation,
                                               shortObservation, passedTraining, runningTraining}) {
        p->Start();
        saved.AddProcess(p);
    }
    clock.SetUtc(At(12, 1, 1));
    recovery->Tick();            // ended, not collected
    // The treatment's 200 seconds were up at 12:03:20.25. It is saved as started and not ended,
    // which leaves its end to the reader.
    clock.SetUtc(At(12, 5, 0));  // the treatment is due, not yet ticked
    ASSERT_TRUE(treatment->isTimeOver());
    const std::string text = saved.ToText();
    Engine::JsonTextWriter written;
    saved.WriteText(written);
    EXPECT_EQ(written.Take(), text) << "written straight, the list is its dumped document";
    std::vector<int> ids;
    for (const auto& p : saved) {
        ids.push_back(p->Id());
    }

    // The game is away for 700 seconds, then loads.
    ProcessMediator::Reset();
    // Forgets the saves asked for by the starts and ends above, so the later check speaks for the
    // read alone.
    store->triggers.clear();
    clock.SetUtc(At(12, 16, 40));
    // Has to listen before `ReadText`, because the overdue processes end inside that call. The
    // recovery had ended before the save and must not be announced again.
    Commands commands;
    Processor loaded;
    loaded.ReadText(text);

    ASSERT_EQ(loaded.Count(), 6);
    std::vector<int> loadedIds;
    for (const auto& p : loaded) {
        loadedIds.push_back(p->Id());
    }
    EXPECT_EQ(loadedIds, ids);
    EXPECT_EQ(commands.lines, (std::vector<std::string>{"EndProcess:" + std::to_string(ids[0]),
                                                        "EndProcess:" + std::to_string(ids[3])}))
        << "the due treatment and the observation whose end passed end during the read";
    EXPECT_TRUE(store->triggers.empty()) << "a process read back saves nothing";

    // Asking for the base type finds the treatment, the recovery and both observations in list
    // order, so `back[2]` is the long observation. The trainings are not activity processes and
    // are left out.
    const auto back = loaded.OfType<ActivityProcess>();
    ASSERT_EQ(back.size(), 4u);
    EXPECT_TRUE(back[0]->HasEnded());
    EXPECT_TRUE(back[1]->HasEnded());
    EXPECT_FALSE(loaded.OfType<Recovery>()[0]->IsCollected());
    EXPECT_TRUE(back[2]->IsRunning());
    EXPECT_FLOAT_EQ(back[2]->RemainingActivityCooldown(), 10.0f) << "a full cooldown again";
    EXPECT_EQ(back[2]->EndTime(), At(12, 33, 20)) << "the end on the whole second saved";
    const auto trainings = loaded.OfType<Training>();
    EXPECT_TRUE(trainings[0]->isTimeOver()) << "a passed training stays due until ticked";
    EXPECT_FALSE(trainings[0]->HasEnded());
    EXPECT_TRUE(trainings[1]->IsRunning());
    // The treatment, the recovery and the short observation have ended, so they are not live; a
    // due training still is, because it has not been ticked.
    EXPECT_EQ(ProcessMediator::All().size(), 3u) << "the running observation and both trainings";

    Processor again;
    // Reading and writing once more must give the same text: the ends that were overdue and the
    // cut fractions are already in it.
    again.ReadText(loaded.ToText());
    EXPECT_EQ(again.ToText(), loaded.ToText());
}

// Productions live in their medicine stack, not in a list; written straight they still give
// their document's text.
TEST_F(ProcessTest, AProductionWritesTheTextOfItsDocument) {
    QueloHospitalMobile::Processes::Production production(60, At(12, 0, 0.5));
    production.Start();
    // An ordered object keeps its keys in the order they were added, so the comparison also covers
    // the order in which `WriteText` writes its fields.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    production.ToJson(document);
    Engine::JsonTextWriter written;
    production.WriteText(written);
    EXPECT_EQ(written.Take(), document.dump());
}

TEST_F(ProcessTest, IdsReadFromASaveAreNeverHandedOutAgain) {
    // The ids the generator would hand out next from this seed.
    Engine::Random::Seed(99);
    std::vector<int> next;
    for (int i = 0; i < 3; ++i) {
        // The bounds have to match those the id generator draws from; with others the drawn ids
        // would not be the next ones and the test would prove nothing.
        next.push_back(Engine::Random::Range(-2147483647, 2147483646));
    }
    std::vector<std::string> items;
    for (int id : next) {
        items.push_back(Item("QueloHospitalMobile.Processes.Recovery",
                             {{"hasStarted", false}, {"id", id}, {"duration", 60}}));
    }
    Processor loaded;
    loaded.ReadText(List(items));
    // Seeding again makes the generator run into the three loaded ids first, so it has to step
    // over them.
    Engine::Random::Seed(99);
    std::set<int> fresh;
    // Keeps the new processes alive, as `loaded` keeps the read ones, so none of the ids compared
    // belongs to a process already gone.
    std::vector<std::shared_ptr<Process>> made;
    for (int i = 0; i < 1000; ++i) {
        made.push_back(std::make_shared<Training>(60, At(12, 0, 0)));
        fresh.insert(made.back()->Id());
    }
    for (int id : next) {
        EXPECT_FALSE(fresh.contains(id)) << id;
        EXPECT_NE(loaded.Find(id), nullptr);
    }
}

// The older form names no time zone and is read as UTC, the same as the clock. At 12:00:00 the
// training has its full ten minutes left, so it comes back running.
TEST_F(ProcessTest, OlderSavesWithInvariantDatesRead) {
    const std::string text =
        List({Item("QueloHospitalMobile.Processes.Training", {{"hasStarted", true},
                                                              {"hasEnded", false},
                                                              {"id", 5},
                                                              {"duration", 600},
                                                              {"startTime", "01/01/2026 12:00:00"},
                                                              {"endTime", "01/01/2026 12:10:00"},
                                                              {"isCollected", false}})});
    Processor loaded;
    loaded.ReadText(text);
    const auto training = loaded.FirstOrDefault<Training>();
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->StartTime(), At(12, 0, 0));
    EXPECT_EQ(training->EndTime(), At(12, 10, 0));
    EXPECT_TRUE(training->IsRunning());
}

// A damaged list fails as a whole, naming where, and leaves the list and the mediator as they
// were.
TEST_F(ProcessTest, ADamagedListFailsNamingWhereAndChangesNothing) {
    ::Json::JsonableTypes::Register<DoctorRecord>();
    // A sound record whose end, 11:00:10, is long past. Put before a damaged item, it would join
    // the mediator and send "EndProcess" if items took effect one by one; the list has to be
    // understood as a whole before anything changes.
    const std::string good =
        Item("QueloHospitalMobile.Processes.Treatment", {{"hasStarted", true},
                                                         {"id", 77},
                                                         {"duration", 10},
                                                         {"startTime", "2026-01-01T11:00:00Z"},
                                                         {"endTime", "2026-01-01T11:00:10Z"}});
    struct Case {
        const char* name;
        std::string text;
        const char* where;  // the message starts with it
        const char* what;   // and contains it
    };
    // The index counts from zero, so cases that begin with `good` fail at `[1]`. The id 3000000000
    // is a sound JSON number but above 2147483647, the largest 32-bit `int`. The deep case is
    // balanced, well-formed JSON: 200 nested arrays are refused for their depth alone. Text that
    // cannot be parsed has no item to point at, so its message starts with "process list".
    const std::vector<Case> cases = {
        {"an unknown type", List({good, Item("QueloHospitalMobile.Processes.Surgery", {})}),
         "json.jsonItems[1]", "QueloHospitalMobile.Processes.Surgery"},
        {"no process", List({good, Item("NonPlayerCharacter.DoctorData", {})}), "json.jsonItems[1]",
         "is no process"},
        {"content that is no JSON",
         List({R"({"type":"QueloHospitalMobile.Processes.Recovery","content":"{\"id\":"})"}),
         "json.jsonItems[0]", "Recovery"},
        {"an id out of range",
         List({Item("QueloHospitalMobile.Processes.Recovery", {{"id", 3000000000LL}})}),
         "json.jsonItems[0]", "id: number 3000000000 is out of range"},
        {"a fractional duration",
         List({good, Item("QueloHospitalMobile.Processes.Training", {{"duration", 1.5}})}),
         "json.jsonItems[1]", "duration"},
        {"a flag that is no boolean",
         List({Item("QueloHospitalMobile.Processes.Observation", {{"hasEnded", 1}})}),
         "json.jsonItems[0]", "hasEnded"},
        {"items that are no list", R"({"json":{"jsonItems":{}}})", "json.jsonItems",
         "expected an array"},
        {"an item that is no object", R"({"json":{"jsonItems":[3]}})", "json.jsonItems[0]",
         "object"},
        {"no JSON at all", R"({"json":{"jsonItems":[)", "process list", ""},
        {"too deep", std::string(200, '[') + std::string(200, ']'), "process list", ""},
    };
    Commands commands;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Processor list;
        auto kept = Process::Make<Recovery>(60, true);
        list.AddProcess(kept);
        // Counted anew in each case: the recoveries of earlier cases are still running, and the
        // mediator keeps them live after their list is gone.
        const std::size_t live = ProcessMediator::All().size();
        // Drops what the setup of `kept` sent, so whatever is left at the end came from the failed
        // read.
        commands.lines.clear();
        try {
            list.ReadText(c.text);
            // Reached only when the damaged text was accepted; an exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const ::Json::JsonException& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with(c.where)) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
        ASSERT_EQ(list.Count(), 1);
        // Compares pointers: the entry must be the same object as before, not an equal one built
        // again.
        EXPECT_EQ(list.Find(kept->Id()), kept);
        EXPECT_EQ(ProcessMediator::All().size(), live) << "nothing of the list was registered";
        EXPECT_TRUE(commands.lines.empty());
    }
}

TEST_F(ProcessTest, OddButReadableRecordsReadWithAWarning) {
    struct Case {
        const char* name;
        nlohmann::ordered_json content;
        const char* warning;
    };
    // The second record has no dates and the third no `hasStarted`, so absent fields are accepted
    // too. Contradictions like these cost a warning and not the whole list, unlike a value of the
    // wrong type.
    const std::vector<Case> cases = {
        {"unreadable dates",
         {{"hasStarted", true},
          {"id", 1},
          {"duration", 60},
          {"startTime", "soon"},
          {"endTime", "later"}},
         "unreadable start time"},
        {"a negative duration",
         {{"hasStarted", true}, {"id", 2}, {"duration", -60}},
         "negative duration"},
        {"ended without a start",
         {{"hasEnded", true}, {"id", 3}, {"duration", 60}},
         "ended without having started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, made before the read, so that a warning from an earlier
        // record cannot satisfy the check.
        Engine::LogCapture log;
        Processor list;
        list.ReadText(List({Item("QueloHospitalMobile.Processes.Recovery", c.content)}));
        ASSERT_EQ(list.Count(), 1);
        EXPECT_TRUE(log.Contains(c.warning));
        const auto& process = **list.begin();
        // A bad date or duration must not surface later, when the countdown is asked for.
        EXPECT_NO_THROW((void)process.Remaining());
        EXPECT_GE(process.Normalized(), 0.0f);
    }
    // Unreadable dates fall back: the start to now, the end to the start plus the duration.
    Processor list;
    list.ReadText(List({Item("QueloHospitalMobile.Processes.Training", {{"hasStarted", true},
                                                                        {"id", 9},
                                                                        {"duration", 60},
                                                                        {"startTime", "soon"},
                                                                        {"endTime", "later"}})}));
    EXPECT_EQ((*list.begin())->StartTime(), At(12, 0, 0));
    EXPECT_EQ((*list.begin())->EndTime(), At(12, 1, 0));
}

TEST_F(ProcessTest, AProcessListKeepsOneEntryPerProcess) {
    Processor list;
    int added = 0;
    int removed = 0;
    auto a = list.Added.Add([&added](Processor&, Process&) { ++added; });
    auto r = list.Removed.Add([&removed](Processor&, Process&) { ++removed; });
    auto treatment = Process::Make<Treatment>(60, true);
    auto training = Process::Make<Training>(60, At(11, 0, 0));
    list.AddProcess(treatment);
    // Neither the repeated entry nor the null one below is added or raises `Added`, so four calls
    // give two events.
    list.AddProcess(treatment);
    list.AddProcess(nullptr);
    list.AddProcess(training);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(list.Count(), 2);
    // Order alone does not decide: `Current` passes over processes that have not started. The
    // training's planned start of 11:00 is already past, but without a `Start` it does not count,
    // which is why nothing is current once the treatment is removed.
    EXPECT_EQ(list.Current(), treatment.get()) << "the first started and not ended";
    list.RemoveProcess(*treatment);
    // Removing a process that is not in the list does nothing and raises no `Removed`.
    list.RemoveProcess(*treatment);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(list.Current(), nullptr) << "the training has not started";
    EXPECT_EQ(list.FirstOrDefault<Treatment>(), nullptr);
}

}  // namespace
