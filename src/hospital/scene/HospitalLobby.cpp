/*
 * Watches the stored lobby reset time and lets the waiting patients know when it has passed. Each
 * `PreTick` feeds a one-second countdown; when it runs out, the stored time is compared with
 * device time, and an expiry saves the next one before raising `TimerExpired`. The time lives in
 * the save store as text, so a wait carries on over a restart. Taps first close an open facade and
 * otherwise go to the base room.
 */
#include "hospital/scene/HospitalLobby.h"

#include "core/exceptions/GameExceptions.h"
#include "core/game/Game.h"
#include "core/prototypes/Constants.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/ProcessTime.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/SceneMeshes.h"

namespace QueloHospitalMobile::Hospital {

namespace {
const Engine::JoinReset joined([] { HospitalLobby::TimerExpired.Clear(); });
}  // namespace

void HospitalLobby::OnCreate() {
    HospitalRoom::OnCreate();
    Listen(Game::PreTick, [this](float dt) { OnPreTick(dt); });
}

float HospitalLobby::ResetTime() {
    return Prototype::Constants::Instance().Get("LobbyResetTime");
}

void HospitalLobby::OnPreTick(float deltaTime) {
    // The countdown starts at 0, so the first tick with time in it already checks.
    timer -= deltaTime;
    if (timer >= 0.0f) {
        return;
    }
    // Adding a second instead of setting one keeps the overshoot: -0.02 becomes 0.98.
    timer += 1.0f;
    auto* store = SaveHandler::Module();
    if (store == nullptr) {
        return;
    }
    using namespace Orvane::Modules::Processes;
    const Engine::UtcTime now = GameTime::Now();
    if (!due) {
        // Read once; afterwards only this lobby writes the value, so the kept time is its text.
        const std::string next = DateTimeText(AddSeconds(now, ResetTime()));
        const std::string saved = store->Get<std::string>(kLastResetKey, next);
        due = ReadDateTime(saved);
        if (!due) {
            // A value that is no date starts the wait afresh rather than sending everybody home.
            Engine::Log::Warning(std::string("[HospitalLobby : \"") + kLastResetKey +
                                 "\" is no date and starts anew] " + saved);
            store->Set<std::string>(kLastResetKey, next);
            due = ReadDateTime(next);
            return;
        }
    }
    if (now < *due) {
        return;
    }
    // Counted from now, not from the missed expiry: with a 600 second period, a time due at 12:00
    // and seen at 15:00 raises one event and sets 15:10.
    const Engine::UtcTime next = AddSeconds(now, ResetTime());
    store->Set<std::string>(kLastResetKey, DateTimeText(next));
    due = ReadDateTime(DateTimeText(next));
    TimerExpired.Raise();
}

void HospitalLobby::Click(Engine::Vector3 position) {
    // Unlike in the base room, this comes before the swap check, so a tap hides the facade during
    // a swap too.
    if (tower != nullptr && tower->IsFaccedeVisible()) {
        tower->HideFaccade();
        return;
    }
    HospitalRoom::Click(position);
}

Engine::MeshRenderer& HospitalLobby::Faccade() {
    if (!faccade) {
        faccade = Engine::Ref<Engine::MeshRenderer>(
            SceneMeshes::Named(GetSceneObject(), "building_front_lobby"));
        if (!faccade) {
            throw Exception::HospitalException("Unable to find faccade! " +
                                               GetSceneObject().Name() + " (HospitalLobby)");
        }
    }
    return *faccade;
}

}  // namespace QueloHospitalMobile::Hospital
