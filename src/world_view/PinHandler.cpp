/*
 * Owns the single pin shown over an object and replaces, scales and clicks it. SpawnPin removes
 * the old pin, has the Create service build the new one, attaches the known processes and
 * customizes it before announcing it; SetActive only sets a target scale, which Tick approaches
 * step by step. The services and the full-size scale are static and shared by all handlers, so
 * they must be set up before pins can appear and are cleared together at a reset.
 */
#include "world_view/PinHandler.h"

#include "core/game/Game.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/CanvasGroup.h"
#include "hospital/processes/Process.h"
#include "world_view/Pin.h"

#include <algorithm>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

// The share of the way the scale moves each pre-tick, and the squared distance it snaps within.
constexpr float kEasing = 0.125f;
// It is compared with a squared length, so the actual distance is about 0.112.
constexpr float kSnap = 0.0125f;

// The full-size scale shared by every handler; each made raises it to its own scale.
Engine::Vector3 initialScale{};

// These statics outlive any one handler. After the reset SpawnPin creates nothing until Create is
// assigned again, and the shared scale grows anew from zero.
const Engine::JoinReset joined([] {
    initialScale = {};
    PinHandler::Clicked.Clear();
    PinHandler::Spawned.Clear();
    PinHandler::Destroyed.Clear();
    PinHandler::Services::Create = nullptr;
    PinHandler::Services::AssignMode = nullptr;
    PinHandler::Services::AutoPinActive = nullptr;
    PinHandler::Services::ReduceAutoPin = nullptr;
    PinHandler::Services::BoosterAdded = nullptr;
    PinHandler::Services::Star = nullptr;
});

// Works on each axis separately: (1,2,1) and (2,1,1) give (2,2,1).
Engine::Vector3 Max(Engine::Vector3 a, Engine::Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

bool AutoPinActive() {
    return PinHandler::Services::AutoPinActive && PinHandler::Services::AutoPinActive();
}

}  // namespace

Engine::Vector3 PinHandler::InitialScale() {
    return initialScale;
}

void PinHandler::OnCreate() {
    ListenToAssignMode(true);
    // The scale has to be read before the next line sets it to zero, or the full size would be
    // lost. Taking the maximum keeps a handler made at a smaller scale from shrinking the shared
    // value.
    initialScale = Max(initialScale, GetTransform().LocalScale());
    GetTransform().SetLocalScale({});
    scaleDestination = {};
    Listen(Game::PreTick, [this](float time) { Tick(time); });
    Listen(Game::TutorialPreTick, [this](float time) { Tick(time); });
    interactable = true;
}

void PinHandler::OnDestroy() {
    ListenToAssignMode(false);
}

void PinHandler::Tick(float time) {
    (void)time;
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 scale = transform.LocalScale();
    // At rest the transform is not written at all.
    if (scale == scaleDestination) {
        return;
    }
    // Each call covers an eighth of what is left: from 0 towards 1 the scale goes 0.125, then
    // about 0.234. Such steps alone would only creep up on the target, so the snap below ends the
    // motion, after 21 calls for a growth from zero to (1,1,1).
    scale = Engine::Vector3::Lerp(scale, scaleDestination, kEasing);
    if ((scale - scaleDestination).SqrMagnitude() <= kSnap) {
        scale = scaleDestination;
    }
    transform.SetLocalScale(scale);
}

void PinHandler::SetActive(bool active) {
    scaleDestination = active ? initialScale : Engine::Vector3{};
    isActive = active;
}

void PinHandler::SpawnPin(PinTypes kind) {
    // The old pin goes first, even when no new one can be made afterwards.
    DestroyCurrentPin();
    if (!IsAlive() || !GetSceneObject().IsAlive() || !Services::Create) {
        return;
    }
    Pin* pin = Services::Create(kind, GetTransform());
    if (pin == nullptr) {
        return;
    }
    // Stored before customizing, so code running there already sees this pin as the current one.
    currentPin = pin;
    pin->SetType(kind);
    for (Process* process : Processes()) {
        pin->AttachTo(*process);
    }
    CustomizeSpawnedPin(kind);
    // Customizing may have removed or replaced the pin, so it is read afresh before being queued
    // or announced.
    pin = currentPin.Get();
    if (pin == nullptr) {
        return;
    }
    if (kind == PinTypes::Activity && pin->IsActivityPin() && AutoPinActive()) {
        if (Game* game = Game::Current()) {
            game->AddAutoCollectable(*pin);
        }
    }
    Spawned.Raise(*this, PinEventArgs(pin));
}

void PinHandler::DestroyCurrentPin() {
    Pin* pin = currentPin.Get();
    if (pin == nullptr) {
        currentPin.Reset();
        return;
    }
    // Raised before the destruction, while listeners can still use the pin.
    Destroyed.Raise(*this, PinEventArgs(pin));
    Engine::Destroy(&pin->GetSceneObject());
    currentPin.Reset();
}

void PinHandler::PerformClick() {
    Pin* pin = currentPin.Get();
    if (pin == nullptr) {
        return;
    }
    // A destroyed pin's object lives until the end of the frame, so the pointer stays good for
    // the event even when the click removed the pin.
    Click();
    Clicked.Raise(*this, PinEventArgs(pin));
}

// Default stands for no living pin as well as for a pin of that type.
PinTypes PinHandler::Current() const {
    const Pin* pin = currentPin.Get();
    return pin != nullptr ? pin->Type() : PinTypes::Default;
}

Pin* PinHandler::CurrentPin() const {
    return currentPin.Get();
}

bool PinHandler::IsAttachedTo(const Process& process) const {
    // Compares addresses only and never follows the stored pointer, which may belong to a process
    // that has ended.
    return std::any_of(processes.begin(), processes.end(),
                       [&](const Attached& a) { return a.identity == &process; });
}

void PinHandler::AttachTo(Process& process) {
    if (IsAttachedTo(process)) {
        return;
    }
    ListenTo(process, true);
    // The weak reference leaves the process's lifetime to its owner.
    processes.push_back(Attached{&process, process.weak_from_this()});
}

void PinHandler::DetachFrom(Process& process) {
    if (!IsAttachedTo(process)) {
        return;
    }
    ListenTo(process, false);
    std::erase_if(processes, [&](const Attached& a) { return a.identity == &process; });
}

std::vector<PinHandler::Process*> PinHandler::Processes() const {
    std::vector<Process*> out;
    out.reserve(processes.size());
    for (const Attached& a : processes) {
        // Ended processes are skipped. The lock is released at the end of each round, so the
        // returned pointers own nothing and suit immediate use only.
        if (auto locked = a.alive.lock()) {
            out.push_back(locked.get());
        }
    }
    return out;
}

void PinHandler::ListenToAssignMode(bool listen) {
    // Dropping the old connections first means a repeated call cannot subscribe twice.
    assignMode.clear();
    if (listen && HearsAssignMode() && Services::AssignMode) {
        assignMode = Services::AssignMode([this](bool enabled) { SetClicking(enabled); });
    }
}

void PinHandler::SetClicking(bool enabled) {
    Engine::CanvasGroup& canvasGroup = ClickGroup();
    canvasGroup.SetInteractable(enabled);
    canvasGroup.SetBlocksRaycasts(enabled);
}

Engine::CanvasGroup& PinHandler::ClickGroup() {
    if (Engine::CanvasGroup* found = group.Of(*this)) {
        return *found;
    }
    return GetSceneObject().AddComponent<Engine::CanvasGroup>();
}

void PinHandler::AutoCollect(Pin& pin) {
    if (pin.Type() != PinTypes::Activity || !AutoPinActive()) {
        return;
    }
    PinHandler* handler = pin.Handler();
    // Only the pin its handler still shows is collected, and only for a charge taken.
    if (handler == nullptr || handler->CurrentPin() != &pin) {
        return;
    }
    // Taking the charge comes last among the checks, so a pin that is no longer shown costs none.
    if (!Services::ReduceAutoPin || !Services::ReduceAutoPin()) {
        return;
    }
    if (Services::Star) {
        // The star needs the pin's place on screen, so it is sent before the click, which may
        // remove the pin.
        Services::Star(pin.RectTransform());
    }
    handler->PerformClick();
}

}  // namespace QueloHospitalMobile::Hospital::UI
