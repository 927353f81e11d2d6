/*
 * Names the static-data tables and maps each enum value to its text. The value of an enumerator is
 * the index of its name in the array, so the enum and the array form one list written twice and
 * must keep the same order.
 */
#pragma once

#include <array>
#include <string_view>

/// The static-data tables; a value's name is its resource and override file name.
enum class Tables {
    Achievements = 0,
    Medicines = 1,
    Constants = 2,
    DoctorLevels = 3,
    Quests = 4,
    DiseaseQualities = 5,
    PaymentRewards = 6,
    MedicineQualities = 7,
    Upgrades = 8,
    DoctorAttributes = 9,
    QuestGoals = 10,
    Conditions = 11,
    PaymentOffers = 12,
    Levels = 13,
    Rooms = 14,
    Diseases = 15,
    PaymentSales = 16,
    Processes = 17,
    DailyLoginRewards = 18,
};

// Entry n belongs to the enumerator with value n: PaymentSales is 16, and index 16 holds
// "PaymentSales". A new table needs its name at the matching place and a larger size. If the size
// grows without a name, the last entry is an empty string and the compiler says nothing.
inline constexpr std::array<std::string_view, 19> kTableNames = {"Achievements",
                                                                 "Medicines",
                                                                 "Constants",
                                                                 "DoctorLevels",
                                                                 "Quests",
                                                                 "DiseaseQualities",
                                                                 "PaymentRewards",
                                                                 "MedicineQualities",
                                                                 "Upgrades",
                                                                 "DoctorAttributes",
                                                                 "QuestGoals",
                                                                 "Conditions",
                                                                 "PaymentOffers",
                                                                 "Levels",
                                                                 "Rooms",
                                                                 "Diseases",
                                                                 "PaymentSales",
                                                                 "Processes",
                                                                 "DailyLoginRewards"};

// The index is not checked, so the argument has to be one of the enumerators and not a number cast
// to Tables. Being constexpr, the lookup can also run at compile time.
[[nodiscard]] constexpr std::string_view TableName(Tables table) {
    return kTableNames[static_cast<std::size_t>(table)];
}
