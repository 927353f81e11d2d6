#pragma once

#include "core/price/Price.h"
#include "engine/events/Event.h"
#include "engine/json/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Prototype {
class Medicine;
class MedicineQuality;
}  // namespace QueloHospitalMobile::Prototype
namespace QueloHospitalMobile::Processes {
class Production;
}

namespace QueloHospitalMobile::Medicine {

class MedicineData;
using ProcessorEvent = Engine::Event<MedicineData&, Processes::Production&>;

/// One stack of medicine: units of one medicine in one quality, either a reward (bought, won or
/// given at the start) or the output of one pharmacy production, which the stack carries while
/// it is made. Two stacks are the same only when they are the same object.
class MedicineData final {
public:
    MedicineData(int producingRoomIdentifier, std::shared_ptr<const Prototype::Medicine> medicine,
                 std::shared_ptr<const Prototype::MedicineQuality> medQuality, int amount);
    MedicineData(const MedicineData&) = delete;
    MedicineData& operator=(const MedicineData&) = delete;

    ProcessorEvent Added;
    ProcessorEvent Removed;  // nothing raises it: removing a production is silent

    [[nodiscard]] const std::shared_ptr<const Prototype::Medicine>& Prototype() const {
        return prototype;
    }
    [[nodiscard]] const std::shared_ptr<const Prototype::MedicineQuality>& Quality() const {
        return quality;
    }
    /// The medicine's id, and its treatment room kind ("room").
    [[nodiscard]] const std::string& MedicineId() const;
    [[nodiscard]] const std::string& RoomKind() const;
    /// The quality id read as a whole number.
    [[nodiscard]] int QualityNumber() const { return qualityNumber; }

    [[nodiscard]] int ProducingRoomIdentifier() const { return producingRoomIdentifier; }
    [[nodiscard]] const std::shared_ptr<Processes::Production>& Current() const { return current; }
    void SetCurrent(std::shared_ptr<Processes::Production> value) { current = std::move(value); }
    [[nodiscard]] int Amount() const { return amount; }
    void SetAmount(int value) { amount = value; }
    [[nodiscard]] bool IsReward() const { return isReward; }
    void SetIsReward(bool value) { isReward = value; }

    /// Seconds one production takes in the active tower: base time × the quality's modifier,
    /// raised by "SlotTimeModifier" per production level of the first room of the medicine's
    /// production kind (level 1 when the tower has none).
    [[nodiscard]] float ProductionTime() const;
    [[nodiscard]] int productionPrice() const;
    /// The production price, in the currency the quality names; the same object every time.
    [[nodiscard]] ::Price& Price();
    /// The player's level reaches the unlock level of the medicine's production room.
    [[nodiscard]] bool IsUnlocked() const;

    /// Adds a production and makes it the current one (`Added`); nothing for none or the
    /// current one.
    void AddProcess(const std::shared_ptr<Processes::Production>& process);
    /// Drops a production from the list; the current one stays current.
    void RemoveProcess(const Processes::Production& process);
    [[nodiscard]] bool Contains(const Processes::Production* process) const;
    /// The current production when its id is `id`.
    [[nodiscard]] std::shared_ptr<Processes::Production> Find(int id) const;
    [[nodiscard]] const std::vector<std::shared_ptr<Processes::Production>>& Processes() const {
        return processes;
    }

    [[nodiscard]] std::string ToString() const;

    /// The saved form: "prototype", "quality", "producingRoomIdentifier", "current" (null for
    /// none), "amount", "isReward".
    [[nodiscard]] Engine::JsonValue ToJson() const;
    /// Appends the text of `ToJson()` (as the compact dump writes it); the records' part is
    /// written once per stack, since its copies of the records never change.
    void AppendText(std::string& out) const;
    /// Reads a saved stack. Fails with a message naming what is wrong: no medicine or quality
    /// record, a quality id that is no whole number, an identifier or amount that is no 32-bit
    /// whole number (the amount not negative), a "current" that is neither null nor a
    /// production.
    [[nodiscard]] static std::shared_ptr<MedicineData> FromJson(const Engine::JsonValue& json);

private:
    std::shared_ptr<const Prototype::Medicine> prototype;
    std::shared_ptr<const Prototype::MedicineQuality> quality;
    int qualityNumber = 0;
    int producingRoomIdentifier = 0;
    std::shared_ptr<Processes::Production> current;
    std::vector<std::shared_ptr<Processes::Production>> processes;
    int amount = 0;
    bool isReward = false;
    std::optional<::Price> price;
    mutable std::string recordsText;
};

}  // namespace QueloHospitalMobile::Medicine
