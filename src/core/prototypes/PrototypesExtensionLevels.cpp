/*
 * Answers queries about player levels, doctor levels, upgrades and process durations from the
 * loaded tables and constants. The level queries scan their table once for its highest level, keep
 * that in a static member where -1 means not yet known, and use it to clamp or compare. The
 * upgrade queries first have the records grouped by type, then search one group. These caches are
 * static and not tied to the Prototypes passed in, so ResetCaches has to run before querying other
 * data.
 */
#include "core/prototypes/Constants.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/TextCase.h"

#include <algorithm>
#include <stdexcept>

namespace QueloHospitalMobile::Prototype {

namespace {

template <typename T>
int HighestLevel(const std::vector<std::shared_ptr<T>>& records, const char* table) {
    // front() below needs a record. The throw leaves the caller's cached maximum at -1, so a later
    // call scans again.
    if (records.empty()) {
        throw Prototypes::PrototypeException(std::string("The table ") + table +
                                             " is empty: there is no highest level");
    }
    int highest = records.front()->Level();
    for (const auto& record : records) {
        highest = std::max(highest, record->Level());
    }
    return highest;
}

template <typename T>
std::shared_ptr<T> FindLevel(const std::vector<std::shared_ptr<T>>& records, int level) {
    for (const auto& record : records) {
        if (record->Level() == level) {
            return record;
        }
    }
    // A gap in the table gives null even for a level within the range, so callers of GetLevel and
    // GetDoctorLevel still have to check the result.
    return nullptr;
}

}  // namespace

std::shared_ptr<LevelDefinition> PrototypesExtension::GetLevel(const Prototypes& prototypes,
                                                               int level) {
    if (maxLevel == -1) {
        maxLevel = HighestLevel(prototypes.Levels(), "Levels");
    }
    // A level out of range gets the nearest end: with a highest level of 50, 0 looks up 1 and 60
    // looks up 50. The inner max keeps the upper bound from falling below 1, as std::clamp is
    // undefined for reversed bounds.
    return FindLevel(prototypes.Levels(), std::clamp(level, 1, std::max(1, maxLevel)));
}

bool PrototypesExtension::IsMaximumLevel(const Prototypes& prototypes, int level) {
    if (maxLevel == -1) {
        maxLevel = HighestLevel(prototypes.Levels(), "Levels");
    }
    return level >= maxLevel;
}

std::shared_ptr<DoctorLevel> PrototypesExtension::GetDoctorLevel(const Prototypes& prototypes,
                                                                 int level) {
    if (maxDoctorLevel == -1) {
        maxDoctorLevel = HighestLevel(prototypes.DoctorLevels(), "DoctorLevels");
    }
    return FindLevel(prototypes.DoctorLevels(), std::clamp(level, 1, std::max(1, maxDoctorLevel)));
}

bool PrototypesExtension::IsMaximumDoctorLevel(const Prototypes& prototypes, int level) {
    if (maxDoctorLevel == -1) {
        maxDoctorLevel = HighestLevel(prototypes.DoctorLevels(), "DoctorLevels");
    }
    return level >= maxDoctorLevel;
}

void PrototypesExtension::InitializeUpgrades(const Prototypes& prototypes) {
    if (upgrades) {
        return;
    }
    // Built whole before it is kept, so an unreadable type fails every query alike.
    std::map<Upgrade::Types, std::vector<std::shared_ptr<Upgrade>>> byType;
    // Both groups must exist even when the table has no such records, because the getters use
    // at(), which throws on an absent key.
    byType[Upgrade::Types::Slot];
    byType[Upgrade::Types::Inventory];
    for (const auto& upgrade : prototypes.Upgrades()) {
        byType[upgrade->UpgradeType()].push_back(upgrade);
    }
    upgrades = std::move(byType);
}

std::shared_ptr<Upgrade> PrototypesExtension::GetSlotCapacityUpgrade(const Prototypes& prototypes,
                                                                     std::string_view target,
                                                                     int level) {
    InitializeUpgrades(prototypes);
    // Targets match regardless of ASCII case, levels exactly; the first match in table order wins.
    const std::string lowerTarget = ToLowerAscii(target);
    for (const auto& upgrade : upgrades->at(Upgrade::Types::Slot)) {
        if (ToLowerAscii(upgrade->Target()) == lowerTarget && upgrade->UpgradeLevel() == level) {
            return upgrade;
        }
    }
    return nullptr;
}

std::shared_ptr<Upgrade> PrototypesExtension::GetInventoryUpgradeForLevel(
    const Prototypes& prototypes, int level) {
    InitializeUpgrades(prototypes);
    for (const auto& upgrade : upgrades->at(Upgrade::Types::Inventory)) {
        if (upgrade->UpgradeLevel() == level) {
            return upgrade;
        }
    }
    return nullptr;
}

float PrototypesExtension::GetProcessDuration(ProcessTypes type) {
    switch (type) {
        case ProcessTypes::Recovery:
            return Constants::Instance().Get("DurationRecovery");
        case ProcessTypes::Investigation:
            return Constants::Instance().Get("DurationInvestigation");
        case ProcessTypes::Observation:
            return Constants::Instance().Get("DurationObservation");
        case ProcessTypes::DoctorHire_t1:
            throw std::invalid_argument("Unsupported type! DoctorHire_t1");
        case ProcessTypes::DoctorHire_t2:
            throw std::invalid_argument("Unsupported type! DoctorHire_t2");
        case ProcessTypes::DoctorHire_t3:
            throw std::invalid_argument("Unsupported type! DoctorHire_t3");
    }
    // Reached only by a value cast from outside the enumerators, since each of those returns or
    // throws above.
    throw std::invalid_argument("Unsupported type! " + std::to_string(static_cast<int>(type)));
}

}  // namespace QueloHospitalMobile::Prototype
