#pragma once

#include "core/input/CabinetRaycaster.h"
#include "core/input/InputInterfaces.h"
#include "core/input/NPCRaycaster.h"
#include "core/input/RoomRaycaster.h"
#include "engine/core/Component.h"
#include "engine/events/Connection.h"

#include <memory>
#include <vector>

namespace QueloHospitalMobile::Events {

/// Offers world taps to the raycasters of characters, rooms and cabinets, in that order, unless
/// the pointer lies over the interface. The raycasters exist from the moment the handler is
/// created in the scene.
class RaycastHandler final : public Engine::Component {
public:
    void Tick(float deltaTime);

    template <class T>
    void SetEnabled(bool enabled) {
        for (IRaycaster* r : raycasters) {
            if (dynamic_cast<T*>(r) != nullptr) {
                r->SetInteractable(enabled);
            }
        }
    }
    template <class T>
    [[nodiscard]] T* Get() const {
        for (IRaycaster* r : raycasters) {
            if (auto* found = dynamic_cast<T*>(r)) {
                return found;
            }
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<IRaycaster*>& Raycasters() const { return raycasters; }

    [[nodiscard]] static bool HasHitUserInterface();

    void OnClick(Engine::Vector3 pos);
    void OnPress(Engine::Vector3 pos);
    void OnRelease(Engine::Vector3 pos);
    void OnDragStart(Engine::Vector3 pos);
    void OnDrag(Engine::Vector3 pos);
    void OnDragEnd(Engine::Vector3 pos);

protected:
    void OnCreate() override;

private:
    std::unique_ptr<Core::NPCRaycaster> npcRaycaster;
    std::unique_ptr<Core::RoomRaycaster> roomRaycaster;
    std::unique_ptr<Core::CabinetRaycaster> cabinetRaycaster;
    std::vector<IRaycaster*> raycasters;
    std::vector<IDrag*> dragged;
    Engine::Connection clickConnection;
    Engine::Connection pressConnection;
    Engine::Connection releaseConnection;
};

}  // namespace QueloHospitalMobile::Events
