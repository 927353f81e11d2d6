/*
 * Passes pointer events from the input hub on to the raycasters that look into the world. OnCreate
 * builds the raycasters and subscribes to the hub; each event is then offered, in list order, to
 * the raycasters that implement the matching interface and are interactable. Clicks, presses,
 * releases and drag starts over the interface are dropped. A drag start also notes which
 * raycasters take part, and the later drag events go to those.
 */
#include "core/input/RaycastHandler.h"

#include "core/input/PlayerInputEvent.h"
#include "engine/ui/EventSystem.h"
#include "foundation/InterfacePointerExtension.h"

#include <algorithm>

namespace QueloHospitalMobile::Events {

void RaycastHandler::OnCreate() {
    roomRaycaster = std::make_unique<Core::RoomRaycaster>();
    cabinetRaycaster = std::make_unique<Core::CabinetRaycaster>();
    npcRaycaster = std::make_unique<Core::NPCRaycaster>();
    // A Raycaster starts out not interactable and finds nothing until this is set.
    roomRaycaster->SetInteractable(true);
    cabinetRaycaster->SetInteractable(true);
    npcRaycaster->SetInteractable(true);
    auto& hub = PlayerInputEvent::Instance();
    Listen(hub.OnDragStart, [this](Engine::Vector3 p) { OnDragStart(p); });
    Listen(hub.OnDrag, [this](Engine::Vector3 p) { OnDrag(p); });
    Listen(hub.OnDragEnd, [this](Engine::Vector3 p) { OnDragEnd(p); });
    // The button listeners are held as connections that end when the handler is freed; until
    // then a destroyed handler reads as dead and lets the taps pass.
    clickConnection = hub.AddClickListener(0, [this](Engine::Vector3 p) {
        if (IsAlive()) {
            OnClick(p);
        }
    });
    pressConnection = hub.AddPressListener(0, [this](Engine::Vector3 p) {
        if (IsAlive()) {
            OnPress(p);
        }
    });
    releaseConnection = hub.AddReleaseListener(0, [this](Engine::Vector3 p) {
        if (IsAlive()) {
            OnRelease(p);
        }
    });
    // The list holds plain pointers into the three unique_ptrs, so a raycaster must not be
    // replaced without refilling it. Its order is the order of delivery.
    raycasters = {npcRaycaster.get(), roomRaycaster.get(), cabinetRaycaster.get()};
}

void RaycastHandler::Tick(float deltaTime) {
    // The room raycaster needs the time to let a pending first tap expire; before OnCreate there
    // is none to tick.
    if (roomRaycaster) {
        roomRaycaster->OnTick(deltaTime);
    }
}

bool RaycastHandler::HasHitUserInterface() {
    auto* events = Engine::EventSystem::Current();
    // Without a current event system nothing counts as interface, so the tap goes to the world.
    return events != nullptr &&
           InterfacePointerExtension::IsPointerOverAnUserInterfaceInstance(*events);
}

void RaycastHandler::OnClick(Engine::Vector3 pos) {
    if (HasHitUserInterface()) {
        return;
    }
    for (IRaycaster* r : raycasters) {
        // A raycaster that handles the tap does not use it up: the ones after it get it too.
        // Interactable is read at each turn, so one that is switched off by an earlier handler is
        // already skipped for this tap.
        if (auto* click = dynamic_cast<IClick*>(r); click != nullptr && r->Interactable()) {
            click->OnClick(pos);
        }
    }
}

void RaycastHandler::OnPress(Engine::Vector3 pos) {
    if (HasHitUserInterface()) {
        return;
    }
    for (IRaycaster* r : raycasters) {
        if (auto* press = dynamic_cast<IPress*>(r); press != nullptr && r->Interactable()) {
            press->OnPress(pos);
        }
    }
}

void RaycastHandler::OnRelease(Engine::Vector3 pos) {
    if (HasHitUserInterface()) {
        return;
    }
    for (IRaycaster* r : raycasters) {
        if (auto* release = dynamic_cast<IRelease*>(r); release != nullptr && r->Interactable()) {
            release->OnRelease(pos);
        }
    }
}

void RaycastHandler::OnDragStart(Engine::Vector3 pos) {
    if (HasHitUserInterface()) {
        return;
    }
    for (IRaycaster* r : raycasters) {
        auto* start = dynamic_cast<IDragStart*>(r);
        if (start == nullptr || !r->Interactable()) {
            continue;
        }
        start->OnDragStart(pos);
        // A raycaster can take drag starts without being an IDrag, and then hears no more of the
        // drag. The search keeps each one in the list once, so a single move calls it once.
        if (auto* drag = dynamic_cast<IDrag*>(r);
            drag != nullptr && std::find(dragged.begin(), dragged.end(), drag) == dragged.end()) {
            dragged.push_back(drag);
        }
    }
}

void RaycastHandler::OnDrag(Engine::Vector3 pos) {
    // There is no interface test here, so a drag begun in the world keeps following the pointer
    // across the interface.
    for (IDrag* d : dragged) {
        d->OnDrag(pos);
    }
}

void RaycastHandler::OnDragEnd(Engine::Vector3 pos) {
    if (HasHitUserInterface()) {
        return;
    }
    for (IDrag* d : dragged) {
        d->OnDragEnd(pos);
    }
}

}  // namespace QueloHospitalMobile::Events
