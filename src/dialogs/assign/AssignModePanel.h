#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "ui/HUDItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class HorizontalLayoutGroup;
class SceneObject;
class Sprite;
}  // namespace Engine
namespace NonPlayerCharacter {
class DoctorData;
class PatientData;
}  // namespace NonPlayerCharacter
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::UI {

/// The HUD's panel while a character is being placed: whom the player places and where it can
/// go. "panel_AssignPatient" shows a patient's avatar and name and the row of room kinds that
/// could take it (with the first-payment item, an available kind is a button that places the
/// patient at once); "panel_AssignDoctor" shows a doctor's specialisations and the general room,
/// and the price of a bought doctor still waiting for its room. Its end button stops placing.
class AssignModePanel final : public HUDItem {
public:
    using SpritePtr = std::shared_ptr<Engine::Sprite>;

    static constexpr const char* kPatientPanel = "panel_AssignPatient";
    static constexpr const char* kDoctorPanel = "panel_AssignDoctor";
    static constexpr const char* kItemTemplate = "Prefabs/UI/HUD/AssignMode/panel_AssignRoomItem";
    static constexpr const char* kButtonTemplate =
        "Prefabs/UI/HUD/AssignMode/panel_AssignRoomButton";
    static constexpr const char* kFirstPaymentKey = "RecievedFirstPaymentItem";

    void Initialize() override;

    void OnAssignEnabled();
    void OnAssignDisabled();
    void Setup(const std::shared_ptr<NonPlayerCharacter::PatientData>& patient);
    void Setup(const NonPlayerCharacter::DoctorData& doctor);
    void SetName(const std::string& name);
    void SetAvatar();
    void ClearItems();
    void QuickAssign(Hospital::HospitalRoom* room);
    void EndAssignMode();
    void SetSpacing();

    /// What the panels of assign mode show and would otherwise read at a start, in the middle of
    /// play: every patient skin's avatar and the disease background of every quality the
    /// information panels over the rooms show.
    static void DeclarePictures(std::vector<std::function<void()>>& reads);

    /// The icons shown since the last clear, in row order.
    [[nodiscard]] std::vector<Engine::SceneObject*> Items() const;

private:
    void SetupItem(Engine::SceneObject& item, const SpritePtr& sprite, Hospital::HospitalRoom* room,
                   bool isAvailable);
    void SetupItem(Engine::SceneObject& item, const SpritePtr& sprite, bool isAvailable);
    void SetupSpecificationItem(Engine::SceneObject& item, const SpritePtr& sprite, int level,
                                float fill, bool isAvailable);
    /// An icon of the template under the row, last in it, kept in `items`: one kept from an
    /// earlier placing when there is one, else a new copy; none without a template.
    Engine::SceneObject* MakeItem(bool button);
    void AddPatientIcons();
    void ShowChild(const char* name, bool shown) const;

    Engine::Ref<Engine::SceneObject> itemsPanel;
    Engine::Template itemPrefab;
    Engine::Template buttonItemPrefab;
    struct Item {
        Engine::Ref<Engine::SceneObject> object;
        bool button = false;
        /// The quick assign the button was given, 0 for none.
        std::uint64_t tap = 0;
    };
    /// The icons shown, in row order.
    std::vector<Item> items;
    /// Icons of earlier placings, hidden under the row until a placing shows them again (a
    /// placing shows the same few icons again and again).
    std::vector<Item> spare;
    std::shared_ptr<NonPlayerCharacter::PatientData> data;
};

}  // namespace QueloHospitalMobile::UI
