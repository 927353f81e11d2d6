/*
 * Gates the player's input during a tutorial and reports what the player does as interactions.
 * When a step starts, it scans the scene, locks every control and world object found and hooks the
 * buttons; EnableRequiredTriggers then opens those the step's requirements name. Clicks, pins,
 * rooms, processes and buttons all end in FireInteraction, except a press that was answered by an
 * information dialog. Such a refusal unlocks the dialogs the player passes through, and Tick takes
 * the tutorial one step back once they are closed. Two kinds of interaction are also stored and
 * replayed for a later step that expects them.
 */
#include "tutorial/scene/Listener.h"

#include "characters/NPC.h"
#include "characters/scene/NPCController.h"
#include "core/game/Game.h"
#include "core/input/InputInterfaces.h"
#include "core/input/PlayerInputEvent.h"
#include "core/input/RaycastHandler.h"
#include "dialogs/TransferPatientsDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/StringExtension.h"
#include "foundation/extensions/Hierarchy.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/scene/TutorialOverlay.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/ScrollbarFade.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"

#include <algorithm>

namespace Tutorial {

namespace {

using Orvane::Extensions::Hierarchy;
using QueloHospitalMobile::Events::IInputEvent;

/// A control the gate locks by its enabled flag: the pressable controls, event triggers and the
/// fading scrollbars. Scroll views are not among them, so lists can always be dragged.
bool IsControl(Engine::Component& c) {
    return dynamic_cast<Engine::Selectable*>(&c) != nullptr ||
           dynamic_cast<Engine::EventTrigger*>(&c) != nullptr ||
           dynamic_cast<QueloHospitalMobile::UI::ScrollbarFade*>(&c) != nullptr;
}

// Null means the component is no world object. The result decides how a thing is locked: world
// targets by their interactable flag, the rest by their enabled flag.
IInputEvent* AsWorldTarget(Engine::Component& c) {
    return dynamic_cast<IInputEvent*>(&c);
}

// True for the target and for what lies above it: trigger "A.B.C" unlocks paths "A.B" and "A.B.C"
// but not "A.B.C.D". The comparison goes by characters, not by path parts, so an empty path fits
// any trigger.
bool Unlocks(std::string_view trigger, std::string_view path) {
    return trigger.starts_with(path) || trigger == path;
}

}  // namespace

Listener& Listener::Instance() {
    static Engine::Single<Listener> instance;
    return instance.Get();
}

void Listener::InitializeEventListening(bool enable) {
    // Tears down before setting up, so calling this again with true does not report things twice,
    // and calling it with false only stops.
    connections.clear();
    ClearRefusal();
    noticeSincePress.Reset();
    // Process events are registered under this object's address instead of through a connection,
    // so clearing the connections does not end them; the flag tells whether there is anything to
    // remove.
    if (processListening) {
        QueloHospitalMobile::Processes::ProcessMediator::RemoveRegisterdEvent(this);
        processListening = false;
    }
    if (!enable) {
        return;
    }
    Controller& runner = Controller::Instance();
    connections.push_back(
        runner.StepActivated.Add([this](Step& s) { OnTutorialStepActivated(s); }));
    connections.push_back(runner.Ended.Add([this] { OnTutorialEnded(); }));
    connections.push_back(
        QueloHospitalMobile::Game::TutorialTick.Add([this](float dt) { Tick(dt); }));
    using QueloHospitalMobile::Processes::ProcessMediator;
    ProcessMediator::AddRegisterdEvent(this, [this](const ProcessMediator::Sender& sender,
                                                    const std::string& command) {
        // A room reports under its object's name, so "Room3" gives "Room3.Building". A null room
        // gives a null sender with an empty path, which OnProcessCommand still passes on.
        if (const auto* room = std::get_if<QueloHospitalMobile::Hospital::HospitalRoom*>(&sender)) {
            const std::string path =
                *room != nullptr ? (*room)->GetSceneObject().Name() + ".Building" : std::string();
            OnProcessCommand(*room, command, path);
            return;
        }
        auto* process = std::get<ProcessMediator::Process*>(sender);
        if (process == nullptr) {
            OnProcessCommand(nullptr, command, std::string());
            return;
        }
        // The process does not name its owner, so the characters are searched for it. The path
        // starts with the character's object name, which is why the names that Actions gives out,
        // such as "FirstPatient", have to be set before the event arrives.
        for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            if (npc != nullptr && npc->HasData() && npc->Data()->Processor().Contains(process)) {
                OnProcessCommand(
                    process, command,
                    npc->GetSceneObject().Name() + "." + std::string(process->ShortName()));
                return;
            }
        }
        // A process no character holds (a pharmacy's production) is not reported.
    });
    processListening = true;
    connections.push_back(
        QueloHospitalMobile::Events::PlayerInputEvent::Instance().AddClickListener(
            0, [this](Engine::Vector3) {
                FireInteraction(this, ListenerEventArgs{Interactions::Click, std::string()});
            }));
    connections.push_back(QueloHospitalMobile::Hospital::UI::PinHandler::Clicked.Add(
        [this](QueloHospitalMobile::Hospital::UI::PinHandler& handler,
               const QueloHospitalMobile::PinEventArgs& args) {
            std::string path;
            if (args.Pin() != nullptr) {
                path = Hierarchy::Create(args.Pin()->GetSceneObject());
            }
            FireInteraction(&handler, ListenerEventArgs{Interactions::PinClick, path});
        }));
    connections.push_back(QueloHospitalMobile::UI::Dialog::Opened.Add(
        [this](QueloHospitalMobile::UI::Dialog& dialog) { OnDialogOpened(dialog); }));
    connections.push_back(QueloHospitalMobile::UI::Dialog::Closed.Add(
        [this](QueloHospitalMobile::UI::Dialog& dialog) { OnDialogClosed(dialog); }));
    connections.push_back(QueloHospitalMobile::Hospital::HospitalRoom::Clicked.Add(
        [this](QueloHospitalMobile::Hospital::HospitalRoom& room) {
            FireInteraction(&room, ListenerEventArgs{Interactions::RoomClick,
                                                     Hierarchy::Create(room.GetSceneObject())});
        }));
}

void Listener::OnProcessCommand(const void* sender, const std::string& command,
                                const std::string& path) {
    Interactions kind = Interactions::None;
    // Commands are matched to Interactions by name. One that cannot be converted is logged and
    // dropped, so it does not throw into the code that raised it.
    try {
        kind = StringExtension::ToEnum<Interactions>(command, false);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        return;
    }
    // A sender with a path is reported, and so is a command without a sender; a sender whose path
    // is empty is dropped, because no trigger could tell where it came from.
    const bool fromProcess = sender != nullptr && !path.empty();
    if (!fromProcess && sender != nullptr) {
        return;
    }
    FireInteraction(sender, ListenerEventArgs{kind, path});
}

void Listener::FireInteraction(const void* sender, const ListenerEventArgs& args) {
    // These two can happen before the step that waits for them is active, so they are stored as
    // well as raised. They stay stored, even if a listener used them at once, until InvokeCalls
    // replays them or a reset clears them.
    if (args.Interaction == Interactions::CanCollectActivity ||
        args.Interaction == Interactions::CanUseMedicine) {
        entries.push_back(InteractionEntry{sender, args});
    }
    Interaction.Raise(sender, args);
}

void Listener::PressButton(Engine::Button& button) {
    // This runs after the button's own handlers, so a notice they opened is already noted. It is
    // forgotten straight away so that it cannot be held against the next press. Only a notice
    // still open, in a step that expects a button, turns the press into a refusal.
    auto* notice = noticeSincePress.Get();
    noticeSincePress.Reset();
    const Step* step = Controller::Instance().CurrentStep();
    if (notice != nullptr && notice->IsOpen() && step != nullptr &&
        step->ExpectsInteraction(Interactions::Button)) {
        // The press did not do what it stands for; it only told the player why.
        Refuse(*step, *notice);
        return;
    }
    FireInteraction(&button, ListenerEventArgs{Interactions::Button,
                                               Hierarchy::Create(button.GetSceneObject())});
}

void Listener::OnDialogOpened(QueloHospitalMobile::UI::Dialog& dialog) {
    // Noted even when no refusal is on, since PressButton decides only afterwards whether the
    // notice answered a press.
    if (auto* notice = dynamic_cast<QueloHospitalMobile::UI::InformationDialog*>(&dialog)) {
        noticeSincePress = Engine::Ref<QueloHospitalMobile::UI::InformationDialog>(notice);
    }
    if (refusedStep == nullptr) {
        return;
    }
    // While a refusal lasts, any dialog that opens, such as the shop reached from the notice,
    // joins the way round. Its controls must be collected before UnlockBelow, which looks only at
    // the known ones.
    detours.emplace_back(&dialog);
    FindAllInteractables();
    UnlockBelow(dialog);
}

void Listener::OnDialogClosed(QueloHospitalMobile::UI::Dialog& dialog) {
    // The front entry is the notice itself, since Refuse puts it in first; closing a later dialog
    // leaves the hand alone.
    if (refusedStep == nullptr || detours.empty() || detours.front().Get() != &dialog) {
        return;
    }
    // The hand on the notice's button has nothing left to point at.
    if (auto* overlay = TutorialOverlay::Instance()) {
        overlay->DestroyHand();
    }
}

void Listener::Refuse(const Step& step, QueloHospitalMobile::UI::InformationDialog& notice) {
    refusedStep = &step;
    detours.clear();
    detours.emplace_back(&notice);
    // Brings in the notice's controls, which may have been created after the last scan and would
    // otherwise be missed by the unlocking.
    FindAllInteractables();
    UnlockBelow(notice);
    // The hand leaves the control under the notice for the notice's own button: its shop when
    // the player could not pay.
    auto* overlay = TutorialOverlay::Instance();
    for (auto* button : ComponentExtensions::GetComponentsInAnchestors<Engine::Button>(&notice)) {
        if (overlay != nullptr && button->GetSceneObject().Name() == "btn_Action" &&
            button->GetSceneObject().ActiveInHierarchy()) {
            overlay->GenerateTabHand(
                button->GetSceneObject(),
                Hands::Offsets::Get(Hierarchy::Create(button->GetSceneObject())));
        }
    }
}

// Only switches on, and leaves world objects as they are, so rooms and characters behind the
// dialog stay locked.
void Listener::UnlockBelow(const QueloHospitalMobile::UI::Dialog& dialog) {
    const Engine::SceneObject& root = dialog.GetSceneObject();
    for (const auto& ref : interactable) {
        Engine::Component* c = ref.Get();
        if (c != nullptr && AsWorldTarget(*c) == nullptr && c->GetSceneObject().IsChildOf(root)) {
            c->SetEnabled(true);
        }
    }
}

void Listener::GoBackAfterRefusal() {
    Controller& runner = Controller::Instance();
    const Step* refused = refusedStep;
    if (runner.CurrentStep() != refused) {
        ClearRefusal();  // the step has moved on meanwhile
        return;
    }
    for (const auto& ref : detours) {
        if (const auto* dialog = ref.Get(); dialog != nullptr && dialog->IsOpen()) {
            return;  // the player is still reading the notice or in the shop
        }
    }
    // Cleared before the dialogs close and the step changes, so that the events this causes are
    // not taken for part of the refusal. The local copy of the pointer keeps the step for the
    // search below.
    ClearRefusal();
    QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
    const Configuration* config = runner.Config();
    if (config == nullptr) {
        return;
    }
    const auto& steps = config->Steps();
    // Finds the step by its address, so the refused step must be the object held in the
    // configuration. If it is steps[3], the tutorial returns to steps[2]. The search starts at 1
    // because the first step has none before it; then only the dialogs are closed.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (&steps[i] == refused) {
            runner.SetToStep(steps[i - 1].Name());
            return;
        }
    }
}

void Listener::ClearRefusal() {
    refusedStep = nullptr;
    detours.clear();
}

void Listener::Collect(const Engine::SceneObject& root) {
    std::vector<const Engine::SceneObject*> queue{&root};
    std::vector<Engine::Component*> found;
    // Walks the tree breadth first with an index, because the list grows inside the loop and
    // iterators would be invalidated. Only what lies below the root is collected, not the
    // components of the root itself.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const Engine::SceneObject* node = queue[head];
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
            const Engine::SceneObject& child = node->GetChild(i);
            queue.push_back(&child);
            found.clear();
            child.GetComponents(found);
            for (Engine::Component* c : found) {
                if (dynamic_cast<QueloHospitalMobile::UI::TransferPatientsDialog*>(c) != nullptr) {
                    continue;  // the transfer dialog itself is never locked
                }
                if (!IsControl(*c) && AsWorldTarget(*c) == nullptr) {
                    continue;
                }
                // Scans repeat over the same scene, so a known component is not added again;
                // HookButtons and the locking loops rely on this list.
                const bool known = std::any_of(interactable.begin(), interactable.end(),
                                               [&](const auto& r) { return r.Get() == c; });
                if (!known) {
                    interactable.emplace_back(c);
                }
            }
        }
    }
}

void Listener::HookButtons() {
    std::erase_if(actions, [](const Hook& h) { return h.button.Get() == nullptr; });
    for (const auto& ref : interactable) {
        auto* button = dynamic_cast<Engine::Button*>(ref.Get());
        if (button == nullptr) {
            continue;
        }
        // One hook per button: a second listener would report a single press twice.
        const bool hooked = std::any_of(actions.begin(), actions.end(),
                                        [&](const Hook& h) { return h.button.Get() == button; });
        if (hooked) {
            continue;
        }
        // Added behind the button's own handlers: a press does what the button does first. Not
        // tied to the button's life: a press whose own handler destroys the button (a doctors
        // row whose dialog closes as the training starts) is still reported; the button is
        // freed only at the end of the frame, after its click listeners have all run.
        const auto id = button->onClick.AddListener([this, button] { PressButton(*button); });
        actions.push_back(Hook{Engine::Ref<Engine::Button>(button), id});
    }
}

void Listener::FindAllInteractables() {
    // Done before the early return, because EnableRequiredTriggers uses the references without a
    // null check right after this call.
    std::erase_if(interactable, [](const auto& r) { return r.Get() == nullptr; });
    auto* manager = Engine::SceneManager::TryCurrent();
    if (manager == nullptr) {
        return;
    }
    std::vector<Engine::SceneObject*> roots;
    manager->ActiveScene().GetRootObjects(roots);
    for (Engine::SceneObject* root : roots) {
        Collect(*root);
    }
    HookButtons();
}

// For objects added while a step runs. It collects and hooks them but does not lock them, so they
// keep the state they came with.
void Listener::RefreshListening(Engine::SceneObject& root) {
    Collect(root);
    HookButtons();
}

void Listener::SetAllLocked(bool locked) {
    // The loop below dereferences each entry unchecked, so references to destroyed components must
    // go first.
    std::erase_if(interactable, [](const auto& r) { return r.Get() == nullptr; });
    for (const auto& ref : interactable) {
        Engine::Component* c = ref.Get();
        if (IInputEvent* target = AsWorldTarget(*c)) {
            // A room or a character goes on living while it is locked: only its taps stop.
            target->SetInteractable(!locked);
        } else {
            c->SetEnabled(!locked);
        }
    }
}

void Listener::OnTutorialStepActivated(Step& step) {
    FindAllInteractables();
    SetAllLocked(true);
    // Only arms the replay; Tick carries it out later, when the activation is over. A step
    // activated before that takes its place and starts the wait again.
    replayStep = &step;
    replayTimer = 0;
}

void Listener::Tick(float deltaTime) {
    if (refusedStep != nullptr) {
        GoBackAfterRefusal();
    }
    if (replayStep == nullptr) {
        return;
    }
    replayTimer += deltaTime;
    // With ticks of 0.016 the first one is enough; with ticks of 0.004 the sum reaches 0.012 on
    // the third.
    if (replayTimer < 0.01f) {
        return;
    }
    const Step* step = replayStep;
    // Cleared before the replay, since a replayed interaction may activate the next step, which
    // arms its own replay. Clearing afterwards would wipe that out.
    replayStep = nullptr;
    InvokeCalls(*step);
}

void Listener::InvokeCalls(const Step& step) {
    for (const Interactions kind :
         {Interactions::CanCollectActivity, Interactions::CanUseMedicine}) {
        if (!step.ExpectsInteraction(kind)) {
            continue;
        }
        // Matching entries are moved out before any is raised, because a listener may cause new
        // interactions that grow the stored list during the loop. With two activity entries and
        // one medicine entry stored, a step expecting only activity replays the two and leaves the
        // third for later.
        std::vector<InteractionEntry> replay;
        std::erase_if(entries, [&](const InteractionEntry& e) {
            if (e.Args.Interaction != kind) {
                return false;
            }
            replay.push_back(e);
            return true;
        });
        for (const InteractionEntry& e : replay) {
            // Raised directly and not through FireInteraction, which would store the entry again.
            Interaction.Raise(e.Sender, e.Args);
        }
    }
}

void Listener::EnableRequiredTriggers(const Step* step) {
    // A step that goes on by a tap anywhere needs no particular object, so everything stays
    // locked.
    if (step == nullptr || step->TabToContinue()) {
        return;
    }
    FindAllInteractables();
    // A pin click counts for both groups, while a button concerns only controls and a room click
    // only world objects. A step that expects just a room click therefore leaves the controls
    // untouched.
    const bool controls = step->ExpectsInteraction(Interactions::Button) ||
                          step->ExpectsInteraction(Interactions::PinClick);
    const bool world = step->ExpectsInteraction(Interactions::RoomClick) ||
                       step->ExpectsInteraction(Interactions::PinClick);
    for (const auto& ref : interactable) {
        Engine::Component* c = ref.Get();
        IInputEvent* target = AsWorldTarget(*c);
        const std::string path = Hierarchy::Create(c->GetSceneObject());
        if (target == nullptr && controls) {
            // Starts from the present state, so this can open a control but never closes one that
            // is open already.
            bool on = c->Enabled();
            for (const Requirement& r : step->Requirements()) {
                if (r.Interaction() == Interactions::Button ||
                    r.Interaction() == Interactions::PinClick) {
                    on = on || Unlocks(r.Trigger(), path);
                }
            }
            c->SetEnabled(on);
        } else if (target != nullptr && world) {
            bool on = target->Interactable();
            for (const Requirement& r : step->Requirements()) {
                if (r.Interaction() == Interactions::RoomClick ||
                    r.Interaction() == Interactions::PinClick) {
                    on = on || Unlocks(r.Trigger(), path);
                }
            }
            target->SetInteractable(on);
        }
    }
}

void Listener::OnTutorialEnded() {
    ClearRefusal();
    SetAllLocked(false);
    replayStep = nullptr;
    // Repeated here although Actions does the same at the end, because its handler is subscribed
    // only by steps that lock input; a tutorial without such a step relies on this one.
    if (auto* game = QueloHospitalMobile::Game::Current()) {
        if (auto* handler = game->RaycastHandler()) {
            handler->SetEnabled<QueloHospitalMobile::Core::NPCRaycaster>(true);
            handler->SetEnabled<QueloHospitalMobile::Core::CabinetRaycaster>(true);
            handler->SetEnabled<QueloHospitalMobile::Core::RoomRaycaster>(true);
        }
    }
}

void Listener::ResetForTests() {
    // Stops the events first, so that nothing new arrives while the lists are emptied.
    InitializeEventListening(false);
    interactable.clear();
    entries.clear();
    actions.clear();
    replayStep = nullptr;
    noticeSincePress.Reset();
    ClearRefusal();
}

}  // namespace Tutorial
