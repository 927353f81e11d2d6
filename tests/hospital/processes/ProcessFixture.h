/*
 * Gives process tests a fixed clock, a fixed random seed and global state that is set up afresh
 * for each test. The store is registered as the save module, so saves asked for by processes land
 * in its list of triggers. Constants come from the shipped table, with a test's own values written
 * in front of it before parsing. The event log subscribes to one process and turns its events into
 * text that a test can compare in one go.
 */
#pragma once

#include "support/TestPaths.h"

#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/MemorySaveStorage.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/ProcessTypes.h"
#include "tutorial/Controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace QueloTest {

/// A save store that counts the saves asked for with a trigger.
class CountingStore final : public Orvane::Modules::SaveLoad::SaveLoadAndBackup {
public:
    CountingStore(MemorySaveFiles& files, MemorySavePrefs& prefs)
        : SaveLoadAndBackup("saveGame.txt", "saveGame_backup.txt", "pw", files, prefs) {}
    // Noted before the real save runs, so a request is listed whatever becomes of it.
    void Save(const std::string& trigger) override {
        triggers.push_back(trigger);
        SaveLoadAndBackup::Save(trigger);
    }
    // In the order of the calls, repeats kept.
    std::vector<std::string> triggers;
};

/// Processes on a fake clock at 2026-01-01 12:00:00 UTC with a game controller present, the
/// shipped constants (some replaced per test), a counting save store and an empty mediator.
class ProcessTest : public ::testing::Test {
protected:
    using Process = Orvane::Modules::Processes::Process;
    using Mediator = QueloHospitalMobile::Processes::ProcessMediator;

    void SetUp() override {
        Engine::Random::Seed(11);
        Orvane::Modules::Processes::GameTime::SetControllerForTests(true);
        QueloHospitalMobile::Processes::RegisterProcessTypes();
        // The mediator is static, so processes left by an earlier test are dropped before a new
        // one is made.
        Mediator::Reset();
        store = std::make_shared<CountingStore>(files, prefs);
        Orvane::Modules::Core::ModuleManager::RegisterModule<
            Orvane::Modules::SaveLoad::ISaveLoadModule>(store);
        Tutorial::Controller::Instance().ResetForTests();
        LoadConstants({});
    }

    void TearDown() override {
        // Processes are let go while the save store is still registered.
        Mediator::Reset();
        Orvane::Modules::Core::ModuleManager::UnregisterAllModules();
        Orvane::Modules::Processes::GameTime::SetControllerForTests(std::nullopt);
        Tutorial::Controller::Instance().ResetForTests();
        // A test's hook may refer to its local variables, which are gone by now.
        QueloHospitalMobile::Processes::ActivityProcess::TimeBoostActive = nullptr;
        QueloHospitalMobile::Prototype::Constants::Instance().Reset();
    }

    /// The shipped constants with `replaced` values (a missing one is added).
    static void LoadConstants(const std::map<std::string, double>& replaced) {
        using QueloHospitalMobile::Prototype::Constants;
        ::ConfigAssetResources::Instance().SetSources(
            {{}, [replaced](const std::string& path) -> std::optional<std::string> {
                 // This reader stays installed after LoadConstants returns, which is why it holds
                 // its own copy of `replaced`.
                 std::ifstream in(ResourcesDir() / (path + ".json"));
                 if (!in) {
                     return std::nullopt;
                 }
                 std::stringstream text;
                 text << in.rdbuf();
                 std::string table = text.str();
                 if (path.ends_with("Constants")) {
                     std::string extra;
                     for (const auto& [key, value] : replaced) {
                         // PowerPinImpact 0.1 becomes `, {"key": "PowerPinImpact", "value":
                         // 0.100000}`. Values keep six decimals, and keys are inserted without
                         // escaping.
                         extra += ", {\"key\": \"" + key +
                                  "\", \"value\": " + std::to_string(value) + "}";
                     }
                     // Later rows lose to earlier ones, so replaced values go first.
                     std::string rebuilt = "[";
                     if (!extra.empty()) {
                         // Starts at position 1 to skip the leading comma; the one after it joins
                         // the new rows to the shipped ones.
                         rebuilt.append(extra, 1);
                         rebuilt += ',';
                     }
                     // Continues behind the table's own opening bracket, since `rebuilt` already
                     // has one.
                     rebuilt.append(table, table.find('[') + 1);
                     table = std::move(rebuilt);
                 }
                 return table;
             }});
        // Values read earlier must go before initialising, or the new source would not show. A
        // second call starts over from the shipped table, so replacements do not add up.
        Constants::Instance().Reset();
        Constants::Instance().EnableInitialisation();
        Constants::Instance().Initialize();
    }

    /// Marks the main tutorial played, as a finished game's save holds it.
    void PlayMainTutorial() {
        // Written to the store first, because the controller is then emptied and reads its state
        // back from there. Processes already started keep the cooldown they took.
        store->Set<std::string>("PlayedTutorials", "MainTutorial");
        Tutorial::Controller::Instance().ResetForTests();
        Tutorial::Controller::Instance().Load();
    }

    static Engine::UtcTime At(int hours, int minutes, double seconds) {
        using namespace std::chrono;
        // Seconds may be fractional and are cut to whole milliseconds: 1.5 gives 1500 ms.
        return Engine::UtcTime{sys_days{year{2026} / 1 / 1}} + hours * 1h + minutes * 1min +
               milliseconds{static_cast<long long>(seconds * 1000.0)};
    }

    Engine::FakeClock clock{At(12, 0, 0)};
    MemorySaveFiles files;
    MemorySavePrefs prefs;
    // Kept by its concrete type so that tests can read `triggers`.
    std::shared_ptr<CountingStore> store;
};

/// Writes down the events of a process as one line: "Started Refreshed Ended ...".
class EventLog {
public:
    using Process = Orvane::Modules::Processes::Process;

    // Events raised before this point are not noted. The callbacks hold `this`, so the log must
    // stay in place while it listens.
    explicit EventLog(Process& process) {
        const std::pair<Orvane::Modules::Processes::ProcessEvent*, const char*> events[] = {
            {&process.Started, "Started"},
            {&process.Refreshed, "Refreshed"},
            {&process.Aborted, "Aborted"},
            {&process.Ended, "Ended"}};
        for (auto [event, name] : events) {
            connections.push_back(event->Add([this, name](Process&) { Note(name); }));
        }
        // Connected apart from the others because this event also carries the seconds taken off.
        connections.push_back(process.TimeReduced.Add(
            [this](Process&, float seconds) { Note("TimeReduced(" + Number(seconds) + ")"); }));
    }

    template <class E>
    void Also(E& event, const char* name) {
        // Accepts whatever arguments an event passes and ignores them, so events of different
        // signatures fit. Only the pointer to the name is kept, so the text must outlive the log,
        // as a literal does.
        connections.push_back(event.Add([this, name](auto&&...) { Note(name); }));
    }

    [[nodiscard]] std::string Text() const { return text; }
    // Empties the text but keeps listening, so one log can serve several steps.
    void Clear() { text.clear(); }

private:
    static std::string Number(float value) {
        std::ostringstream out;
        // A stream writes 10 as "10", where std::to_string would give "10.000000".
        out << value;
        return out.str();
    }
    void Note(const std::string& name) { text += (text.empty() ? "" : " ") + name; }

    std::string text;
    std::vector<Engine::Connection> connections;
};

}  // namespace QueloTest
