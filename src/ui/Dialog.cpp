/*
 * Runs modal windows from creation to closing, together with the registry that finds them by name.
 * OnCreate must succeed before Open has any effect. A close hides the object at once, on the
 * "OutEnd" event, or at the end of the "Close" clip if that event never came. Each close goes
 * through AnnounceClosed, where the container frees the world input once no other dialog is open,
 * and then the listeners are told.
 */
#include "ui/Dialog.h"

#include "core/input/PlayerInputEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Button.h"
#include "foundation/ComponentExtensions.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/TransitionEvents.h"
#include "ui/UiSounds.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace QueloHospitalMobile::UI {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// The dialogs asked for by name that the game does not have, each logged once.
std::vector<std::string> missingDialogs;
// Emptying the list on a reset lets a missing name be logged again afterwards.
const Engine::JoinReset joined([] { missingDialogs.clear(); });
constexpr std::string_view kDialogReason = "Dialog";

// Null means that the state cannot play now. Close relies on this, since waiting for a clip that
// never runs would leave the window on screen.
Engine::Animator* AnimatorWith(const Engine::SceneObject& object, std::string_view state) {
    auto* animator = object.GetComponent<Engine::Animator>();
    return animator != nullptr && animator->IsActiveAndEnabled() && animator->HasState(state)
               ? animator
               : nullptr;
}

}  // namespace

void Dialog::OnCreate() {
    UIItem::OnCreate();
    Engine::SceneObject& object = GetSceneObject();
    const std::string& name = object.Name();
    // Instantiated copies carry this suffix, and OpenNamed compares whole names, so "Shop(Clone)"
    // must become "Shop" to be found. The length check comes first because the subtraction would
    // wrap around for a shorter name.
    if (name.size() >= kCloneSuffix.size() &&
        std::string_view(name).substr(name.size() - kCloneSuffix.size()) == kCloneSuffix) {
        object.SetName(name.substr(0, name.size() - kCloneSuffix.size()));
    }
    DialogContainer::Instance().Add(*this);

    // A dialog that fails here is logged and hidden but stays registered. Its isInitialized
    // remains false, so Open ignores it, although OpenNamed still returns it.
    try {
        InitializeCustom();
    } catch (const std::exception& e) {
        Engine::Log::Error(object.Name() + ": " + e.what());
        object.SetActive(false);
        return;
    }
    if (auto* close = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
            this, "btn_Close")) {
        close->onClick.AddListener(*this, [this] { Close(); });
    }
    if (auto* animator = object.GetComponent<Engine::Animator>()) {
        Listen(animator->ClipEnded, [this](std::string_view state) { OnClipEnded(state); });
    }
    isInitialized = true;
    // isOpen is still false, so the OnDisable this causes announces no close.
    object.SetActive(false);
    ClickIsEnabled = true;

    if (PlaysPopupSounds()) {
        Listen(Opened, [this](Dialog& dialog) {
            // Opened and Closed are shared by all dialogs, so each one must pick out its own
            // events or every popup would sound once per dialog.
            if (&dialog == this) {
                UiSounds::Play(UiSounds::Sounds::PopupIn);
                UiSounds::SetBackgroundVolume(0.8f);
                UiSounds::Play(UiSounds::Sounds::BGM_Menu, true);
            }
        });
        Listen(Closed, [this](Dialog& dialog) {
            if (&dialog == this) {
                UiSounds::Play(UiSounds::Sounds::PopupOut);
                UiSounds::Stop(UiSounds::Sounds::BGM_Menu);
                UiSounds::SetBackgroundVolume(1.0f);
            }
        });
    }
    Created.Raise(*this);
}

void Dialog::Open() {
    if (!isInitialized || isOpen) {
        return;
    }
    // Cancels a close still in progress, so the end of the old clip cannot hide the reopened
    // window.
    closing = false;
    // The object must be active first, as AnimatorWith rejects an inactive animator.
    GetSceneObject().SetActive(true);
    if (auto* animator = AnimatorWith(GetSceneObject(), "Open")) {
        animator->Play("Open");
    }
    isOpen = true;
    Events::PlayerInputEvent::SetBlocked(kDialogReason, true);
    Opened.Raise(*this);
}

void Dialog::Close() {
    if (!isOpen) {
        return;
    }
    // Cleared before anything hides the object: OnDisable would otherwise find the dialog open and
    // announce the same close twice.
    isOpen = false;
    if (auto* animator = AnimatorWith(GetSceneObject(), "Close")) {
        closing = true;
        animator->Play("Close");
    } else {
        OnFinishedCloseAnimation();
    }
    // Listeners hear of the close now, while the "Close" clip may still be playing.
    AnnounceClosed();
}

void Dialog::AnnounceClosed() {
    DialogContainer::Instance().OnDialogClosed();
    Closed.Raise(*this);
}

// Also runs when Hide deactivates the object after a normal close; isOpen is false by then, so
// nothing is announced again.
void Dialog::OnDisable() {
    closing = false;
    if (isOpen) {
        // Hidden by someone else while open: it closes, so nothing waits on it.
        isOpen = false;
        AnnounceClosed();
    }
}

void Dialog::OnFinishedCloseAnimation() {
    Hide();
}

void Dialog::Hide() {
    closing = false;
    GetSceneObject().SetActive(false);
}

void Dialog::OnTransitionEvent(std::string_view transitionType) {
    if (transitionType.empty()) {
        return;
    }
    switch (TransitionEvents::getEnumValue(transitionType)) {
        case TransitionEvents::Events::InEnd:
            OnFinishedOpenAnimation();
            break;
        case TransitionEvents::Events::OutEnd:
            // A late "OutEnd" from an interrupted close must not hide a dialog that has been
            // opened again.
            if (!isOpen) {
                OnFinishedCloseAnimation();
            }
            break;
        case TransitionEvents::Events::InStart:
        case TransitionEvents::Events::OutStart:
            break;
    }
}

void Dialog::OnAnimationEvent(std::string_view function, std::string_view argument) {
    if (function == "OnTransitionEvent") {
        OnTransitionEvent(argument);
    }
}

// Fallback for a "Close" clip that sends no "OutEnd". When the event did arrive, Hide has already
// cleared closing and this does nothing. The warning appears once per dialog, but the hiding
// happens each time.
void Dialog::OnClipEnded(std::string_view state) {
    if (state != "Close" || !closing || isOpen) {
        return;
    }
    if (!warnedNoOutEnd) {
        warnedNoOutEnd = true;
        Engine::Log::Warning(GetSceneObject().Name() +
                             ": the \"Close\" clip ended without \"OutEnd\"; hidden at its end");
    }
    OnFinishedCloseAnimation();
}

void Dialog::OnPointerClick(Engine::PointerEventData& data) {
    if (!ClickIsEnabled || !isOpen || Tutorial::Controller::Instance().IsActive()) {
        return;
    }
    // Only a tap on the backdrop itself closes: taps on the window and what is in it do not.
    if (data.CurrentHit() != &GetSceneObject()) {
        return;
    }
    if (!ClosesOnBackdrop()) {
        return;
    }
    Close();
}

DialogContainer& DialogContainer::Instance() {
    static Engine::Single<DialogContainer> instance;
    return instance.Get();
}

bool DialogContainer::IsDialogOpen() const {
    return std::any_of(items.begin(), items.end(),
                       [](const Engine::Ref<Dialog>& r) { return r && r->IsOpen(); });
}

void DialogContainer::CloseAll() {
    // The open dialogs are collected first because Closed listeners may open or register others
    // during the loop. The weak handles are checked again, since a listener may also destroy one.
    std::vector<Engine::Ref<Dialog>> open;
    for (const auto& ref : items) {
        if (ref && ref->IsOpen()) {
            open.push_back(ref);
        }
    }
    for (const auto& ref : open) {
        if (auto* dialog = ref.Get()) {
            dialog->Close();
        }
    }
}

Dialog* DialogContainer::OpenNamed(std::string_view name) {
    if (auto* dialog = Get(name)) {
        dialog->Open();
        return dialog;
    }
    if (std::find(missingDialogs.begin(), missingDialogs.end(), name) == missingDialogs.end()) {
        missingDialogs.emplace_back(name);
        Engine::Log::Warning("There is no dialog \"" + std::string(name) + "\" to open");
    }
    return nullptr;
}

void DialogContainer::OnDialogClosed() {
    // With two dialogs open, closing one leaves the input blocked until the second closes too.
    if (!IsDialogOpen()) {
        Events::PlayerInputEvent::SetBlocked(kDialogReason, false);
    }
}

}  // namespace QueloHospitalMobile::UI
