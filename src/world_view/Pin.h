#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/base/ProcessListenerUserInterface.h"
#include "world_view/types/PinTypes.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine
namespace NonPlayerCharacter {
class NPCData;
}
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::Hospital::UI {

class PinHandler;

/// A pin: a small button floating in the world over a patient, a doctor or a room. It finds its
/// images and its button when made, and a tap on it goes to its handler. Pins do not follow
/// process events themselves (their handler does); each kind sets its own look in `Customize`.
class Pin : public QueloHospitalMobile::UI::ProcessListenerUserInterface {
public:
    ~Pin() override = 0;

    [[nodiscard]] PinTypes Type() const { return type; }
    void SetType(PinTypes value) { type = value; }
    /// The handler that owns the pin: the one set while it lives, else the first on the pin's
    /// object or above it (then kept).
    [[nodiscard]] PinHandler* Handler();
    void SetHandler(PinHandler* value);

    /// Sets the pin's look from what it is shown for: its handler, a character's record or a
    /// room. Each kind answers the one it needs; the others do nothing.
    virtual void Customize() {}
    virtual void Customize(PinHandler& handler) { (void)handler; }
    virtual void Customize(NonPlayerCharacter::NPCData& record) { (void)record; }
    virtual void Customize(HospitalRoom& room) { (void)room; }
    /// The tap on the pin's button: the handler's click (an enclosed or break pin's button goes
    /// inert first, so each is collected once).
    virtual void OnClick();
    /// A booster was added: an activity pin queues itself for automatic collection while the
    /// booster for it is in force.
    void OnAddedBooster();
    /// An activity pin (or one of a kind derived from it).
    [[nodiscard]] virtual bool IsActivityPin() const { return false; }

    /// The background image (the first active image below the pin whose name holds "panel_"),
    /// the icon (the first named "img_Icon") and the button; any may be none.
    [[nodiscard]] Engine::Image* Underlay() const;
    [[nodiscard]] Engine::Image* Icon() const;
    [[nodiscard]] Engine::Button* Button() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// Pins follow no process themselves.
    void ListenTo(Process& process, bool listen) override;
    /// The enclosed and break pins, whose button goes inert at the first tap.
    [[nodiscard]] virtual bool CollectsOnce() const { return false; }
    void SetIcon(Engine::Image* value);

private:
    PinTypes type = PinTypes::Default;
    Engine::Ref<PinHandler> handler;
    Engine::Ref<Engine::Image> underlay;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Button> button;
    Engine::Connection boosterAdded;
};

}  // namespace QueloHospitalMobile::Hospital::UI
