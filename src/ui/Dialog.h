#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/events/Event.h"
#include "engine/ui/EventHandlers.h"
#include "ui/base/UIItem.h"

#include <string_view>

namespace QueloHospitalMobile::UI {

/// The base of every modal window. A dialog lives in the game scene from the start: when its
/// object is first created it registers in `DialogContainer`, prepares its children in
/// `InitializeCustom`, wires its "btn_Close" and hides itself. `Open` shows it, plays its
/// animator's "Open" state and holds the world input off ("Dialog"); `Close` plays "Close" and
/// the object hides when the clip sends "OutEnd" (at once without an animator or that state).
/// A tap on the backdrop (the dialog's own object, not its window) closes it outside tutorials.
///
/// `IsOpen` and the input gate change before `Opened` and `Closed` are raised. A dialog is never
/// hidden while open: deactivating an open dialog closes it.
class Dialog : public UIItem,
               public Engine::IPointerClickHandler,
               public Engine::IAnimationEventReceiver {
public:
    /// Raised at the end of every dialog's creation.
    static inline Engine::Event<UIItem&> Created;
    /// Raised with the dialog each time one opens or closes.
    static inline Engine::Event<Dialog&> Opened;
    static inline Engine::Event<Dialog&> Closed;

    /// Nothing when not initialised or already open; accepted while closing.
    void Open();
    /// Nothing unless open.
    virtual void Close();
    [[nodiscard]] bool IsOpen() const { return isOpen; }
    [[nodiscard]] bool IsInitialized() const { return isInitialized; }
    /// While false, backdrop taps are ignored.
    bool ClickIsEnabled = false;

    /// The animation events: "InEnd" ends the opening, "OutEnd" the closing; "InStart" and
    /// "OutStart" do nothing; an empty name nothing; any other name throws "No Action found ".
    void OnTransitionEvent(std::string_view transitionType);

    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnAnimationEvent(std::string_view function, std::string_view argument) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

    /// Finds the dialog's children and wires them; a child that is missing throws (UIException).
    virtual void InitializeCustom() = 0;
    virtual void OnFinishedOpenAnimation() {}
    /// Hides the dialog's object.
    virtual void OnFinishedCloseAnimation();

    /// Whether a backdrop tap may close it (false for dialogs whose closing the player must
    /// confirm with their own buttons).
    [[nodiscard]] virtual bool ClosesOnBackdrop() const { return true; }
    /// Whether opening and closing play the popup sounds and the menu music (false for dialogs
    /// that bring their own sounds).
    [[nodiscard]] virtual bool PlaysPopupSounds() const { return true; }

private:
    void AnnounceClosed();
    void OnClipEnded(std::string_view state);
    void Hide();

    bool isOpen = false;
    bool isInitialized = false;
    bool closing = false;
    bool warnedNoOutEnd = false;
};

}  // namespace QueloHospitalMobile::UI
