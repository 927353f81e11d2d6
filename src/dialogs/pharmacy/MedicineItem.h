#pragma once

#include "core/price/Price.h"
#include "engine/events/Event.h"
#include "ui/base/UIItem.h"
#include "world_view/RoomOverlays.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Image;
}
namespace QueloHospitalMobile::Medicine {
class MedicineData;
}

namespace QueloHospitalMobile::UI {

/// The button that stands for one medicine at one quality. In the pharmacy dialog a tap queues
/// one production; in the inventory it opens the medicine tooltip; in a treatment room's
/// cabinet it gives the medicine to the room's patients, or offers the premium quality for hard
/// currency when none is left. Every set-up names the widget's object after its medicine and
/// quality ("MedicineItem-Orthopedics(3)") and raises `Renamed`.
class MedicineItem : public UIItem, public Hospital::UI::ICabinetRow {
public:
    using MedicineItemEvent = Engine::Event<MedicineItem&>;
    static inline MedicineItemEvent Renamed;
    /// A premium unit was paid for; the handler receives the widget whose tap started it.
    static inline MedicineItemEvent Bought;
    /// Opens the build dialog on its pharmacy tab at a pharmacy kind; unset while the game has
    /// no such dialog.
    static inline std::function<void(const std::string&)> OpenPharmacyBuildTab;

    /// Pharmacy mode: `room` is the medicine's treatment room id, `amount` the units one
    /// production yields. Nothing for the lobby.
    void SetupForPharmacy(int producingRoomIdentifier, std::string_view room, int qualityId,
                          int amount);
    void SetupForInventory(std::string_view room, int qualityId);
    /// Cabinet mode; the first argument is not read. Nothing for the lobby.
    void SetupForCabinetMedicines(int roomDataIdentifier, std::string_view room,
                                  int qualityId) override;

    virtual void OnClick();
    void ResetName();

    [[nodiscard]] int Quality() const override { return quality; }
    [[nodiscard]] const std::shared_ptr<Medicine::MedicineData>& MedicineData() const {
        return medicineData;
    }
    [[nodiscard]] Engine::Image* Icon() const;
    [[nodiscard]] bool IsLocked() const { return isLocked; }
    [[nodiscard]] int UnlockLevel() const { return unlockLevel; }

    /// The bought unit reached a patient: the pending purchase is over.
    static void OnConsumed();
    /// The missing-medicine prompt for a stack at a price (the premium price for quality 3).
    static void ShowInformation(const std::shared_ptr<Medicine::MedicineData>& data,
                                const Price& price);
    /// The prompt's buy button: charges the pending premium unit and raises `Bought`, only when
    /// the charge went through.
    static void BuyBufferedPrice();
    /// The pending premium purchase, for the cabinet and the tests.
    [[nodiscard]] static const std::shared_ptr<Medicine::MedicineData>& Buffer() { return buffer; }
    /// Forgets the pending purchase (a new game).
    static void ResetPurchase();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool CommonSetup(std::string_view room, int qualityId, int stackAmount, int producingRoom,
                     bool fromStock);
    void ProduceMedicine();
    void ConsumeMedicine();
    void OnBought(MedicineItem& trigger);
    void CloseCabinet();
    void SetQuality(int value);
    void SetMedicineIcon(std::string_view roomId);
    void SetAmount(int amount);
    void SetItemBackground(int q, int amount);
    void SetCounterBackground(int q, int amount);
    void SetPrice(int price);
    void SetLocked(bool locked);
    void SetEffect();

    int quality = 0;
    std::shared_ptr<Medicine::MedicineData> medicineData;
    bool isListening = false;
    bool isLocked = false;
    bool listensToBought = false;
    int unlockLevel = 0;

    static inline std::shared_ptr<Medicine::MedicineData> buffer;
    static inline std::optional<Price> bufferedPrice;
    static inline MedicineItem* trigger = nullptr;
};

}  // namespace QueloHospitalMobile::UI
