#pragma once

#include "engine/core/Ref.h"
#include "ui/base/UIItem.h"

#include <vector>

namespace Engine {
class Image;
}
namespace NonPlayerCharacter {
class NPC;
}
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The row of icons that tells what a room can do: the diseases a treatment room cures, the
/// medicines a pharmacy produces. Open while the player looks at the room and no patient is in
/// it. Its slots are the images "img_Background", each with its picture "img_Icon".
class RoomDetails final : public QueloHospitalMobile::UI::UIItem {
public:
    void Setup(HospitalRoom* room);
    [[nodiscard]] bool IsOpen() const { return isOpen; }
    void Open();
    void Close();
    void Focused(HospitalRoom& room);

    /// Marks the slot of the patient's disease with its quality's background.
    void ShowActiveDisease(NonPlayerCharacter::NPC& npc);
    void ResetDiseaseIcons();
    /// Puts a treatment panel in front of slot `num` and hides the others.
    void TransformDiseasePanel(int num);
    /// Assign mode for a character: a fitting patient opens the details on its disease.
    void Enable(NonPlayerCharacter::NPC& npc);
    void Disable(NonPlayerCharacter::NPC& npc);

    [[nodiscard]] bool IsFlipped() const { return isFlipped; }
    [[nodiscard]] const std::vector<Engine::Ref<Engine::Image>>& Icons() const { return icons; }

protected:
    void OnCreate() override;

private:
    void OnSwapped(HospitalRoom& trigger);
    void TurnSlotsAndOverview(float degrees);

    bool isOpen = false;
    bool isFlipped = false;
    Engine::Ref<HospitalRoom> parent;
    std::vector<Engine::Ref<Engine::Image>> icons;
};

}  // namespace QueloHospitalMobile::Hospital::UI
