/*
 * Holds the data of one statistics row and two separate sets of numbered row kinds for the career
 * dialog.
 */
#pragma once

#include <string>

namespace QueloHospitalMobile::Entries {

/// A statistics row of the career dialog.
class StatisticEntry {
public:
    // The values are written out, so reordering the names does not change their numbers.
    enum class Types {
        diseaseTreated = 0,
        medicineProduced = 1,
        medicineUsed = 2,
        diseaseObserved = 3,
        DoctorsCare = 4,
        DoctorsHire = 5,
        DoctorsTrain = 6,
        roomBuild = 7,
        questComplete = 8,
        currencyUse = 9,
    };

    // Takes the strings by value and moves them into the row, which owns its copies.
    StatisticEntry(int id, std::string name, int amount, std::string sprite)
        : ID(id), Name(std::move(name)), Amount(amount), Sprite(std::move(sprite)) {}

    int ID = 0;
    std::string Name;
    int Amount = 0;
    std::string Sprite;
};

/// An achievement row of the career dialog.
class AchievementEntry {
public:
    // Matches the statistics kinds from 0 to 8 but has no currencyUse; the two enums do not
    // convert to each other.
    enum class Types {
        diseaseTreated = 0,
        medicineProduced = 1,
        medicineUsed = 2,
        diseaseObserved = 3,
        DoctorsCare = 4,
        DoctorsHire = 5,
        DoctorsTrain = 6,
        roomBuild = 7,
        questComplete = 8,
    };
};

}  // namespace QueloHospitalMobile::Entries
