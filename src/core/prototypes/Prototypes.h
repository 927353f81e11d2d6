#pragma once

#include "core/prototypes/Achievement.h"
#include "core/prototypes/DailyLoginReward.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/DiseaseQuality.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/DoctorLevel.h"
#include "core/prototypes/LevelDefinition.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Offer.h"
#include "core/prototypes/OfferReward.h"
#include "core/prototypes/Process.h"
#include "core/prototypes/Quest.h"
#include "core/prototypes/QuestGoal.h"
#include "core/prototypes/Room.h"
#include "core/prototypes/Sale.h"
#include "core/prototypes/Statistic.h"
#include "core/prototypes/Tables.h"
#include "core/prototypes/Upgrade.h"
#include "foundation/IInitializable.h"

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
template <class T>
class Single;
}

namespace QueloHospitalMobile::Prototype {

/// The document of one table: {"Data": [records...]}.
template <typename T>
struct Collection {
    std::vector<std::shared_ptr<T>> Data;
};

/// Reads the table document `text` into records of T; fails with a message naming the record
/// and member at fault.
template <typename T>
[[nodiscard]] Collection<T> ReadCollection(const std::string& text);

/// Reads a wrapped table text ({"Data":[...]}) with the record class of its table and throws
/// away the result: whether the game could read it. Fails with the reader's message.
void CheckTable(Tables table, const std::string& wrappedText);

/// The static game data: every record of the eighteen record tables, read once at start.
class Prototypes : public Core::IInitializable {
public:
    class PrototypeException : public std::runtime_error {
    public:
        explicit PrototypeException(const std::string& message) : std::runtime_error(message) {}
    };

    using RoomsCollection = Collection<Room>;
    using DiseasesCollection = Collection<Disease>;
    using DiseaseQualitiesCollection = Collection<DiseaseQuality>;
    using DoctorAttributesCollection = Collection<DoctorAttribute>;
    using MedicinesCollection = Collection<Medicine>;
    using MedicineQualitiesCollection = Collection<MedicineQuality>;
    using ProcessesCollection = Collection<Process>;
    using QuestsCollection = Collection<Quest>;
    using QuestGoalsCollection = Collection<QuestGoal>;
    using UpgradesCollection = Collection<Upgrade>;
    using LevelsCollection = Collection<LevelDefinition>;
    using PaymentOffersCollection = Collection<Offer>;
    using PaymentRewardsCollection = Collection<OfferReward>;
    using DoctorLevelsCollection = Collection<DoctorLevel>;
    using AchievementsCollection = Collection<Achievement>;
    using ConditionsCollection = Collection<Statistic>;
    using PaymentSalesCollection = Collection<Sale>;
    using DailyLoginRewardsCollection = Collection<DailyLoginReward>;

    static Prototypes& Instance();

    [[nodiscard]] bool IsInitialized() const override { return isInitialized; }
    [[nodiscard]] bool CanBeInitialized() const override { return canBeInitialized; }
    /// Reads all eighteen tables; on a failure nothing changes and it can be called again.
    void Initialize() override;
    void EnableInitialisation() override { canBeInitialized = true; }

    /// The first record of class T whose lower-case id equals `id` exactly; none otherwise.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> Get(std::string_view id) const {
        for (const auto& record : all) {
            if (record->Kind() == T::kKind && record->Id() == id) {
                return std::static_pointer_cast<T>(record);
            }
        }
        return nullptr;
    }

    /// Every record in reading order.
    [[nodiscard]] const std::vector<std::shared_ptr<BasePrototype>>& All() const { return all; }

    /// The largest quality value of the disease qualities, computed once for the run.
    [[nodiscard]] int MaximumDiseaseQuality() const;
    /// Every record in one list, table by table; the whole-set reading lists quests first.
    void RefreshAll(bool questsBeforeGoals = false);

    /// Reads every table from one document: "configVersion" and one member per array, named
    /// like the arrays ("Rooms", "Diseases", ...); then completes it (OnAfterDeserialize).
    /// Members that are missing leave their arrays empty and make the completion fail.
    void ReadWholeSet(std::string_view text);
    void OnBeforeSerialize() {}
    /// Rebuilds All from the arrays, adds the level that exists without a table, and checks
    /// that nothing was missing from the document read.
    void OnAfterDeserialize();

    [[nodiscard]] const std::string& ConfigVersion() const { return configVersion; }
    void SetConfigVersion(std::string value) { configVersion = std::move(value); }

    void SetRooms(RoomsCollection c) { rooms = std::move(c.Data); }
    void SetDiseases(DiseasesCollection c) { diseases = std::move(c.Data); }
    void SetDiseaseQualities(DiseaseQualitiesCollection c) { diseaseQualities = std::move(c.Data); }
    void SetDoctorAttributes(DoctorAttributesCollection c) { doctorAttributes = std::move(c.Data); }
    void SetMedicines(MedicinesCollection c) { medicines = std::move(c.Data); }
    void SetMedicineQualities(MedicineQualitiesCollection c) {
        medicineQualities = std::move(c.Data);
    }
    void SetProcesses(ProcessesCollection c) { processes = std::move(c.Data); }
    void SetQuests(QuestsCollection c) { quests = std::move(c.Data); }
    void SetQuestGoals(QuestGoalsCollection c) { questGoals = std::move(c.Data); }
    void SetUpgrades(UpgradesCollection c) { upgrades = std::move(c.Data); }
    void SetLevels(LevelsCollection c) { levels = std::move(c.Data); }
    void SetPaymentOffers(PaymentOffersCollection c) { paymentOffers = std::move(c.Data); }
    void SetPaymentRewards(PaymentRewardsCollection c) { paymentRewards = std::move(c.Data); }
    void SetDoctorLevels(DoctorLevelsCollection c) { doctorLevels = std::move(c.Data); }
    void SetAchievements(AchievementsCollection c) { achievements = std::move(c.Data); }
    void SetConditions(ConditionsCollection c) { conditions = std::move(c.Data); }
    void SetPaymentSales(PaymentSalesCollection c) { paymentSales = std::move(c.Data); }
    void SetDailyLoginRewards(DailyLoginRewardsCollection c) {
        dailyLoginRewards = std::move(c.Data);
    }

    [[nodiscard]] const auto& Rooms() const { return rooms; }
    [[nodiscard]] const auto& Diseases() const { return diseases; }
    [[nodiscard]] const auto& DiseaseQualities() const { return diseaseQualities; }
    [[nodiscard]] const auto& DoctorAttributes() const { return doctorAttributes; }
    [[nodiscard]] const auto& Medicines() const { return medicines; }
    [[nodiscard]] const auto& MedicineQualities() const { return medicineQualities; }
    [[nodiscard]] const auto& Processes() const { return processes; }
    [[nodiscard]] const auto& Quests() const { return quests; }
    [[nodiscard]] const auto& QuestGoals() const { return questGoals; }
    [[nodiscard]] const auto& Upgrades() const { return upgrades; }
    [[nodiscard]] const auto& Levels() const { return levels; }
    [[nodiscard]] const auto& PaymentOffers() const { return paymentOffers; }
    [[nodiscard]] const auto& PaymentRewards() const { return paymentRewards; }
    [[nodiscard]] const auto& DoctorLevels() const { return doctorLevels; }
    [[nodiscard]] const auto& Achievements() const { return achievements; }
    [[nodiscard]] const auto& Conditions() const { return conditions; }
    [[nodiscard]] const auto& PaymentSales() const { return paymentSales; }
    [[nodiscard]] const auto& DailyLoginRewards() const { return dailyLoginRewards; }

    /// Back to the state of a fresh start (empty, not initialised); for tests and tools.
    void Reset();

private:
    friend class Engine::Single<Prototypes>;
    Prototypes() = default;

    std::vector<std::shared_ptr<BasePrototype>> all;
    std::string configVersion;
    std::vector<std::shared_ptr<Disease>> diseases;
    std::vector<std::shared_ptr<DiseaseQuality>> diseaseQualities;
    mutable int maximumDiseaseQuality = INT_MIN;  // INT_MIN: not computed yet
    bool isInitialized = false;
    bool canBeInitialized = true;
    std::vector<std::shared_ptr<Medicine>> medicines;
    std::vector<std::shared_ptr<MedicineQuality>> medicineQualities;
    std::vector<std::shared_ptr<Quest>> quests;
    std::vector<std::shared_ptr<QuestGoal>> questGoals;
    std::vector<std::shared_ptr<Room>> rooms;
    std::vector<std::shared_ptr<DoctorAttribute>> doctorAttributes;
    std::vector<std::shared_ptr<Process>> processes;
    std::vector<std::shared_ptr<Upgrade>> upgrades;
    std::vector<std::shared_ptr<LevelDefinition>> levels;
    std::vector<std::shared_ptr<Offer>> paymentOffers;
    std::vector<std::shared_ptr<OfferReward>> paymentRewards;
    std::vector<std::shared_ptr<DoctorLevel>> doctorLevels;
    std::vector<std::shared_ptr<Achievement>> achievements;
    std::vector<std::shared_ptr<Statistic>> conditions;
    std::vector<std::shared_ptr<Sale>> paymentSales;
    std::vector<std::shared_ptr<DailyLoginReward>> dailyLoginRewards;
    int missingArrays = 0;  // arrays the last whole-set document did not have
};

}  // namespace QueloHospitalMobile::Prototype
