/*
 * Runs one tutorial at a time and decides when its next step may begin. TutorialChecker picks a
 * tutorial from the state of the game, TutorialRequests supplies its script, and Controller loads
 * and starts it. Interaction reports go to the current step; when that step ends, its class-wide
 * Disabled event comes back to Controller, which queues the next step for Tick or finishes the
 * tutorial and saves its name. This loop needs InitializeEventListening to have been called.
 * `current` and `waitingToBeActivated` point into config->steps and become invalid when config is
 * replaced or reset.
 */
#include "tutorial/Controller.h"

#include "core/game/Game.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Clock.h"
#include "foundation/StringExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace Tutorial {

namespace {

const char* const kPlayedKey = "PlayedTutorials";

std::string AddedKey(const std::string& name) {
    return "Added" + name + "Values";
}

}  // namespace

std::string ConfigurationName(Tutorials tutorial) {
    return std::string(EnumName(tutorial)) + "Tutorial";
}

Tutorials TutorialFromName(std::string_view configurationName) {
    // "Tutorial" goes in any letter case, as the rest is matched without regard to case.
    std::string reduced(configurationName);
    std::string lower = reduced;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Cuts the word out of both copies at the same index, which keeps them aligned: in
    // "MainTutorial" it is found at 4, leaving "Main".
    for (std::size_t at = lower.find("tutorial"); at != std::string::npos;
         at = lower.find("tutorial")) {
        reduced.erase(at, 8);
        lower.erase(at, 8);
    }
    return StringExtension::ToEnum<Tutorials>(reduced, false);
}

std::string ListenerEventArgs::ToString() const {
    std::string text = "(";
    text.append(EnumName(Interaction));
    text.append(", ");
    text.append(Path);
    text.append(")");
    return text;
}

Controller& Controller::Instance() {
    static Engine::Single<Controller> instance;
    return instance.Get();
}

Controller::Controller() {
    // The runner's own handler is always the first of `Started`.
    startedConnection = Started.Add([this] { OnStarted(); });
}

// Falls back to Main when nothing is loaded, so a result of Main does not prove that a tutorial is
// active.
Tutorials Controller::Current() const {
    return config ? TutorialFromName(config->name) : Tutorials::Main;
}

bool Controller::HasPlayed(std::string_view name) const {
    return std::find(played.begin(), played.end(), name) != played.end();
}

bool Controller::HasPlayed(Tutorials tutorial) const {
    return HasPlayed(ConfigurationName(tutorial));
}

bool Controller::IsCriticalUserInteraction(Interactions interaction) {
    return interaction == Interactions::Click || interaction == Interactions::Button ||
           interaction == Interactions::PinClick || interaction == Interactions::RoomClick;
}

// May be called again: a script already played is ignored, and the one already loaded keeps its
// progress. A different named script throws while one is loaded, so the loaded one has to end
// first.
void Controller::LoadTutorial(std::string_view json) {
    const Configuration read = ReadConfiguration(json);
    if (HasPlayed(read.name)) {
        return;
    }
    if (config) {
        if (config->name == read.name) {
            return;
        }
        if (!read.name.empty()) {
            throw TutorialException("Unable to load '" + read.name +
                                    "'! Loaded already another tutorial! " + config->name);
        }
    }
    config = ReadConfiguration(json);
    running = false;
    current = nullptr;
    waitingToBeActivated = nullptr;
    isStepActivitionEnabled = false;
    Engine::Log::Info("Loaded tutorial: " + config->name);
}

// Shared gate of SetToStart and SetToEnd. A tutorial already played is also unloaded before the
// throw, so it does not block a later LoadTutorial.
void Controller::CheckStartable() {
    if (!config) {
        throw TutorialException("No config loaded!");
    }
    if (HasPlayed(config->name)) {
        const std::string name = config->name;
        config.reset();
        current = nullptr;
        waitingToBeActivated = nullptr;
        throw TutorialException("Already played the '" + name + "' tutorial!");
    }
    if (config->steps.empty()) {
        throw TutorialException("Config contains no steps! " + config->name);
    }
    if (auto* store = SaveHandler::Module()) {
        if (!store->Get<bool>(AddedKey(config->name), false)) {
            store->Set<bool>(AddedKey(config->name), true);
        }
    }
}

void Controller::SetToStart() {
    CheckStartable();
    running = true;
    // SetStep accepts only the waiting step, and the cleared delay lets the first one begin at
    // once.
    waitingToBeActivated = &config->steps.front();
    isStepActivitionEnabled = true;
    respectDelayTimer = false;
    delayTimer = 0;
    Started.Raise();
    // A handler of Started may have dropped the configuration.
    if (config) {
        SetStep(&config->steps.front());
    }
}

void Controller::OnStarted() {
    if (scene.showGuide) {
        scene.showGuide();
    }
    LookUpGuide();
}

void Controller::LookUpGuide() {
    // Connects once. Until the scene offers findGuide nothing is remembered, and Tick tries again.
    if (guideKnown || !scene.findGuide) {
        return;
    }
    Engine::Event<>& movedIn = scene.findGuide();
    guideConnection = movedIn.Add([this] { EnableStepPerform(); });
    guideKnown = true;
}

void Controller::RunAction(CallType type, const Step& step) {
    if (scene.invokeAction && config) {
        scene.invokeAction(config->name, type, step.name);
    }
}

// Activates the step in waitingToBeActivated; the argument only confirms which one the caller
// means. While the delay runs, asking for the waiting step does nothing and asking for another
// throws, as does naming another step once the delay is over.
void Controller::SetStep(Step* step) {
    if (step == nullptr || waitingToBeActivated == nullptr) {
        return;
    }
    if (respectDelayTimer) {
        if (step == waitingToBeActivated) {
            return;
        }
        throw ControllerException("Another step is already waiting to be activated! Waiting = " +
                                  waitingToBeActivated->ToString() +
                                  ", Parameter = " + step->ToString());
    }
    if (step != waitingToBeActivated) {
        throw ControllerException(
            "Another step then the step currently waiting for activition shall be activated! "
            "Waiting = " +
            waitingToBeActivated->ToString() + ", Parameter = " + step->ToString());
    }
    current = step;
    RunAction(CallType::Activation, *step);
    step->Activate();
    // Handlers may have ended the step during Activate, and a step still waiting for its guide
    // gets its triggers from EnableStepPerform instead.
    if (mayPerformCheck && scene.enableRequiredTriggers && current == step) {
        scene.enableRequiredTriggers(*step);
    }
    waitingToBeActivated = nullptr;
    isStepActivitionEnabled = false;
}

void Controller::OnStepEnabled(Step& step) {
    StepActivated.Raise(step);
    if (step.hasGuide) {
        GuideMoveIn.Raise(step);
    }
}

void Controller::OnStepRefreshed(Step& step) {
    // Step events are shared by the whole class, so a step other than the current one can arrive
    // here.
    if (&step == current) {
        StepRefreshed.Raise(step);
    }
}

// The end of a step drives the sequence: announce it, run its scene action, then either queue the
// following step with a fresh delay or finish the tutorial. The announcements go out even when no
// step is current.
void Controller::OnStepDeactivated(Step& step) {
    if (step.hasGuide) {
        GuideMoveOut.Raise(step);
    }
    StepDeactivated.Raise(step);
    if (current == nullptr) {
        return;
    }
    if (&step != current) {
        throw ControllerException("Given step and current step doesn't match! Current = " +
                                  current->ToString() + ", Parameter = " + step.ToString());
    }
    RunAction(CallType::Deactivation, step);
    current = nullptr;
    respectDelayTimer = true;
    delayTimer = 0;
    isStepActivitionEnabled = true;
    if (!config) {
        return;
    }
    auto& steps = config->steps;
    // Compared by address, because names in a script need not be unique.
    const auto it =
        std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return &s == &step; });
    if (it == steps.end()) {
        throw TutorialException("Unable to find given step '" + step.name +
                                "' in current config '" + config->name + "'!");
    }
    if (std::next(it) == steps.end()) {
        // May destroy the steps, `step` included, so it is not used after this call.
        FinishTutorial(*config);
    } else {
        Step& next = *std::next(it);
        waitingToBeActivated = &next;
        // Decides whether reports count from the start of the next step. Without a guide they do;
        // with one, a step that waits for a Click, Button, PinClick or RoomClick holds them back
        // until the guide has arrived and EnableStepPerform runs.
        if (!next.hasGuide) {
            mayPerformCheck = true;
        } else {
            mayPerformCheck = std::none_of(
                next.requirements.begin(), next.requirements.end(),
                [](const Requirement& r) { return IsCriticalUserInteraction(r.Interaction()); });
        }
        SubscribeTick();
    }
    // Raised after the configuration is gone, so handlers already see no tutorial loaded.
    if (!config) {
        Ended.Raise();
    }
}

void Controller::SubscribeTick() {
    if (!tickConnection.Connected()) {
        tickConnection =
            QueloHospitalMobile::Game::TutorialTick.Add([this](float dt) { Tick(dt); });
    }
}

void Controller::Tick(float deltaTime) {
    if (!config) {
        Engine::Log::Info("No valid config loaded!");
        return;
    }
    if (!isStepActivitionEnabled || waitingToBeActivated == nullptr) {
        return;
    }
    LookUpGuide();
    // Were the threshold 1.0, ticks of 0.25 would activate the step on the fourth, when the sum is
    // no longer below it.
    if (respectDelayTimer) {
        delayTimer += deltaTime;
        const float threshold =
            waitingToBeActivated->hasGuide ? delayTimeWWithGuide : delayTimeWWithoutGuide;
        if (delayTimer < threshold) {
            return;
        }
        respectDelayTimer = false;
    }
    tickConnection.Disconnect();
    SetStep(waitingToBeActivated);
}

// Only the kind of interaction is tested here; PerformAction compares the path with the triggers.
// Each report adds 1, so an amount of 3 needs three matching reports. Between steps `current` is
// null and reports are lost.
void Controller::OnInteraction(const ListenerEventArgs& args) {
    if (!mayPerformCheck || !config || current == nullptr ||
        !current->ExpectsInteraction(args.Interaction)) {
        return;
    }
    current->PerformAction(EnumName(args.Interaction), args.Path, 1, true);
}

// Runs when the guide has moved in. The permission is kept even without a current step, and
// SetStep can then enable the triggers of the step it activates.
void Controller::EnableStepPerform() {
    mayPerformCheck = true;
    if (current == nullptr) {
        return;
    }
    if (scene.enableRequiredTriggers) {
        scene.enableRequiredTriggers(*current);
    }
    if (scene.guideArrived && config) {
        scene.guideArrived(Current(), *current);
    }
}

void Controller::InitializeEventListening() {
    // A second set of handlers would count one report twice and process the end of a step twice.
    listening.clear();
    if (scene.listenToGate) {
        listening.push_back(
            scene.listenToGate([this](const ListenerEventArgs& args) { OnInteraction(args); }));
    }
    listening.push_back(Step::Refreshed.Add([this](Step& s) { OnStepRefreshed(s); }));
    listening.push_back(Step::Enabled.Add([this](Step& s) { OnStepEnabled(s); }));
    listening.push_back(Step::Disabled.Add([this](Step& s) { OnStepDeactivated(s); }));
    // The end of a tutorial takes down these handlers too, so this method has to be called again
    // before the next one.
    listening.push_back(Ended.Add([this] {
        if (scene.stopGate) {
            scene.stopGate();
        }
        listening.clear();
    }));
}

void Controller::SetToStep(std::string_view identifier) {
    if (!config) {
        throw TutorialException("No config loaded!");
    }
    auto& steps = config->steps;
    const auto it = std::find_if(steps.begin(), steps.end(),
                                 [&](const Step& s) { return s.name == identifier; });
    if (it == steps.end()) {
        throw TutorialException("Config contains no steps! " + config->name);
    }
    Step* target = &*it;
    if (target == current) {
        return;
    }
    // Only BuildRooms ends the current step first, with its events and actions; other tutorials
    // jump without a Disabled event for the old step.
    if (Current() == Tutorials::BuildRooms && current != nullptr) {
        current->Deactivate();
        if (!config) {
            return;
        }
    }
    // Replaces what OnStepDeactivated may have queued, namely the step after the old one and its
    // delay.
    tickConnection.Disconnect();
    waitingToBeActivated = target;
    isStepActivitionEnabled = true;
    respectDelayTimer = false;
    delayTimer = 0;
    SetStep(target);
}

void Controller::SetToNextStep(bool respect, float delay) {
    if (!config) {
        throw TutorialException("No config loaded!");
    }
    if (config->steps.empty()) {
        throw TutorialException("Config contains no steps! " + config->name);
    }
    if (current == nullptr) {
        throw TutorialException("No current step found!");
    }
    auto& steps = config->steps;
    const auto it =
        std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return &s == current; });
    if (it == steps.end() || std::next(it) == steps.end()) {
        throw TutorialException("No more steps found!");
    }
    // Taken before Deactivate, whose handler clears `current`.
    Step* next = &*std::next(it);
    current->Deactivate();
    if (!config) {
        return;
    }
    waitingToBeActivated = next;
    isStepActivitionEnabled = true;
    // With `respect`, the wait begins at `delay` rather than 0: against a threshold of 1.0, a
    // delay of 0.4 leaves 0.6 to go.
    respectDelayTimer = respect;
    delayTimer = delay;
    if (!respect) {
        tickConnection.Disconnect();
        SetStep(next);
    } else {
        SubscribeTick();
    }
}

// Jumps to the last step without raising Started and without finishing; the tutorial ends when
// that step does.
void Controller::SetToEnd() {
    CheckStartable();
    Step* last = &config->steps.back();
    tickConnection.Disconnect();
    waitingToBeActivated = last;
    isStepActivitionEnabled = true;
    respectDelayTimer = false;
    delayTimer = 0;
    SetStep(last);
}

// `finished` must be the loaded configuration itself, not an equal copy. The reset below destroys
// it, so its name is read before that.
void Controller::FinishTutorial(const Configuration& finished) {
    if (!config || &finished != &*config) {
        throw TutorialException("Tutorials are not matching!");
    }
    if (HasPlayed(finished.name)) {
        return;
    }
    played.push_back(finished.name);
    if (finished.name == ConfigurationName(Tutorials::Booster)) {
        if (auto* store = SaveHandler::Module()) {
            store->Set<std::string>(
                "DailyBoostUnlockTime",
                Engine::UtcText(QueloHospitalMobile::Game::GlobalTime() + std::chrono::hours(24)));
        }
    }
    config.reset();
    running = false;
    current = nullptr;
    waitingToBeActivated = nullptr;
    isStepActivitionEnabled = false;
    tickConnection.Disconnect();
    // Save does nothing while isSaved is true, so the new name needs the flag lowered first.
    isSaved = false;
    Save();
}

void Controller::Save() {
    // Before Load, `played` does not hold the stored names, and writing it would overwrite them.
    if (!isLoaded || isSaved) {
        return;
    }
    if (auto* store = SaveHandler::Module()) {
        std::string text;
        // Two names become "MainTutorial|BoosterTutorial"; Load splits at the bar, so a name must
        // not contain one.
        for (const std::string& name : played) {
            if (!text.empty()) {
                text += '|';
            }
            text += name;
        }
        store->Set<std::string>(kPlayedKey, text);
    }
    isSaved = true;
}

void Controller::Load() {
    if (isLoaded) {
        return;
    }
    played.clear();
    if (auto* store = SaveHandler::Module()) {
        const std::string text = store->Get<std::string>(kPlayedKey, std::string());
        std::size_t start = 0;
        // "A|B" has size 3: the first pass takes "A" and moves start to 2, the second takes "B"
        // and sets start to 4, which ends the loop. The test for empty text keeps an unset key
        // from adding a nameless entry.
        while (!text.empty() && start <= text.size()) {
            const std::size_t end = std::min(text.find('|', start), text.size());
            played.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    isLoaded = true;
    isSaved = true;
}

// Fits the "AddNewDoctor" step to the side the doctor's room is on: true drops a requirement whose
// trigger contains "right", false one with "left". Only the last match goes, and without a value
// nothing changes.
void Controller::CleanUpRequierements(std::optional<bool> doctorRoomIsLeft) {
    if (!doctorRoomIsLeft || !config) {
        return;
    }
    auto& steps = config->steps;
    const auto it = std::find_if(steps.begin(), steps.end(),
                                 [](const Step& s) { return s.name == "AddNewDoctor"; });
    if (it == steps.end()) {
        return;
    }
    const std::string side = *doctorRoomIsLeft ? "right" : "left";
    std::vector<Requirement> kept = it->requirements;
    for (std::size_t i = kept.size(); i-- > 0;) {
        if (kept[i].trigger.find(side) != std::string::npos) {
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
            it->RefreshRequirements(std::move(kept));
            return;
        }
    }
}

void Controller::SetActiveForTests(bool value, Tutorials tutorial) {
    if (value) {
        const bool wasActive = config.has_value();
        config = Configuration{ConfigurationName(tutorial), {}};
        running = true;
        if (!wasActive) {
            Started.Raise();
        }
    } else if (config) {
        config.reset();
        running = false;
        current = nullptr;
        waitingToBeActivated = nullptr;
        Ended.Raise();
    }
}

void Controller::ResetForTests() {
    scene = Scene{};
    played.clear();
    isLoaded = false;
    isSaved = false;
    config.reset();
    running = false;
    current = nullptr;
    waitingToBeActivated = nullptr;
    isStepActivitionEnabled = false;
    mayPerformCheck = false;
    guideKnown = false;
    guideConnection.Disconnect();
    tickConnection.Disconnect();
    listening.clear();
    Started.Clear();
    Ended.Clear();
    StepActivated.Clear();
    StepRefreshed.Clear();
    StepDeactivated.Clear();
    GuideMoveIn.Clear();
    GuideMoveOut.Clear();
    // Clear also removed the handler the constructor added; adding it back here makes it first
    // again.
    startedConnection = Started.Add([this] { OnStarted(); });
}

TutorialRequests& TutorialRequests::Instance() {
    static Engine::Single<TutorialRequests> instance;
    return instance.Get();
}

TutorialRequests::TutorialRequests() {
    for (const auto& [value, name] : EnumTraits<Tutorials>::Values) {
        requests.push_back(std::make_unique<TutorialRequest>(value));
    }
}

const std::string& TutorialRequests::GetTutorialConfig(Tutorials tutorial) const {
    const std::string name = ConfigurationName(tutorial);
    for (const auto& request : requests) {
        if (request->Name() == name) {
            return request->Loaded();
        }
    }
    static const std::string none;
    return none;
}

void TutorialRequests::OnLoaded() {
    Controller& runner = Controller::Instance();
    // HasPlayed needs the stored names, so Load goes first. Main is only loaded here, not started.
    runner.Load();
    if (!runner.HasPlayed(Tutorials::Main)) {
        const std::string& text = GetTutorialConfig(Tutorials::Main);
        if (!text.empty()) {
            runner.LoadTutorial(text);
        }
    }
}

// The base is built first, so Name() can already be used for the path, giving
// "Config/Tutorial/MainTutorial" for Main.
TutorialRequest::TutorialRequest(Tutorials tutorial)
    : ProtectedDataContainer(ConfigurationName(tutorial)),
      resourcePath("Config/Tutorial/" + Name()) {}

void TutorialChecker::InitializeEventListening() {
    if (listening) {
        return;
    }
    // Set before the call, so Subscribe cannot be entered twice; a Subscribe assigned after this
    // point is not called until a reset.
    listening = true;
    if (Subscribe) {
        Subscribe();
    }
}

// Facts the world does not supply count as level 1, no rooms and false, so an empty world allows
// Main alone, and only while it is unplayed.
bool TutorialChecker::CanPlayTutorial(Tutorials tutorial) {
    Controller& runner = Controller::Instance();
    if (runner.HasPlayed(tutorial) || (world.anyDialogOpen && world.anyDialogOpen())) {
        return false;
    }
    const int level = world.playerLevel ? world.playerLevel() : 1;
    const std::vector<std::string> unlocked =
        world.unlockedRooms ? world.unlockedRooms() : std::vector<std::string>{};
    const auto countOf = [&](std::string_view id) {
        return std::count(unlocked.begin(), unlocked.end(), id);
    };
    const auto fact = [](const std::function<bool()>& f) { return f && f(); };
    switch (tutorial) {
        case Tutorials::Main:
            return level == 1;
        case Tutorials::BuildRooms:
            // The list may hold an id more than once; this asks for at least two of these rooms.
            return countOf("general_medical_practice") > 1;
        case Tutorials::BreakRoom:
            return fact(world.anyDoctorNeedsRecovery) && countOf("break") > 0;
        case Tutorials::Pharmacy:
            return countOf("pharmacy_04") > 0;
        case Tutorials::Training:
            return level >= 7 && world.books && world.books() > 0 &&
                   fact(world.idleDoctorInTreatmentRoom);
        case Tutorials::PowerPin:
            return fact(world.powerPinPatientAvailable);
        case Tutorials::Booster:
            return level > 9;
        case Tutorials::TransferPatients:
            return level > 4;
        case Tutorials::SwapRooms:
            return false;
    }
    return false;
}

void TutorialChecker::InvokeTutorial() {
    if (Engine::Prefs::GetInt("TutorialsEnabled", 0) == 0) {
        return;
    }
    Invoked.Raise();
    Controller& runner = Controller::Instance();
    // A tutorial that runs goes on where it is; the check waits for its end.
    if (runner.IsRunning()) {
        return;
    }
    // The order of the enum values is the priority: the first playable tutorial is taken, and if
    // its script is empty the search stops there rather than trying the next.
    for (const auto& [value, name] : EnumTraits<Tutorials>::Values) {
        if (!CanPlayTutorial(value)) {
            continue;
        }
        const std::string& text = TutorialRequests::Instance().GetTutorialConfig(value);
        if (text.empty()) {
            return;
        }
        runner.LoadTutorial(text);
        runner.SetToStart();
        return;
    }
}

// Only "break" depends on a tutorial: it opens once BreakRoom has been played, and also while that
// tutorial is the active one.
bool TutorialChecker::UnlockedByTutorial(std::string_view roomId) {
    if (Engine::Prefs::GetInt("TutorialsEnabled", 1) == 0) {
        return true;
    }
    const Controller& runner = Controller::Instance();
    return roomId != "break" || runner.HasPlayed(Tutorials::BreakRoom) ||
           (runner.IsActive() && runner.Current() == Tutorials::BreakRoom);
}

// Puts these static members back to their defaults; world and Subscribe must be supplied again
// afterwards.
const Engine::JoinReset TutorialChecker::joinedResetList([] {
    listening = false;
    world = World{};
    Subscribe = nullptr;
});

}  // namespace Tutorial
