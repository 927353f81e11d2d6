#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "tutorial/Controller.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Button;
class Component;
class SceneObject;
}  // namespace Engine

namespace QueloHospitalMobile::UI {
class Dialog;
class InformationDialog;
}  // namespace QueloHospitalMobile::UI

namespace Tutorial {

/// The input gate of the tutorials. While a step is active the player may touch only what the
/// step asks for: every control of the scene is locked when the step becomes active, and the
/// controls whose scene path begins a trigger of the step are unlocked once the step may be
/// performed. Taps, pin taps, room taps, button presses and the process commands become
/// interaction reports on `Interaction`.
class Listener {
public:
    using TutorialListenerEvent = Engine::Event<const void*, const ListenerEventArgs&>;

    static Listener& Instance();

    TutorialListenerEvent Interaction;

    /// Listens (true) to the runner's steps and end, the process commands, world taps, pin and
    /// room taps; false stops listening.
    void InitializeEventListening(bool enable);
    [[nodiscard]] bool IsListening() const { return !connections.empty(); }
    /// Unlocks the controls and world objects the step's triggers name.
    void EnableRequiredTriggers(const Step* step);
    /// Collects the controls below one object and hooks its new buttons.
    void RefreshListening(Engine::SceneObject& root);

    /// Locks every collected control (true) or releases them (false).
    void SetAllLocked(bool locked);
    /// A step became active: collect, lock, replay the remembered reports it waits for.
    void OnTutorialStepActivated(Step& step);
    void OnTutorialEnded();
    /// Reports one interaction; the two "can" reports are remembered for a later step.
    void FireInteraction(const void* sender, const ListenerEventArgs& args);
    /// A process command of the process mediator; `path` is how the sender is reported, empty
    /// when it is a process no character holds (then nothing is reported).
    void OnProcessCommand(const void* sender, const std::string& command, const std::string& path);
    void PressButton(Engine::Button& button);

    /// The remembered "can" reports not yet replayed.
    [[nodiscard]] std::size_t RememberedCount() const { return entries.size(); }
    /// The tutorial tick: runs the pending replay once its 0.01 seconds have passed.
    void Tick(float deltaTime);

    void ResetForTests();

private:
    struct InteractionEntry {
        const void* Sender;
        ListenerEventArgs Args;
    };
    struct Hook {
        Engine::Ref<Engine::Button> button;
        std::uint64_t id;
    };

    void FindAllInteractables();
    void Collect(const Engine::SceneObject& root);
    void HookButtons();
    void InvokeCalls(const Step& step);
    /// A dialog opened: the information notice is remembered for the press that opened it, and
    /// while a refused press is dealt with the dialog's controls take taps.
    void OnDialogOpened(QueloHospitalMobile::UI::Dialog& dialog);
    void OnDialogClosed(QueloHospitalMobile::UI::Dialog& dialog);
    /// A press of the step that only brought up the information notice (the player could not
    /// pay, say) is not reported: the step waits on, the notice and what it leads to (the shop)
    /// take taps, and once they have closed the tutorial goes back to the step before, which
    /// opens the dialog of the press again.
    void Refuse(const Step& step, QueloHospitalMobile::UI::InformationDialog& notice);
    /// Unlocks every collected control below the dialog.
    void UnlockBelow(const QueloHospitalMobile::UI::Dialog& dialog);
    /// Once the notice and the dialogs it led to have closed: every dialog closes and the
    /// step before the refused one runs again.
    void GoBackAfterRefusal();
    void ClearRefusal();

    std::vector<Engine::Ref<Engine::Component>> interactable;
    std::vector<InteractionEntry> entries;
    std::vector<Hook> actions;
    std::vector<Engine::Connection> connections;
    bool processListening = false;
    /// The replay waits for this step's 0.01 seconds.
    const Step* replayStep = nullptr;
    float replayTimer = 0;
    /// The information notice opened since the last press, until that press is reported.
    Engine::Ref<QueloHospitalMobile::UI::InformationDialog> noticeSincePress;
    /// The step whose press was refused, and the dialogs opened since (the notice first).
    const Step* refusedStep = nullptr;
    std::vector<Engine::Ref<QueloHospitalMobile::UI::Dialog>> detours;
};

}  // namespace Tutorial
