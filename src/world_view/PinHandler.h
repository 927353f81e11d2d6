#pragma once

#include "core/input/InputInterfaces.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "hospital/processes/IProcessListener.h"
#include "world_view/KeptComponent.h"
#include "world_view/types/PinTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace Engine
namespace NonPlayerCharacter {
class NPCData;
}
namespace QueloHospitalMobile::Hospital::UI {
class Pin;
class PinHandler;
}  // namespace QueloHospitalMobile::Hospital::UI

namespace QueloHospitalMobile {

/// What the pin events carry: the pin concerned.
class PinEventArgs {
public:
    explicit PinEventArgs(Hospital::UI::Pin* pin) : pin(pin) {}
    [[nodiscard]] Hospital::UI::Pin* Pin() const { return pin; }

private:
    Hospital::UI::Pin* pin;
};

/// The pin events: the handler that raised it and the pin.
using PinEventHandler = Engine::Event<Hospital::UI::PinHandler&, const PinEventArgs&>;

}  // namespace QueloHospitalMobile

namespace QueloHospitalMobile::Hospital::UI {

/// The pin over one patient, doctor or room: it holds at most one pin at a time, shows and hides
/// itself by easing its scale towards its destination on every pre-tick, listens to its owner's
/// processes and turns a tap on its pin into game actions. A new pin always replaces the old one
/// (`Destroyed` for the old before `Spawned` for the new). While assign mode is on, doctor and
/// room handlers stop catching taps (their canvas group); patient handlers go on, filtering taps
/// themselves.
class PinHandler : public Engine::Component,
                   public Processes::IProcessListener,
                   public virtual Events::IInputEvent {
public:
    using Process = Orvane::Modules::Processes::Process;

    /// Whom a handler is over.
    enum class Owners { Patient, Doctor, Room };

    /// What the handlers need of the game above the world view; the pins' wiring sets them
    /// (unset: no pin is made, assign mode is not heard, no booster is active, no star shows).
    struct Services {
        /// Makes a pin of the kind below the transform (the pin factory).
        static inline std::function<Pin*(PinTypes kind, Engine::Transform& parent)> Create;
        /// Calls `clicking(false)` when assign mode starts and `clicking(true)` when it ends
        /// (done or aborted) for as long as the connections it returns live.
        static inline std::function<std::vector<Engine::Connection>(std::function<void(bool)>)>
            AssignMode;
        /// Whether the automatic-collection booster is in force.
        static inline std::function<bool()> AutoPinActive;
        /// Takes one charge of the automatic-collection booster; false when it took none.
        static inline std::function<bool()> ReduceAutoPin;
        /// Calls `added` each time a booster is added, for as long as the connection lives.
        static inline std::function<Engine::Connection(std::function<void()>)> BoosterAdded;
        /// The small star burst on a rectangle (scale 0.2, no offset).
        static inline std::function<void(Engine::RectTransform*)> Star;
    };

    /// Raised after a pin's tap was handled, with the pin that was current before it.
    static inline PinEventHandler Clicked;
    /// A new pin is shown.
    static inline PinEventHandler Spawned;
    /// A pin is about to be removed.
    static inline PinEventHandler Destroyed;

    /// The full-size scale of every handler: the component-wise largest template scale of the
    /// handlers made so far.
    [[nodiscard]] static Engine::Vector3 InitialScale();

    /// Replaces the current pin by a new pin of that kind, attached to the handler's processes.
    /// Nothing is made once the handler's object is destroyed. The kind asked for stays the pin's
    /// kind when the factory makes a video pin in place of an activity pin.
    void SpawnPin(PinTypes kind);
    /// Removes the current pin (`Destroyed` first); nothing without one.
    void DestroyCurrentPin();
    /// Shows (eases to the full-size scale) or hides (eases to zero) the handler.
    void SetActive(bool active);
    [[nodiscard]] bool IsActive() const { return isActive; }
    /// What a tap on the pin does, then `Clicked` with the pin that was current, also when the
    /// tap removed it. Nothing (no event) without a pin.
    void PerformClick();
    /// The current pin's kind, `Default` without one.
    [[nodiscard]] PinTypes Current() const;
    [[nodiscard]] Pin* CurrentPin() const;
    [[nodiscard]] Engine::Vector3 ScaleDestination() const { return scaleDestination; }

    [[nodiscard]] bool Interactable() const override { return interactable; }
    void SetInteractable(bool value) override { interactable = value; }

    [[nodiscard]] bool IsAttachedTo(const Process& process) const override;
    /// Nothing when already attached; otherwise `ListenTo(process, true)`, then kept.
    void AttachTo(Process& process) override;
    /// Nothing when not attached; otherwise `ListenTo(process, false)`, then dropped.
    void DetachFrom(Process& process) override;
    /// The attached processes still alive, in attaching order.
    [[nodiscard]] std::vector<Process*> Processes() const;

    /// Hears (or stops hearing) assign mode's start and end.
    void ListenToAssignMode(bool listen);

    /// Binds the handler to what it is over (a patient, a doctor or a room), as that owner is
    /// set up; each kind of handler takes the owner it knows and ignores the others.
    virtual void Bind(Engine::Component& owner) { (void)owner; }
    /// Whom this handler is over.
    [[nodiscard]] virtual Owners Owner() const = 0;
    /// The record of the character it is over (patient or doctor); none for a room.
    [[nodiscard]] virtual NonPlayerCharacter::NPCData* Record() const { return nullptr; }

    /// Collects a queued activity pin for the automatic-collection booster: only an activity
    /// pin still current on its handler, only while the booster is in force, and only when a
    /// charge was taken (then the star, then the tap). Called by the game's queue, one a frame.
    static void AutoCollect(Pin& pin);

protected:
    void OnCreate() override;
    void OnDestroy() override;

    /// One step of the scale's easing (a fixed fraction each pre-tick, normal or tutorial).
    virtual void Tick(float time);
    /// The handler's own reaction to a tap on its pin.
    virtual void Click() = 0;
    /// Gives a new pin its look (after it is attached to the processes).
    virtual void CustomizeSpawnedPin(PinTypes kind) = 0;
    /// Subscribe to (`listen`) or leave the events of `process`.
    virtual void ListenTo(Process& process, bool listen) = 0;
    virtual void ListenToNPCs() = 0;
    /// Assign mode's start (false) and end (true): sets whether the canvas group of the
    /// handler's object (added when missing) takes taps and blocks raycasts. Patient handlers
    /// ignore it.
    virtual void SetClicking(bool enabled);
    /// The canvas group of the handler's object, added when missing; looked up once (every
    /// room's and doctor's handler switches it at each start and end of assign mode).
    [[nodiscard]] Engine::CanvasGroup& ClickGroup();
    /// Whether the handler hears assign mode at all; one whose clicking never changes need not
    /// (with hundreds of patients, each start and end would call all of them).
    [[nodiscard]] virtual bool HearsAssignMode() const { return true; }

    bool listenToNPC = false;

private:
    struct Attached {
        const Process* identity = nullptr;
        std::weak_ptr<Process> alive;
    };

    Engine::Ref<Pin> currentPin;
    std::vector<Attached> processes;
    std::vector<Engine::Connection> assignMode;
    KeptComponent<Engine::CanvasGroup> group;
    Engine::Vector3 scaleDestination{};
    bool isActive = false;
    bool interactable = false;
};

}  // namespace QueloHospitalMobile::Hospital::UI
