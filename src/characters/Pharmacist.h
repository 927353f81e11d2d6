#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"

#include <string>

namespace Engine {
class SceneObject;
}
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}
namespace QueloHospitalMobile::Hospital::Data {
class HospitalDataRoom;
}

namespace NonPlayerCharacter {

/// The pharmacist of a pharmacy room: she stands at her room kind's spot playing its production
/// animation, with a small status interface over her head (working or idle). No record, no taps,
/// no walking. Her skin is picked once by the room record (`PickSkinName`); the rest lives with
/// the scene characters.
class Pharmacist final : public Engine::Component {
public:
    enum class States { Work = 0, Idle = 1 };

    static constexpr const char* skinBaseName = "FemaleNurseOfficer_";
    static constexpr int possibleSkins = 4;

    /// "FemaleNurseOfficer_" followed by 1 to 4.
    [[nodiscard]] static std::string PickSkinName();

    /// Binds her to the room: her spot, skin, animation and status interface.
    void SetRoom(QueloHospitalMobile::Hospital::HospitalRoom* room);
    /// Puts her at the room kind's spot (x mirrored in a right room), relative to the staff
    /// container; std::invalid_argument "Unable to find position for <id>" for a kind without.
    void SetPosition();
    /// Shows the status interface with the work or the idle icon.
    void SetState(States state);
    void DisableCanvas();
    void EnableCanvas();
    /// The room's build finished: the status interface shows.
    void ShowCanvas(QueloHospitalMobile::Hospital::Data::HospitalDataRoom& record);

    [[nodiscard]] const std::string& Pharmacy() const { return pharmacy; }
    [[nodiscard]] Engine::SceneObject* Canvas() const { return canvas.Get(); }
    [[nodiscard]] QueloHospitalMobile::Hospital::HospitalRoom* Room() const;

protected:
    void OnDestroy() override { buildFinished = {}; }

private:
    void CreateCanvas();

    std::string pharmacy;
    Engine::Ref<Engine::SceneObject> canvas;
    Engine::Ref<QueloHospitalMobile::Hospital::HospitalRoom> room;
    Engine::Connection buildFinished;
};

}  // namespace NonPlayerCharacter
