#pragma once

#include "engine/core/Ref.h"
#include "ui/base/UIItem.h"
#include "world_view/overlays/AssignModeWidgets.h"

#include <memory>
#include <string>
#include <vector>

class Price;
namespace Engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Engine
namespace NonPlayerCharacter {
class DoctorData;
class PatientData;
}  // namespace NonPlayerCharacter

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::Hospital::UI {

class RoomDetails;

/// The assign information panel over a treatment room ("panel_AssignInformation", "…Flipped" on
/// a floor's left side): while a patient is being placed and the room would take it, it shows
/// the patient's disease on its quality background, the soft currency and experience the
/// treatment there would pay and how long it would take with the room's doctor. The room's
/// details row gives way to it meanwhile.
class AssignPanel final : public QueloHospitalMobile::UI::UIItem, public AssignModeWidgets::Widget {
public:
    void AttachToRoom(HospitalRoom* value);
    [[nodiscard]] HospitalRoom* Room() const;

    /// At a patient's start the panel is filled and shown (with the other widgets' changes)
    /// where the room would take the patient, hidden elsewhere.
    void OnAssignStart(AssignModeWidgets::Start& start) override;
    void OnAssignDisabled();

    void Setup(const NonPlayerCharacter::PatientData& data);
    void SetDisease(int quality, const std::string& name);
    void SetReward(const std::vector<Price>& prices, const NonPlayerCharacter::DoctorData* doctor);
    void SetTreatmenttime(int duration, const NonPlayerCharacter::DoctorData* doctor);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    [[nodiscard]] RoomDetails* Details() const;
    /// The first doctor among the room's occupants, or none.
    [[nodiscard]] std::shared_ptr<NonPlayerCharacter::DoctorData> Doctor() const;
    /// The soft-currency reward as the room's doctor would raise it (hidden at 0) and the
    /// experience text as shown.
    void ShowReward(int base, const std::string& experience,
                    const NonPlayerCharacter::DoctorData* doctor);

    Engine::Ref<HospitalRoom> room;
    /// The room's details row beside the panel, once found.
    mutable Engine::Ref<RoomDetails> details;
    bool reactivateDetails = false;
    Engine::Ref<Engine::Image> qualityIcon;
    Engine::Ref<Engine::Image> diseaseIcon;
    Engine::Ref<Engine::RectTransform> reward;
    Engine::Ref<Engine::Text> bonus;
    Engine::Ref<Engine::Text> xpBonus;
    Engine::Ref<Engine::Text> treatmentTime;
};

}  // namespace QueloHospitalMobile::Hospital::UI
