/*
 * Answers what other code and the system ask of the controller: pausing, resuming, saving and
 * ending, timed one-shot actions, pin collection and adverts, plus the first grant and the
 * building of the scene. The state services set `currentState` and `nextState` and may fire an
 * event at once; `GameController::Step` acts on the new state when it next runs. `Step` also calls
 * `InitializeFirstStart` and starts `Building`, which sets the state itself when it is done.
 */
#include "commerce/BoosterController.h"
#include "commerce/daily/DailyLoginDialog.h"
#include "commerce/purchases/PaymentManager.h"
#include "core/controller/GameController.h"
#include "core/controller/SceneInitialisationController.h"
#include "core/controller/StartUpModules.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Offer.h"
#include "core/prototypes/Prototypes.h"
#include "dialogs/TimeSkipDialog.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/Currencies.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/scene/HospitalController.h"
#include "tutorial/Controller.h"
#include "ui/AdHandler.h"
#include "ui/DialogContainer.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace QueloHospitalMobile {

using Engine::Log;

namespace {

const Engine::JoinReset joined(&GameController::ResetStaticState);

}  // namespace

void GameController::ResetStaticState() {
    GameProcesses().clear();
    GameStarted = false;
}

void GameController::PerformPause(bool fromSystem) {
    if (Tutorial::Controller::Instance().IsActive() || isVideoActive ||
        Payment::PaymentManager::Instance().IsPurchasing()) {
        return;
    }
    // Both states are set, so that a build still in progress ends in `Paused` and not in
    // `Running`.
    currentState = States::Paused;
    nextState = States::Paused;
    if (fromSystem && GameStarted) {
        Fire(Pause);
    }
}

void GameController::PerformResume() {
    currentState = States::Running;
    nextState = States::Running;
    // The first resume starts the game: before it `IsPaused` is false even in the paused state,
    // and a system pause saves nothing.
    GameStarted = true;
    Fire(Resume);
}

void GameController::PerformSave() {
    // Saves at once without changing state and, unlike the application handlers below, does not
    // wait for the writes.
    Fire(Save);
}

void GameController::PerformEnd(bool shallSave) {
    // Cleared so that a new request fires `End` again. With saving, one frame fires `Save` and the
    // one after it `End`; without, the first frame already fires `End`.
    endFired = false;
    nextState = States::Ending;
    currentState = shallSave ? States::Saving : States::Ending;
}

namespace {

/// The program may end (or be stopped by the system) after this: what was saved, the write in
/// flight and the last state with it, is on storage when this returns.
void WaitForSavedGame() {
    if (auto* store = StartUpModules::Store()) {
        store->WaitForWrites();
    }
}

}  // namespace

void GameController::OnApplicationQuit() {
    Fire(Save);
    WaitForSavedGame();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused && GameStarted) {
        Fire(Save);
        WaitForSavedGame();
    }
}

void GameController::OnApplicationFocus(bool focused) {
    // Losing focus saves even before the game has started, unlike a system pause.
    if (!focused) {
        Fire(Save);
        WaitForSavedGame();
        return;
    }
    auto& tutorial = Tutorial::Controller::Instance();
    // The daily dialog waits until the player has been through the `TransferPatients` tutorial,
    // and opens only if the stored login day is not today.
    if (!tutorial.IsActive() && tutorial.HasPlayed(Tutorial::Tutorials::TransferPatients)) {
        auto* store = StartUpModules::Store();
        const std::string saved =
            store != nullptr ? store->Get<std::string>("DailyLogin", std::string()) : "";
        if (!Prototype::IsLocalToday(saved)) {
            if (auto* dialog = UI::DialogContainer::Instance().Get<UI::DailyLoginDialog>()) {
                dialog->Open();
            }
        }
    }
    // Returning focus ends a pause no matter who asked for it.
    if (currentState == States::Paused) {
        PerformResume();
    }
}

void GameController::OnCheckGameProcesses(float deltaTime) {
    (void)deltaTime;
    auto& table = GameProcesses();
    if (table.empty()) {
        return;
    }
    const auto now = GlobalTime();
    // `upper_bound` finds the first action later than now, so one due exactly now is included:
    // with times 10, 20 and 30 and now 20, the first two run, in that order, and 30 stays.
    const auto end = table.upper_bound(now);
    if (end == table.begin()) {
        return;
    }
    // Due actions leave the table before any runs: one that adds an action or fails cannot
    // make another run twice.
    std::vector<std::function<void()>> due;
    for (auto it = table.begin(); it != end; ++it) {
        due.push_back(std::move(it->second));
    }
    table.erase(table.begin(), end);
    for (auto& action : due) {
        if (!action) {
            continue;
        }
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

void GameController::AddAutoCollectable(Hospital::UI::Pin& pin) {
    Engine::Ref<Hospital::UI::Pin> ref(&pin);
    if (std::find(autoCollectables.begin(), autoCollectables.end(), ref) ==
        autoCollectables.end()) {
        autoCollectables.push_back(ref);
    }
    if (!isAutoCollecting) {
        StartRoutine(AutoCollectRoutine());
    }
}

// Collects one pin per run and starts itself again while pins remain: with three queued, three
// runs follow each other and the last clears the flag.
Engine::Routine GameController::AutoCollectRoutine() {
    isAutoCollecting = true;
    co_await Engine::WaitForEndOfFrame{};
    // Pins destroyed while queued are dropped, so one that is gone never blocks the queue.
    std::erase_if(autoCollectables, [](const Engine::Ref<Hospital::UI::Pin>& p) { return !p; });
    if (!autoCollectables.empty()) {
        Engine::Ref<Hospital::UI::Pin> first = autoCollectables.front();
        // Taken out before it is collected, so the collecting code may queue pins without
        // disturbing this step.
        autoCollectables.erase(autoCollectables.begin());
        Hospital::UI::PinHandler::AutoCollect(*first);
    }
    // Collecting may have destroyed other queued pins; only living ones justify another run.
    std::erase_if(autoCollectables, [](const Engine::Ref<Hospital::UI::Pin>& p) { return !p; });
    isAutoCollecting = !autoCollectables.empty();
    if (isAutoCollecting) {
        StartRoutine(AutoCollectRoutine());
    }
}

void GameController::ShowAds() {
    if (adRoutine) {
        // A new request restarts the wait: calls at 0 and 0.6 seconds run the advert handler once,
        // at about 1.6.
        StopRoutine(adRoutine);
    }
    adRoutine = StartRoutine(HandleAdHandler());
}

Engine::Routine GameController::HandleAdHandler() {
    co_await Engine::WaitForSeconds{1.0f};
    // Cleared before the handler runs, so a later `ShowAds` does not stop a routine that is past
    // its wait.
    adRoutine = {};
    AdHandler::Display();
}

void GameController::AddBoost(Boosters::Boosts type) {
    Boosters::BoosterController::Instance().Add(Boosters::BoosterData(type));
}

void GameController::InitializeFirstStart() {
    auto* store = StartUpModules::Store();
    if (store == nullptr || store->Get<bool>("InitializedFirstStart", false)) {
        return;
    }
    // Every constant is read before anything is paid, so a missing one never pays twice.
    const auto& constants = Prototype::Constants::Instance();
    const Currencies granted[] = {Currencies::HardCurrency, Currencies::SoftCurrency,
                                  Currencies::Books};
    std::vector<int> amounts;
    for (Currencies currency : granted) {
        amounts.push_back(constants.GetInt("Initial" + std::string(EnumName(currency))));
    }
    // The values are dropped; the reads are there to fail early on a missing name. Quality 2 asks
    // for `InitialMedicines2`.
    for (const auto& quality : Prototype::Prototypes::Instance().MedicineQualities()) {
        (void)constants.GetInt("InitialMedicines" + std::to_string(quality->Value()));
    }
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        player->Add(granted[i], amounts[i]);
    }
    Medicine::Medicines::Instance().SetInitialAmount();
    store->Set<bool>("InitializedFirstStart", true);
}

Engine::Routine GameController::Building() {
    for (Core::IInitializable* entry : wiring->BuildList()) {
        // The scene entry depends on the hospital, which is started here unless it is already
        // under way and must report itself initialised first.
        if (dynamic_cast<SceneInitialisationController*>(entry) != nullptr) {
            auto* hospital = Hospital::HospitalController::Instance();
            if (hospital == nullptr) {
                Log::Error("[GameController.Building : no HospitalController in the scene]");
                co_return;
            }
            if (!hospital->IsInitializing()) {
                hospital->Initialize();
                co_await Engine::WaitForNextFrame{};
            }
            co_await Engine::WaitUntil{[] {
                auto* h = Hospital::HospitalController::Instance();
                return h != nullptr && h->IsInitialized();
            }};
        }
        entry->Initialize();
        if (!entry->IsInitialized()) {
            co_await Engine::WaitForNextFrame{};
        }
    }
    co_await Engine::WaitForFixedStep{};
    Fire(Built);
    // `nextState` is `Running` unless a pause during the build has replaced it.
    currentState = nextState;
    Log::Info(currentState == States::Running ? "[GameController: Running]"
                                              : "[GameController: Built while paused]");
}

Engine::Button* GameController::timeSkip() const {
    auto* dialog = UI::DialogContainer::Instance().Get<UI::TimeSkipDialog>();
    if (dialog == nullptr) {
        return nullptr;
    }
    return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(dialog, "btn_Skip");
}

}  // namespace QueloHospitalMobile
