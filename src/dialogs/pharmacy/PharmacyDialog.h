#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/routines/Routine.h"
#include "ui/Dialog.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}
namespace QueloHospitalMobile::Medicine {
class MedicineData;
}
namespace QueloHospitalMobile::Hospital::Pharmacy {
class ProductionSlot;
}
namespace QueloHospitalMobile::UI {
class MedShelf;
class MedicineItem;
class ProdSlot;
}  // namespace QueloHospitalMobile::UI

/// The dialog of one pharmacy room: its two medicines at the two pharmacy qualities (a tap
/// queues a production), its six production slots on two shelves with the machine over the one
/// being produced, stars for its production level with the upgrade button, and the time bonus
/// of each quality. It lays itself out again on every stock change and every rent or expiry,
/// and advances its room's productions every frame while open.
class PharmacyDialog : public QueloHospitalMobile::UI::Dialog {
public:
    using HospitalRoom = QueloHospitalMobile::Hospital::HospitalRoom;
    static constexpr const char* kItemTemplate = "Prefabs/UI/Dialogs/Pharmacy/panel_MedItem";
    static constexpr const char* kSlotTemplate = "Prefabs/UI/Dialogs/Pharmacy/panel_MedProdSlot";

    /// Fills the dialog for a pharmacy room; the caller opens it first (nothing while closed).
    /// Throws std::invalid_argument for no room, a room without data or one that is no
    /// pharmacy.
    void Setup(HospitalRoom* room);
    [[nodiscard]] HospitalRoom* CurrentRoom() const { return currentRoom.Get(); }
    /// Closes unless a slot's count animation runs; the machines hide either way.
    void Close() override;
    void Refresh();
    void Clear();

    void OnUpgradeClick();
    void OnUpgradeSubmit();
    void OnInfoClicked();

    [[nodiscard]] bool IsSetup() const { return isSetup; }
    [[nodiscard]] const std::vector<QueloHospitalMobile::UI::ProdSlot*>& Slots() const {
        return slots;
    }
    [[nodiscard]] const std::vector<QueloHospitalMobile::UI::MedicineItem*>& Items() const {
        return producibleItems;
    }
    [[nodiscard]] const std::vector<QueloHospitalMobile::UI::MedShelf*>& Shelves() const {
        return shelves;
    }

protected:
    void InitializeCustom() override;
    void OnUpdate() override;

private:
    Engine::Routine SetupRoutine(Engine::Ref<HospitalRoom> room);
    void BindRoom(HospitalRoom& room);
    void SetStars(int level);
    /// The time bonus of each quality, once the static data is there.
    void ShowTimeBonuses();
    void CreateItems(const HospitalRoom& room);
    void PlaceMachines();

    std::vector<QueloHospitalMobile::UI::MedicineItem*> producibleItems;
    std::vector<QueloHospitalMobile::UI::MedShelf*> shelves;
    std::vector<Engine::SceneObject*> shelfPanels;
    std::vector<QueloHospitalMobile::UI::ProdSlot*> slots;
    std::vector<Engine::Connection> slotConnections;
    Engine::Connection stockChanged;
    Engine::Ref<HospitalRoom> currentRoom;
    std::vector<std::shared_ptr<QueloHospitalMobile::Medicine::MedicineData>> inProduction;
    // The frame's list, apart from the set-up's: a production that ends in the frame changes
    // the stock, which sets the dialog up again.
    std::vector<std::shared_ptr<QueloHospitalMobile::Medicine::MedicineData>> frameStacks;
    bool isListening = false;
    bool isSetup = false;
    bool warnedMedicineCount = false;
    bool timeBonusesShown = false;
};
