/*
 * Looks up records in the tables of a Prototypes object: quests by slot, achievements by
 * condition, login rewards by day, diseases and medicines by room. The achievement lookups share
 * one cache, grouped by lower-case condition, and call InitializeAchievements before they read it.
 * The other methods scan their table on each call, and their lists keep the table's order. A
 * lookup without a match throws in some methods and returns null or an empty list in others, so a
 * caller has to know which kind it uses.
 */
#include "core/exceptions/PrototypesException.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/TextCase.h"

#include <algorithm>
#include <stdexcept>

namespace QueloHospitalMobile::Prototype {

// A later quest replaces the one found when its level is at least as high. With quests at levels
// 1, 5, 5 and 10 in the slot and an unlockLevel of 7, the second level 5 quest is returned. If the
// slot has no quest at or below the level, the method throws, so callers need no null check.
std::shared_ptr<Quest> PrototypesExtension::FindQuestForSlot(const Prototypes& prototypes,
                                                             int unlockLevel, int slot) {
    // The quest of the highest unlock level reached, and of those the last in the table.
    std::shared_ptr<Quest> found;
    for (const auto& quest : prototypes.Quests()) {
        if (quest->Slot() == slot && quest->UnlockLevel() <= unlockLevel &&
            (!found || quest->UnlockLevel() >= found->UnlockLevel())) {
            found = quest;
        }
    }
    if (!found) {
        throw std::invalid_argument("Unable to find quest for Slot = " + std::to_string(slot) +
                                    " and UnlockLevel = " + std::to_string(unlockLevel));
    }
    return found;
}

// Fills the cache once: while it holds entries a further call changes nothing, even with another
// Prototypes object, until ResetCaches clears it. Conditions stay in the order in which the table
// first names them, and spellings that differ only in ASCII case share a group.
void PrototypesExtension::InitializeAchievements(const Prototypes& prototypes) {
    if (!achievements.empty()) {
        return;
    }
    for (const auto& achievement : prototypes.Achievements()) {
        const std::string condition = ToLowerAscii(achievement->Condition());
        auto it = std::find_if(achievements.begin(), achievements.end(),
                               [&](const auto& entry) { return entry.first == condition; });
        if (it == achievements.end()) {
            achievements.emplace_back(condition, std::vector<std::shared_ptr<Achievement>>{});
            it = std::prev(achievements.end());
        }
        it->second.push_back(achievement);
    }
    for (auto& [condition, group] : achievements) {
        // GetAchievement depends on this order, because it takes the first tier that fits and
        // falls back on the last. The stable sort keeps table order among equal tiers.
        std::stable_sort(group.begin(), group.end(),
                         [](const auto& a, const auto& b) { return a->Tier() < b->Tier(); });
    }
}

std::vector<std::string> PrototypesExtension::GetAchievementConditions(
    const Prototypes& prototypes) {
    InitializeAchievements(prototypes);
    std::vector<std::string> conditions;
    conditions.reserve(achievements.size());
    for (const auto& entry : achievements) {
        conditions.push_back(entry.first);
    }
    return conditions;
}

// The reference points into the shared cache, so it must not be kept across ResetCaches. An
// unknown condition throws here, whereas GetAchievement returns null for it.
const std::vector<std::shared_ptr<Achievement>>& PrototypesExtension::GetAchievementsForCondition(
    const Prototypes& prototypes, std::string_view condition) {
    InitializeAchievements(prototypes);
    const std::string lower = ToLowerAscii(condition);
    for (const auto& entry : achievements) {
        if (entry.first == lower) {
            return entry.second;
        }
    }
    throw std::invalid_argument("Unable to find achievment condition! " + std::string(condition));
}

std::shared_ptr<Achievement> PrototypesExtension::GetAchievement(const Prototypes& prototypes,
                                                                 std::string_view condition,
                                                                 float amount) {
    InitializeAchievements(prototypes);
    const std::string lower = ToLowerAscii(condition);
    for (const auto& [key, group] : achievements) {
        if (key != lower || group.empty()) {
            continue;
        }
        // With tiers of 10, 50 and 100, an amount of 30 gives the tier of 50, and so does exactly
        // 50. An amount of 500 matches none and gets the last tier.
        for (const auto& achievement : group) {
            if (static_cast<float>(achievement->Amount()) >= amount) {
                return achievement;
            }
        }
        return group.back();
    }
    return nullptr;
}

std::vector<std::shared_ptr<Statistic>> PrototypesExtension::GetPlayerStatistics(
    const Prototypes& prototypes) {
    std::vector<std::shared_ptr<Statistic>> statistics;
    for (const auto& statistic : prototypes.Conditions()) {
        if (statistic->Visibility() == Statistic::Visibilities::Internal) {
            statistics.push_back(statistic);
        }
    }
    return statistics;
}

// Returns null for a day without a reward; if two rewards name the same day, the first in the
// table wins.
std::shared_ptr<DailyLoginReward> PrototypesExtension::GetDailyLoginRewardForDay(
    const Prototypes& prototypes, int day) {
    for (const auto& reward : prototypes.DailyLoginRewards()) {
        if (reward->Day() == day) {
            return reward;
        }
    }
    return nullptr;
}

// The room id is compared exactly, without the lower-casing used for achievement conditions.
std::vector<std::shared_ptr<Disease>> PrototypesExtension::GetDiseases(const Prototypes& prototypes,
                                                                       std::string_view roomId) {
    std::vector<std::shared_ptr<Disease>> diseases;
    for (const auto& disease : prototypes.Diseases()) {
        if (disease->Room() == roomId) {
            diseases.push_back(disease);
        }
    }
    return diseases;
}

std::vector<std::shared_ptr<Medicine>> PrototypesExtension::GetMedicinesByTreatmentRoom(
    const Prototypes& prototypes, std::string_view roomId) {
    std::vector<std::shared_ptr<Medicine>> medicines;
    for (const auto& medicine : prototypes.Medicines()) {
        if (medicine->Room() == roomId) {
            medicines.push_back(medicine);
        }
    }
    return medicines;
}

// A medicine names two rooms: this method matches ProductionRoom, while
// GetMedicinesByTreatmentRoom matches Room.
std::vector<std::shared_ptr<Medicine>> PrototypesExtension::GetMedicinesByProductionRoom(
    const Prototypes& prototypes, std::string_view roomId) {
    std::vector<std::shared_ptr<Medicine>> medicines;
    for (const auto& medicine : prototypes.Medicines()) {
        if (medicine->ProductionRoom() == roomId) {
            medicines.push_back(medicine);
        }
    }
    return medicines;
}

// Disease and medicine are linked only by an equal Room, and the first such medicine in the table
// is taken. An unknown disease id throws, but a known disease without a medicine gives null, which
// GetUnlockedPrototypes checks for.
std::shared_ptr<Medicine> PrototypesExtension::GetMedicineCuringDisease(
    const Prototypes& prototypes, std::string_view diseaseId) {
    const auto disease = prototypes.Get<Disease>(diseaseId);
    if (!disease) {
        throw Exception::PrototypesException("Unable to find disease with id = " +
                                             std::string(diseaseId));
    }
    for (const auto& medicine : prototypes.Medicines()) {
        if (medicine->Room() == disease->Room()) {
            return medicine;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<MedicineQuality>> PrototypesExtension::GetProducibleMedicineQualities(
    const Prototypes& prototypes) {
    std::vector<std::shared_ptr<MedicineQuality>> qualities;
    for (const auto& quality : prototypes.MedicineQualities()) {
        if (quality->Producible()) {
            qualities.push_back(quality);
        }
    }
    return qualities;
}

}  // namespace QueloHospitalMobile::Prototype
