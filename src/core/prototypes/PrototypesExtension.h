#pragma once

#include "characters/data/NPCEnums.h"
#include "core/prototypes/Prototypes.h"
#include "foundation/Currencies.h"

#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Template;
}
namespace Tutorial {
enum class Tutorials;
}
namespace QueloHospitalMobile::Core {
class Player;
}

enum class ProcessTypes {
    Recovery = 0,
    Investigation = 1,
    Observation = 2,
    DoctorHire_t1 = 3,
    DoctorHire_t2 = 4,
    DoctorHire_t3 = 5,
};

namespace QueloHospitalMobile::Prototype {

/// What "could the player build any room now" needs of the tower and the player.
class IRoomBuildState {
public:
    virtual ~IRoomBuildState() = default;
    /// Rooms of this id on the floors of the active hospital.
    [[nodiscard]] virtual int CountRooms(std::string_view roomId) const = 0;
    [[nodiscard]] virtual int Amount(Currencies currency) const = 0;
};

/// What the disease pick needs of the tower and its characters.
class IDiseasePickTower {
public:
    struct PickRoom {
        std::string entryId;  // the Id of the room's record
        std::string roomId;   // the saved room id
        bool builded = false;
        bool unlocked = false;
        bool isTreatment = false;
        bool isIntensiveCareUnit = false;
        bool isSpecialTreatment = false;
        bool isWaiting = false;
        bool isObservation = false;
        /// Diseases of the patients attached to the room's slots.
        std::vector<const Disease*> patients;
    };

    virtual ~IDiseasePickTower() = default;
    /// The active hospital's rooms, in its order.
    [[nodiscard]] virtual std::span<const PickRoom> Rooms() const = 0;
    [[nodiscard]] virtual std::span<const Disease* const> LobbyPatients() const = 0;
    /// The disease of the patient the player last transferred away, if any.
    [[nodiscard]] virtual const Disease* LastTransferedDisease() const = 0;
};

/// The queries of the whole game over the static data.
class PrototypesExtension {
public:
    using RoomGroup = std::vector<std::shared_ptr<Room>>;

    // Rooms and unlocks.
    static void InitializeGroups(const Prototypes& prototypes, bool reset);
    [[nodiscard]] static std::vector<std::string> GetRoomGroupIdentifiers(
        const Prototypes& prototypes, std::string_view roomType = {});
    [[nodiscard]] static std::vector<std::string> GetRoomGroupIdentifiersForUnlockLevel(
        const Prototypes& prototypes, int unlockLevel, std::string_view roomType = {});
    [[nodiscard]] static std::shared_ptr<Room> GetCurrentlyBuildableRoom(
        const Prototypes& prototypes, std::string_view identifier, int builtTimes);
    [[nodiscard]] static bool GetIsCurrentlyBuildable(const Prototypes& prototypes,
                                                      std::string_view identifier, int builtTimes);
    [[nodiscard]] static bool ReachedMaximumRoomCount(const Prototypes& prototypes,
                                                      std::string_view identifier, int count);
    [[nodiscard]] static bool GetCurrentlyBuildable(const Prototypes& prototypes,
                                                    const IRoomBuildState& state);
    [[nodiscard]] static std::vector<std::shared_ptr<Room>> GetUnlockedRooms(
        const Prototypes& prototypes, int unlockLevel);
    [[nodiscard]] static std::vector<std::shared_ptr<Disease>> GetUnlockedDiseases(
        const Prototypes& prototypes, int unlockLevel);
    [[nodiscard]] static int GetPossibleRoomCount(const Prototypes& prototypes, std::string_view id,
                                                  int unlockLevel);
    [[nodiscard]] static std::vector<std::shared_ptr<BasePrototype>> GetUnlockedPrototypes(
        const Prototypes& prototypes, int level);
    /// Whether `builtTimes` is below the number of the group's records unlocked at
    /// `playerLevel`, or at least the group's size.
    [[nodiscard]] static bool GetIsCurrentlyBuildableForLevel(const Prototypes& prototypes,
                                                              std::string_view identifier,
                                                              int builtTimes, int playerLevel);
    [[nodiscard]] static std::vector<std::shared_ptr<Room>> GetAllByType(
        const Prototypes& prototypes, std::string_view type);
    [[nodiscard]] static std::string_view GetRoomType(int index);
    [[nodiscard]] static bool HasUnlockedUnknownDisease(const Prototypes& prototypes, int level);
    /// The templates of a room's left and right side ("Prefabs/Rooms/Left/room_<id>_left");
    /// fail with RoomPrefabException for an empty id, "null" or a missing template.
    [[nodiscard]] static Engine::Template GetLeftRoom(std::string_view id);
    [[nodiscard]] static Engine::Template GetRightRoom(std::string_view id);
    /// A listing of the treatment rooms with their lowest unlock level and their diseases'
    /// unlock levels, for checking a table set by eye; changes nothing.
    static std::string CheckUnlockLevels(const Prototypes& prototypes);
    /// Whether reaching `level` unlocks what the tutorial is about.
    [[nodiscard]] static bool IsTutorialTrigger(const Prototypes& prototypes,
                                                Tutorial::Tutorials tutorial, int level);
    static void SelectRoom(std::shared_ptr<Room> room) { selectedRoom = std::move(room); }
    [[nodiscard]] static const std::shared_ptr<Room>& GetSelectedRoom() { return selectedRoom; }
    [[nodiscard]] static bool Contains(const Prototypes& prototypes, std::string_view id);

    // New patients.
    [[nodiscard]] static std::shared_ptr<Disease> PickDisease(const Prototypes& prototypes,
                                                              int unlockLevel,
                                                              const IDiseasePickTower& tower);
    /// Older picks: rooms weighted by how many of them the level allows
    /// (PickDiseaseDEPRECATED), or by unlocked records, full groups and rooms without
    /// patients (PickDiseaseOutOfOrder). `unknownDisease` lets the special-treatment room take
    /// part.
    [[nodiscard]] static std::shared_ptr<Disease> PickDiseaseDEPRECATED(
        const Prototypes& prototypes, int unlockLevel, bool unknownDisease);
    [[nodiscard]] static std::shared_ptr<Disease> PickDiseaseOutOfOrder(
        const Prototypes& prototypes, int unlockLevel, bool unknownDisease,
        const IDiseasePickTower& tower);
    /// A key drawn by weight. The weights are rewritten in place as shares of their sum; the
    /// keys are walked in order; none for an empty distribution.
    template <typename T>
    [[nodiscard]] static std::optional<T> PickRandom(
        std::vector<std::pair<T, float>>& distribution);

    /// By quality value, or drawn by spawn weight for -1.
    [[nodiscard]] static std::shared_ptr<DiseaseQuality> PickDiseaseQuality(
        const Prototypes& prototypes, int value);

    // Levels, upgrades and durations.
    [[nodiscard]] static std::shared_ptr<LevelDefinition> GetLevel(const Prototypes& prototypes,
                                                                   int level);
    [[nodiscard]] static bool IsMaximumLevel(const Prototypes& prototypes, int level);
    /// The definition of the player's level (the game controller's player in the game); the
    /// profile (`Core::Player`) sits above the static data, so any profile with a `Level()` does.
    template <class Profile>
    [[nodiscard]] static std::shared_ptr<LevelDefinition> GetCurrentLevel(
        const Prototypes& prototypes, const Profile& player) {
        return GetLevel(prototypes, player.Level());
    }
    [[nodiscard]] static std::shared_ptr<DoctorLevel> GetDoctorLevel(const Prototypes& prototypes,
                                                                     int level);
    [[nodiscard]] static bool IsMaximumDoctorLevel(const Prototypes& prototypes, int level);
    static void InitializeUpgrades(const Prototypes& prototypes);
    [[nodiscard]] static std::shared_ptr<Upgrade> GetSlotCapacityUpgrade(
        const Prototypes& prototypes, std::string_view target, int level);
    [[nodiscard]] static std::shared_ptr<Upgrade> GetInventoryUpgradeForLevel(
        const Prototypes& prototypes, int level);
    [[nodiscard]] static float GetProcessDuration(ProcessTypes type);

    // Quests, achievements, rewards and medicines.
    [[nodiscard]] static std::shared_ptr<Quest> FindQuestForSlot(const Prototypes& prototypes,
                                                                 int unlockLevel, int slot);
    static void InitializeAchievements(const Prototypes& prototypes);
    [[nodiscard]] static std::vector<std::string> GetAchievementConditions(
        const Prototypes& prototypes);
    [[nodiscard]] static const std::vector<std::shared_ptr<Achievement>>&
    GetAchievementsForCondition(const Prototypes& prototypes, std::string_view condition);
    [[nodiscard]] static std::shared_ptr<Achievement> GetAchievement(const Prototypes& prototypes,
                                                                     std::string_view condition,
                                                                     float amount);
    [[nodiscard]] static std::vector<std::shared_ptr<Statistic>> GetPlayerStatistics(
        const Prototypes& prototypes);
    [[nodiscard]] static std::shared_ptr<DailyLoginReward> GetDailyLoginRewardForDay(
        const Prototypes& prototypes, int day);
    [[nodiscard]] static std::vector<std::shared_ptr<Disease>> GetDiseases(
        const Prototypes& prototypes, std::string_view roomId);
    [[nodiscard]] static std::vector<std::shared_ptr<Medicine>> GetMedicinesByTreatmentRoom(
        const Prototypes& prototypes, std::string_view roomId);
    [[nodiscard]] static std::vector<std::shared_ptr<Medicine>> GetMedicinesByProductionRoom(
        const Prototypes& prototypes, std::string_view roomId);
    [[nodiscard]] static std::shared_ptr<Medicine> GetMedicineCuringDisease(
        const Prototypes& prototypes, std::string_view diseaseId);
    [[nodiscard]] static std::vector<std::shared_ptr<MedicineQuality>>
    GetProducibleMedicineQualities(const Prototypes& prototypes);

    /// Forgets every lookup table built from the static data; for tests and tools that load
    /// other data in one run.
    static void ResetCaches();

private:
    [[nodiscard]] static float DrawShare();
    [[nodiscard]] static int DrawIndex(int count);
    [[nodiscard]] static std::shared_ptr<Disease> PickDiseaseOfRoom(const Prototypes& prototypes,
                                                                    int unlockLevel,
                                                                    const std::string& roomId);
    [[nodiscard]] static const RoomGroup& Group(const Prototypes& prototypes,
                                                std::string_view identifier);

    // Lookup tables built on first use; the static data does not change once loaded.
    static inline std::vector<std::pair<std::string, std::vector<std::shared_ptr<Achievement>>>>
        achievements;
    static inline int maxLevel = -1;
    static inline int maxDoctorLevel = -1;
    static inline std::vector<std::pair<std::string, RoomGroup>> grouped;
    static inline std::shared_ptr<Room> selectedRoom;
    static inline std::optional<std::map<Upgrade::Types, std::vector<std::shared_ptr<Upgrade>>>>
        upgrades;
};

template <typename T>
std::optional<T> PrototypesExtension::PickRandom(std::vector<std::pair<T, float>>& distribution) {
    if (distribution.empty()) {
        return std::nullopt;
    }
    const float sum =
        std::accumulate(distribution.begin(), distribution.end(), 0.0f,
                        [](float total, const auto& entry) { return total + entry.second; });
    if (sum > 0.0f) {
        for (auto& entry : distribution) {
            entry.second /= sum;
        }
        float remainder = DrawShare();
        for (const auto& [key, share] : distribution) {
            remainder -= share;
            if (remainder <= 0.0f) {
                return key;
            }
        }
    }
    // No weight at all, or rounding left a sliver of the draw: any key.
    return distribution[static_cast<std::size_t>(DrawIndex(static_cast<int>(distribution.size())))]
        .first;
}

/// The picks of a new patient's gender and age class.
class DiseaseExtension {
public:
    [[nodiscard]] static NPCGenders PickGender(const Disease& disease);
    [[nodiscard]] static NPCAge PickAge(const Prototypes& prototypes, const Disease& disease);
    [[nodiscard]] static NPCAge FindAge(std::string_view name, bool caseSensetive);
};

}  // namespace QueloHospitalMobile::Prototype
