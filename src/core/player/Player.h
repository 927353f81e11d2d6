#pragma once

#include "core/init/ILoadable.h"
#include "core/init/ISaveable.h"
#include "core/price/Wallet.h"
#include "engine/events/Event.h"
#include "engine/json/JsonFields.h"
#include "engine/time/Clock.h"
#include "foundation/Currencies.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace QueloHospitalMobile::Prototype {
class LevelDefinition;
}

namespace QueloHospitalMobile::Core {

/// The profile of the one player of a save game: level and experience, the spendable
/// currencies, the inventory tier, identifiers and a few one-time flags. `Add` is the only way a
/// balance changes. Once loaded, every change rewrites the record into the save store under
/// "Player" (the store itself writes to disk only when it saves).
class Player : public ILoadable, public ISaveable, public Wallet {
public:
    using PlayerException = Core::PlayerException;

    /// The level cap.
    static constexpr int kMaxLevel = 170;

    /// The saved record, fields in the order the save format keeps them.
    struct Record {
        std::string time;
        std::string name;
        std::int32_t xp = 0;
        std::int32_t id = 0;
        std::int64_t userId = 0;
        std::int64_t uId = 0;
        std::int32_t level = 1;
        std::int32_t softCurrency = 0;
        std::int32_t hardCurrency = 0;
        std::int32_t books = 0;
        std::int32_t inventoryLevel = 1;
        bool purchasedNoAds = false;
        bool unlockedNewContent = false;
        bool unlockedObservation = false;
        std::string transferCooldown;

        static void Describe(Engine::JsonFields<Record>& f);
    };

    /// The argument has no effect; it only marks the profile made by the game.
    explicit Player(bool serializationBlocker = false);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Balances and levels.
    /// The balance of experience or a spendable currency; -1 (logged) for any other currency.
    [[nodiscard]] int Get(Currencies currency) const override;
    /// Credits (positive) or charges (negative) a balance. A result below zero fails with
    /// std::invalid_argument and changes nothing; so does a result past the stored width.
    void Add(Currencies currency, int amount) override;
    [[nodiscard]] int Level() const { return record.level; }
    void SetLevel(int value) { record.level = value; }
    [[nodiscard]] int Xp() const { return record.xp; }
    void SetXp(int value) { record.xp = value; }
    /// The total experience at which the next level is reached; 0 at the table's highest level.
    [[nodiscard]] int RequiredXp();
    /// 0..1 from the current level's threshold to the next one's.
    [[nodiscard]] float Progress();
    [[nodiscard]] static int GetRequiredXP(int level);
    void ForceLevelUp(int levels);
    void ForceLevelUpTo(int level);

    // Inventory.
    [[nodiscard]] int InventoryLevel() const { return record.inventoryLevel; }
    /// Raises the tier only; a lower or equal value is ignored.
    void SetInventoryLevel(int value);
    [[nodiscard]] bool InventoryIsAtMaximumLevel() const;
    /// The collected medicines fill the inventory's capacity up to "InventoryCapacityWarning".
    [[nodiscard]] bool InventoryIsAlmostFull() const;
    /// How many medicines the stock holds (the pharmacy sets it; without it, none).
    static inline std::function<int()> CollectedMedicines;

    // Identifiers.
    /// The device user id, made once and kept in the preference "SetUID".
    [[nodiscard]] std::int64_t Id();
    [[nodiscard]] std::int64_t UID() const { return record.uId; }
    void SetUID(std::int64_t value) { record.uId = value; }
    [[nodiscard]] std::int64_t UserId() const { return record.userId; }
    void SetUserId(std::int64_t value) { record.userId = value; }
    /// The short player number.
    [[nodiscard]] std::int32_t ShortId() const { return record.id; }
    [[nodiscard]] const std::string& Name() const { return record.name; }
    void SetName(std::string value);
    [[nodiscard]] Engine::UtcTime Time() const { return dateTime; }

    // Flags.
    [[nodiscard]] bool PurchasedNoAds() const { return record.purchasedNoAds; }
    void SetPurchasedNoAds(bool value);
    void PurchaseNoAds() { SetPurchasedNoAds(true); }
    [[nodiscard]] bool UnlockedNewContent() const { return record.unlockedNewContent; }
    void SetUnlockedNewContent(bool value);
    [[nodiscard]] bool UnlockedObservation() const { return record.unlockedObservation; }
    void SetUnlockedObservation(bool value);

    // Patient-transfer cooldown (UTC).
    [[nodiscard]] Engine::UtcTime TransferCooldown();
    void SetTransferCooldown(Engine::UtcTime value);
    [[nodiscard]] double TransferCooldownRemaining();
    [[nodiscard]] bool TransferCooldownIsOver() { return TransferCooldownRemaining() <= 0.0; }

    void FireChanged();
    void FireUnlockedDoctorFeatures();

    // Persistence.
    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    void Load() override;
    [[nodiscard]] bool IsSaved() const override { return isSaved; }
    void Save() override;
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    [[nodiscard]] const Record& Data() const { return record; }

    Engine::Event<Player&> Changed;
    Engine::Event<Player&> LeveledUp;
    Engine::Event<Player&> UnlockedDoctorFeatures;
    Engine::Event<Currencies, float> RecievedCurrency;
    Engine::Event<Currencies, float> SpentCurrency;

    /// Date-time text as the profile writes it (ISO 8601 UTC, to the second).
    [[nodiscard]] static std::string TimeText(Engine::UtcTime time);
    /// Reads what TimeText writes (and a few looser forms); none for anything else.
    [[nodiscard]] static std::optional<Engine::UtcTime> ParseTime(const std::string& text);

private:
    void Create();
    void LevelUp();
    void RaiseChanged();
    [[nodiscard]] const Prototype::LevelDefinition* CurrentDefinition();
    [[nodiscard]] const Prototype::LevelDefinition* NextDefinition();

    Record record;
    Engine::UtcTime dateTime{};
    std::shared_ptr<Prototype::LevelDefinition> current;
    std::shared_ptr<Prototype::LevelDefinition> next;
    bool isLoaded = false;
    bool isSaved = false;
    Engine::Connection saveOnChange;
};

}  // namespace QueloHospitalMobile::Core
