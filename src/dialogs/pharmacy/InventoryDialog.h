#pragma once

#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "ui/Dialog.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace QueloHospitalMobile::Medicine {
class MedicineData;
}

namespace QueloHospitalMobile::UI {

class MedicineItem;
class VerticalList;

/// A row of the inventory: a treatment room's medicine at the qualities 0, 1 and 2, greyed
/// while the room is locked.
class InventoryItem : public UIItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Inventory/panel_ListItem";
    static constexpr const char* kMedicineTemplate =
        "Prefabs/UI/Dialogs/Inventory/item_InventoryMedicine";

    void Setup(const std::string& id, bool locked);
    void SetLocked(bool locked);
    [[nodiscard]] const std::vector<MedicineItem*>& Medicines() const { return medicines; }
    [[nodiscard]] const std::string& Id() const { return id; }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Image> roomIcon;
    std::vector<MedicineItem*> medicines;
    std::string id;
};

/// The inventory's tooltip of a medicine: its name, its time bonus or the level it opens at,
/// and a button to the shop (shop quality) or to taking it out of the inventory.
class MedTooltip : public UIItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/HUD/tooltip_MedInfo";

    /// Shows the tooltip at the item; a second tap on the same item closes it.
    void Setup(MedicineItem& item);
    void Disable();
    void SetInformation();
    void SetLockedState();
    void SetPosition(const UIItem& item);
    void SetButtonActive(int quality, int amount);
    void OnClickedShopButton();
    void OnClickedRemoveButton();
    /// Hides the tooltip when the list it belongs to is scrolled.
    void WatchScrollbarOf(Engine::SceneObject& dialog);

    [[nodiscard]] MedicineItem* CurrentItem() const { return currentItem.Get(); }

protected:
    void OnCreate() override;

private:
    [[nodiscard]] int UnlockLevel() const;

    Engine::Ref<MedicineItem> currentItem;
    std::shared_ptr<Medicine::MedicineData> data;
    bool watchesScrollbar = false;
};

/// The player's medicine store: one row per treatment room group, the used and total space,
/// and the next inventory level for sale.
class InventoryDialog : public Dialog {
public:
    /// Set, the next completed opening starts the expand prompt; reading clears it.
    static void SetForceUpgrade(bool value) { forceUpgrade = value; }
    [[nodiscard]] static bool ForceUpgrade() {
        const bool value = forceUpgrade;
        forceUpgrade = false;
        return value;
    }
    [[nodiscard]] static MedTooltip* Tooltip() { return tooltip.Get(); }
    /// Opens the scene's inventory with its expand prompt (a full inventory's "expand" button).
    static void OpenToExpand();

    void Setup();
    void SetItems();
    void SetSpace(int current, int max);
    void SetButtonEnabled(bool enabled);
    void OnInventoryExpand();
    void OnSubmit();
    void OnClickedItem(MedicineItem& item);
    Engine::Routine PlayInventoryAnimation(int oldAmount, int newAmount);

    [[nodiscard]] bool IsWiggling() const { return animateButton; }
    [[nodiscard]] std::vector<InventoryItem*> Rows() const;
    [[nodiscard]] int CurrentCount() const { return currentCount; }

protected:
    void InitializeCustom() override;
    void OnFinishedOpenAnimation() override;
    void OnDisable() override;

private:
    Engine::Ref<VerticalList> items;
    std::vector<Engine::Ref<InventoryItem>> rows;
    int currentCount = 0;
    bool animateButton = false;
    Engine::RoutineHandle buttonRoutine{};

    static inline bool forceUpgrade = false;
    static inline Engine::Ref<MedTooltip> tooltip;
};

/// A dialog with a medicine's name and the share of the treatment time one unit saves.
class ItemDescriptionDialog : public Dialog {
public:
    void Setup(const std::shared_ptr<Medicine::MedicineData>& data, MedicineItem* clickedItem);
    void ResetItem();
    [[nodiscard]] MedicineItem* ClickedItem() const { return clickedItem.Get(); }

protected:
    void InitializeCustom() override;

private:
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> time;
    Engine::Ref<MedicineItem> clickedItem;
};

}  // namespace QueloHospitalMobile::UI
