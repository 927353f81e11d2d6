#pragma once

#include "engine/events/Connection.h"
#include "engine/routines/Routine.h"
#include "ui/base/ProcessListenerUserInterface.h"

#include <memory>
#include <string>

namespace QueloHospitalMobile::Hospital::Pharmacy {
class ProductionSlot;
}
namespace QueloHospitalMobile::Medicine {
class MedicineData;
}
namespace QueloHospitalMobile::Processes {
class Production;
}

namespace QueloHospitalMobile::UI {

/// One of the six production slots of the pharmacy dialog. It binds a slot record of the room
/// and, while a production occupies it, that medicine stack; it shows the slot's state, the
/// running production's progress, a rented slot's remaining rent time and the production amount
/// ("x2"), and turns taps into renting, finishing now and collecting.
class ProdSlot : public ProcessListenerUserInterface {
public:
    using ProductionSlot = Hospital::Pharmacy::ProductionSlot;
    enum class States { Locked = 0, Empty = 1, Current = 2, Stacked = 3, CanBeCollected = 4 };

    [[nodiscard]] int Index() const { return index; }
    [[nodiscard]] States State() const { return state; }
    [[nodiscard]] bool IsAnimating() const { return isAnimating; }
    [[nodiscard]] int Capacity() const { return capacity; }
    [[nodiscard]] const std::shared_ptr<ProductionSlot>& Slot() const { return slotData; }
    [[nodiscard]] const std::shared_ptr<Medicine::MedicineData>& Medicine() const {
        return medicineData;
    }

    /// Binds and lays out the slot. Throws std::invalid_argument for no slot record and
    /// std::out_of_range for an index outside 0 to 5.
    void Setup(int slotIndex, std::shared_ptr<ProductionSlot> slot,
               std::shared_ptr<Medicine::MedicineData> medicine);
    void Refresh();
    [[nodiscard]] static States FindState(const ProductionSlot* slot,
                                          const Medicine::MedicineData* data);
    /// Shows the production amount at once (`animationStart` −1) or by the count animation
    /// after that delay; a count given while the animation runs waits for its smallest moment.
    void SetUpgradeCount(int count, float animationStart);
    Engine::Routine PlayUpgradeCountAnimation(float startOffset);
    /// "mm:ss" under an hour, "hh:mm" from an hour on, the seconds rounded up.
    [[nodiscard]] static std::string FormatTime(float seconds);

    void OnClick();
    void OnSubmitRent();
    void OnSubmitFinish();
    void OnUpgradeInventory();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnDisable() override;
    void ListenTo(Process& process, bool listen) override;

private:
    void SetSlot(std::shared_ptr<ProductionSlot> slot);
    void SetMedicine(std::shared_ptr<Medicine::MedicineData> medicine);
    void Layout();
    void SetPrice();
    void SetBackground(int sprite);
    void SetMedicineVisible(bool visible, const std::string& medicineName, int level);
    void SetStatus(bool visible, float normalized, const std::string& text);
    void ShowProgress(const Processes::Production& production);
    void SetClickable(bool clickable);
    void ShowUpgradeCount(bool visible);
    void ShowEffect(bool on);
    void SetRent(bool visible);
    void SetTime(bool active, float seconds);
    void ShowCount(int count);
    void Collect();
    void FinishNow();
    void Rent();

    int index = 0;
    States state = States::Empty;
    bool isAnimating = false;
    bool isListeningToRent = false;
    int capacity = -1;
    int shownSeconds = -1;
    std::shared_ptr<ProductionSlot> slotData;
    std::shared_ptr<Medicine::MedicineData> medicineData;
    Engine::Connection rented;
    Engine::Connection expired;
    Engine::Connection stockChanged;
    Engine::RoutineHandle countRoutine{};
};

}  // namespace QueloHospitalMobile::UI
