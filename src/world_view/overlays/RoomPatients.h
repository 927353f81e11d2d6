#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/base/UIItem.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The patient counter of a room, "patients/places" ("txt_PatientCount"); in the lobby it also
/// shows the timer object holding "txt_PatientTimer".
class RoomPatients final : public QueloHospitalMobile::UI::UIItem {
public:
    void Setup(HospitalRoom* room);
    void RefreshCount();
    /// Does nothing.
    void RefreshTimer() {}

    [[nodiscard]] Engine::Text* Count() const;

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Text> patientCount;
    Engine::Ref<Engine::Text> timer;
    Engine::Ref<Engine::SceneObject> patientTimer;
    Engine::Ref<HospitalRoom> room;
    Engine::Connection holderChanged;
};

}  // namespace QueloHospitalMobile::Hospital::UI
