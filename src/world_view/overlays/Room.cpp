/*
 * Puts together the overlay of one room and keeps it in step with the room's building and swaps.
 * Setup binds the overlay's own children once, then adds the widgets that the room's kind calls
 * for. Until the room is collected the record's build events drive the timer; DestroyOverview then
 * cuts those connections, removes the timer and shows the widgets gathered in afterBuild.
 * OnSwapped turns the overlay and replaces its assign panel. The room reference set by the first
 * Setup is what the other methods go by.
 */
#include "world_view/overlays/Room.h"

#include "characters/Pharmacist.h"
#include "core/prototypes/Room.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "foundation/PrefabHolder.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/processes/ProcessListenersHolder.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/overlays/AssignPanel.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/overlays/OverlayParts.h"
#include "world_view/overlays/RoomBuildOverview.h"
#include "world_view/overlays/RoomDetails.h"
#include "world_view/overlays/RoomPatient.h"
#include "world_view/overlays/RoomPatients.h"
#include "world_view/overlays/RoomPharmacy.h"

#include <string>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

constexpr const char* kRoomTemplates = "Prefabs/IngameUI/Room/";
constexpr const char* kAssignPanel = "panel_AssignInformation";
constexpr const char* kAssignPanelFlipped = "panel_AssignInformationFlipped";

std::string RoomTemplate(std::string_view name) {
    return std::string(kRoomTemplates) + std::string(name);
}

/// The widget made from a template under the overlay, bound to the room.
Engine::SceneObject* AddBound(std::string_view name, Engine::SceneObject& overlay,
                              HospitalRoom& room) {
    Engine::SceneObject* widget = Overlays::Add(RoomTemplate(name), overlay);
    if (widget != nullptr) {
        // A widget without IRoomBound is still added and returned, just not bound; the result is
        // null only when the template is missing.
        if (auto* bound = widget->GetComponent<IRoomBound>()) {
            bound->Setup(&room);
        }
    }
    return widget;
}

}  // namespace

void Room::OnCreate() {
    UIItem::OnCreate();
    roomIcon = Engine::Ref<Engine::Image>(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(this, "img_RoomIcon"));
    if (!roomIcon) {
        Overlays::Missing(*this, "Room", "img_RoomIcon");
    }
    if (auto* holder = GetComponent<PrefabHolder>()) {
        holder->Initialize();
    }
    if (GetComponent<Processes::ProcessListenersHolder>() == nullptr) {
        GetSceneObject().AddComponent<Processes::ProcessListenersHolder>();
    }
    // The names cross on purpose: when swap mode is enabled the overlay fades out through Disable,
    // and when it ends Enable brings it back. Only the alpha changes, so the object stays active
    // and keeps listening.
    Listen(HospitalRoom::Swap::Enabled, [this] { Disable(); });
    Listen(HospitalRoom::Swap::Disabled, [this] { Enable(); });
}

HospitalRoom* Room::Parent() const {
    return parent.Get();
}

RoomBuildOverview* Room::Overview() const {
    return overview.Get();
}

RoomDetails* Room::Details() const {
    return details.Get();
}

Engine::Image* Room::RoomIcon() const {
    return roomIcon.Get();
}

void Room::Enable() {
    if (auto* canvasGroup = group.Of(*this)) {
        canvasGroup->SetAlpha(1.0f);
    }
}

void Room::Disable() {
    if (auto* canvasGroup = group.Of(*this)) {
        canvasGroup->SetAlpha(0.0f);
    }
}

void Room::ShowRoomIcon() {
    // Does nothing before Setup. Data() is used without a test because Setup binds only a room
    // that has data.
    if (auto* icon = roomIcon.Get(); icon != nullptr && parent && !parent->Data()->IsLobby()) {
        icon->GetSceneObject().SetActive(true);
    }
}

void Room::HideRoomIcon() {
    if (auto* icon = roomIcon.Get(); icon != nullptr && parent && !parent->Data()->IsLobby()) {
        icon->GetSceneObject().SetActive(false);
    }
}

void Room::OpenPharmacy() {
    // The dialog is a hook that may be unset; the call then has no effect.
    if (parent && HospitalRoom::OpenPharmacyDialog) {
        HospitalRoom::OpenPharmacyDialog(*parent);
    }
}

void Room::Focused(HospitalRoom& room) {
    // Serves both the Focused and the LostFocus event: the state is read from the room, so one
    // handler sets and clears the flag.
    isOpen = room.HasFocus();
}

void Room::Setup(HospitalRoom* room) {
    // Leaves hasBeenSetup false, so a later call with a complete room can still do the binding.
    if (room == nullptr || !room->Data()) {
        return;
    }
    Data::HospitalDataRoom& data = *room->Data();
    Engine::SceneObject& self = GetSceneObject();
    // This block must run only once: a second pass would register the handlers twice and turn a
    // left room's icon back. What follows it runs on each call.
    if (!hasBeenSetup) {
        parent = Engine::Ref<HospitalRoom>(room);
        if (data.IsLobby()) {
            if (auto* icon = roomIcon.Get()) {
                // The reference is emptied along with the object, so the later icon steps skip the
                // lobby.
                Engine::Destroy(&icon->GetSceneObject());
            }
            roomIcon = {};
        } else {
            Listen(room->Focused, [this](HospitalRoom& focused) { Focused(focused); });
            Listen(room->LostFocus, [this](HospitalRoom& focused) { Focused(focused); });
            ShowRoomIcon();
        }
        overview = Engine::Ref<RoomBuildOverview>(
            ComponentExtensions::GetComponentInAnchestor<RoomBuildOverview>(this));
        if (auto* timer = overview.Get()) {
            timer->AddSkipTime(room);
            // A room that is built but not yet collected keeps its timer object, emptied;
            // DestroyOverview removes it later.
            if (data.Builded() && !data.IsLobby()) {
                timer->Clear();
            }
        } else {
            Overlays::Missing(*this, "Room", "RoomBuildOverview");
        }
        // Kept apart from the Listen connections so that DestroyOverview can end just these three
        // while focus and swap handling go on.
        buildConnections.push_back(
            data.BuildChanged.Add([this](Data::HospitalDataRoom& d) { OnBuildChanged(d); }));
        buildConnections.push_back(
            data.BuildReady.Add([this](Data::HospitalDataRoom& d) { OnBuildReady(d); }));
        buildConnections.push_back(
            data.BuildFinished.Add([this](Data::HospitalDataRoom& d) { OnBuildFinished(d); }));
        details = Engine::Ref<RoomDetails>(
            ComponentExtensions::GetComponentInAnchestor<RoomDetails>(this));
        if (auto* panel = details.Get()) {
            panel->Setup(room);
        } else {
            Overlays::Missing(*this, "Room", "RoomDetails");
        }
        if (auto* patient = ComponentExtensions::GetComponentInAnchestor<RoomPatient>(this)) {
            patient->Setup(room);
        }
        // The patient counter is bound where the template has one; it shows once the room is
        // collected.
        if (auto* counter = ComponentExtensions::GetComponentInAnchestor<RoomPatients>(this)) {
            counter->Setup(room);
        }
        cabinet = Engine::Ref<CabinetMedicines>(
            ComponentExtensions::GetComponentInAnchestor<CabinetMedicines>(this));
        // These kinds of room do without the cabinet popup, so it is removed instead of bound.
        if (data.IsWaiting() || data.IsLobby() || data.IsObservation() || data.IsBreak()) {
            if (auto* popup = cabinet.Get()) {
                Engine::Destroy(&popup->GetSceneObject());
            }
            cabinet = {};
        } else if (auto* popup = cabinet.Get()) {
            popup->Setup(room);
        }
        if (!data.IsLobby() && !data.IsEmpty()) {
            if (auto* icon = roomIcon.Get()) {
                // The prototype's id is preferred to the record's. An id "x" gives the sprite path
                // "Art/RoomIcons/icon_x".
                const std::string& id = room->Entry() ? room->Entry()->Id() : data.RoomId();
                icon->SetSprite(
                    SpriteResources::Instance().GetFromPath("Art/RoomIcons/icon_" + id));
                if (data.IsLeft()) {
                    // Only the icon is turned here, not the overlay. With isFlipped set, OnSwapped
                    // leaves both alone until the room moves to the right side, then turns both by
                    // -180.
                    Overlays::TurnY(icon->GetSceneObject(), 180.0f);
                    isFlipped = true;
                }
            }
        }
        Listen(room->Swapped, [this](HospitalRoom& swapped) { OnSwapped(swapped); });
        hasBeenSetup = true;
    }

    // The lobby is never built by the player: its record is never collected, and it shows no
    // build timer.
    if ((data.Builded() && data.Unlocked()) || data.IsLobby()) {
        // On the first pass afterBuild is still empty here, so this cannot show the widgets made
        // further down; they take their state from `collected` instead.
        DestroyOverview(data);
    }
    if (auto* panel = details.Get()) {
        panel->Close();
        // The icon is moved after the details row, so it ends up as the last sibling of the two.
        panel->GetSceneObject().SetAsLastSibling();
    }
    if (auto* icon = roomIcon.Get()) {
        icon->GetSceneObject().SetAsLastSibling();
    }

    const bool collected = data.Builded() && data.Unlocked();
    // Also empties the reference, so Details() gives null for the kinds of room that call this.
    const auto dropDetails = [this] {
        if (auto* panel = details.Get()) {
            Engine::Destroy(&panel->GetSceneObject());
        }
        details = {};
    };
    if (data.IsLobby()) {
        dropDetails();
        (void)Overlays::Add("Prefabs/IngameUI/Building/btn_Help", self);
        (void)Overlays::Add("Prefabs/IngameUI/Building/btn_Transfer", self);
    } else if (data.IsWaiting() || data.IsObservation()) {
        dropDetails();
    } else if (data.IsBreak()) {
        dropDetails();
        if (Engine::SceneObject* widget = AddBound("panel_BreakRoomUI", self, *room)) {
            // Hidden until the room is collected; afterBuild lets DestroyOverview show it when
            // building finishes.
            widget->SetActive(collected);
            afterBuild.emplace_back(widget);
        }
    } else if (data.IsTreatment()) {
        if (Engine::SceneObject* widget = AddBound("panel_RoomDoctor", self, *room)) {
            widget->SetActive(collected);
            afterBuild.emplace_back(widget);
        }
        AddAssignPanel();
        (void)AddBound("panel_DoctorWalkIndicator", self, *room);
    } else if (data.IsPharmacy()) {
        if (Engine::SceneObject* widget = Overlays::Add(RoomTemplate("panel_PharmaUI"), self)) {
            // First among the siblings, so the overlay's other widgets are drawn over it.
            widget->SetAsFirstSibling();
            if (auto* pharmacy = widget->GetComponent<RoomPharmacy>()) {
                // The cast gives null when there is no pharmacist or the character is of another
                // type, so RoomPharmacy::Setup has to accept null.
                pharmacy->Setup(room,
                                dynamic_cast<NonPlayerCharacter::Pharmacist*>(room->Pharmacist()));
            }
        }
    }
}

void Room::AddAssignPanel() {
    HospitalRoom* room = parent.Get();
    if (room == nullptr) {
        return;
    }
    // Each side has its own template, which is why OnSwapped makes a new panel instead of turning
    // the old one.
    const bool left = room->Data()->IsLeft();
    Engine::SceneObject* panel =
        Overlays::Add(RoomTemplate(left ? kAssignPanelFlipped : kAssignPanel), GetSceneObject());
    if (panel != nullptr) {
        if (auto* assign = panel->GetComponent<AssignPanel>()) {
            assign->AttachToRoom(room);
        }
    }
}

void Room::OnBuildChanged(Data::HospitalDataRoom& data) {
    auto* timer = overview.Get();
    if (timer == nullptr) {
        return;
    }
    const auto& entry = parent ? parent->Entry() : nullptr;
    const int duration = entry != nullptr ? entry->BuildDuration() : 0;
    const int remaining = data.RemainingTime();
    // The share of the build time still left: 50 of 200 gives 0.25. A room without an entry or
    // with a duration of 0 gives 0 instead of dividing by zero.
    const float share =
        duration > 0 ? static_cast<float>(remaining) / static_cast<float>(duration) : 0.0f;
    timer->SetTime(NumberExtension::ToGameTimeShortened(static_cast<std::int64_t>(remaining)),
                   share);
}

void Room::OnBuildReady(Data::HospitalDataRoom& data) {
    if (data.IsLobby()) {
        return;
    }
    if (auto* timer = overview.Get()) {
        // The timer is only emptied here, as the room still waits to be collected; BuildFinished
        // removes it.
        timer->Clear();
    }
}

void Room::OnBuildFinished(Data::HospitalDataRoom& data) {
    DestroyOverview(data);
}

// Ends the build stage. A second call finds no connections and no timer and merely shows the
// counter and the widgets again.
void Room::DestroyOverview(Data::HospitalDataRoom& /*data*/) {
    buildConnections.clear();
    if (auto* counter = ComponentExtensions::GetComponentInAnchestor<RoomPatients>(this)) {
        counter->GetSceneObject().SetActive(true);
    }
    for (const auto& widget : afterBuild) {
        if (auto* object = widget.Get()) {
            object->SetActive(true);
        }
    }
    if (auto* timer = overview.Get()) {
        Engine::Destroy(&timer->GetSceneObject());
    }
    overview = {};
}

void Room::OnSwapped(HospitalRoom& trigger) {
    if (&trigger != parent.Get()) {
        return;
    }
    // Every assign panel below the overlay, whatever its name.
    for (AssignPanel* panel : ComponentExtensions::GetComponentsInAnchestors<AssignPanel>(this)) {
        // Old panels go even when the side stays the same. They are gathered before AddAssignPanel
        // runs at the end, so the new panel is not caught.
        Engine::Destroy(&panel->GetSceneObject());
    }
    const bool left = trigger.Data()->IsLeft();
    // The icon turns with the overlay and once more by itself, 180 + 180 = 360 degrees, so its
    // picture is not mirrored. isFlipped makes a swap within one side turn nothing.
    if (left && !isFlipped) {
        Overlays::TurnY(GetSceneObject(), 180.0f);
        if (auto* icon = roomIcon.Get()) {
            Overlays::TurnY(icon->GetSceneObject(), 180.0f);
        }
        isFlipped = true;
    } else if (!left && isFlipped) {
        Overlays::TurnY(GetSceneObject(), -180.0f);
        if (auto* icon = roomIcon.Get()) {
            Overlays::TurnY(icon->GetSceneObject(), -180.0f);
        }
        isFlipped = false;
    }
    AddAssignPanel();
}

}  // namespace QueloHospitalMobile::Hospital::UI
