/*
 * Gives the fixed pictures and the tints their numeric values, and pairs each value with its
 * spelled name in an EnumTraits specialisation. The enums are what callers pass around, while the
 * traits let code go through all values or turn a name back into one, as the catalogue's lookup by
 * name needs. Enum and table are kept in step by hand, so a change to one has to be made in the
 * other.
 */
#pragma once

#include "foundation/EnumTraits.h"

#include <array>
#include <string_view>
#include <utility>

/// The fixed pictures of the sprite catalogue.
enum class Sprites {
    // The numbers are written out and run from 0 to 32 without a gap. A picture added after the
    // last one takes 33 and also needs its own row in the traits below.
    Experience = 0,
    SoftCurrency = 1,
    HardCurrency = 2,
    Books = 3,
    PinActivity = 4,
    PinUnknownTreatment = 5,
    MedicineQuality1 = 6,
    MedicineQuality2 = 7,
    MedicineQuality3 = 8,
    MedicineProductionSlotBackgroundLocked = 9,
    MedicineProductionSlotBackgroundUnlocked = 10,
    MedicineProductionSlotBackgroundFinished = 11,
    TreatmentTime = 12,
    RecoveryTime = 13,
    UnknownRoomIcon = 14,
    MedShopPackage0 = 15,
    MedShopPackage1 = 16,
    MedShopPackage2 = 17,
    MedShopPackage3 = 18,
    MedShopPackage4 = 19,
    MedShopPackage5 = 20,
    MedicineBackgroundNotAvailable = 21,
    MedicineBackgroundAvailable = 22,
    MedicineBackgroundBest = 23,
    TrainingIcon = 24,
    AngryIcon = 25,
    Sparkle = 26,
    BtnStandardActive = 27,
    BtnStandardInactive = 28,
    Inventory = 29,
    StarWhite = 30,
    EyeCatcherYellow = 31,
    EyeCatcherBlue = 32,
};

/// The colours of slot backgrounds and fill bars.
enum class Tints { Yellow = 0, Grey = 1, LightBlue = 2, DarkBlue = 3, Pink = 4, Green = 5 };

template <>
struct EnumTraits<Sprites> {
    static constexpr std::string_view FullName = "Sprites";
    // The size must equal the number of rows. With a larger size the spare rows are filled with
    // value 0 and an empty name, a second nameless Experience; with a smaller one the table does
    // not compile.
    static constexpr std::array<std::pair<Sprites, std::string_view>, 33> Values{{
        {Sprites::Experience, "Experience"},
        {Sprites::SoftCurrency, "SoftCurrency"},
        {Sprites::HardCurrency, "HardCurrency"},
        {Sprites::Books, "Books"},
        {Sprites::PinActivity, "PinActivity"},
        {Sprites::PinUnknownTreatment, "PinUnknownTreatment"},
        {Sprites::MedicineQuality1, "MedicineQuality1"},
        {Sprites::MedicineQuality2, "MedicineQuality2"},
        {Sprites::MedicineQuality3, "MedicineQuality3"},
        {Sprites::MedicineProductionSlotBackgroundLocked, "MedicineProductionSlotBackgroundLocked"},
        {Sprites::MedicineProductionSlotBackgroundUnlocked,
         "MedicineProductionSlotBackgroundUnlocked"},
        {Sprites::MedicineProductionSlotBackgroundFinished,
         "MedicineProductionSlotBackgroundFinished"},
        {Sprites::TreatmentTime, "TreatmentTime"},
        {Sprites::RecoveryTime, "RecoveryTime"},
        {Sprites::UnknownRoomIcon, "UnknownRoomIcon"},
        {Sprites::MedShopPackage0, "MedShopPackage0"},
        {Sprites::MedShopPackage1, "MedShopPackage1"},
        {Sprites::MedShopPackage2, "MedShopPackage2"},
        {Sprites::MedShopPackage3, "MedShopPackage3"},
        {Sprites::MedShopPackage4, "MedShopPackage4"},
        {Sprites::MedShopPackage5, "MedShopPackage5"},
        {Sprites::MedicineBackgroundNotAvailable, "MedicineBackgroundNotAvailable"},
        {Sprites::MedicineBackgroundAvailable, "MedicineBackgroundAvailable"},
        {Sprites::MedicineBackgroundBest, "MedicineBackgroundBest"},
        {Sprites::TrainingIcon, "TrainingIcon"},
        {Sprites::AngryIcon, "AngryIcon"},
        {Sprites::Sparkle, "Sparkle"},
        {Sprites::BtnStandardActive, "BtnStandardActive"},
        {Sprites::BtnStandardInactive, "BtnStandardInactive"},
        {Sprites::Inventory, "Inventory"},
        {Sprites::StarWhite, "StarWhite"},
        {Sprites::EyeCatcherYellow, "EyeCatcherYellow"},
        {Sprites::EyeCatcherBlue, "EyeCatcherBlue"},
    }};
};

template <>
struct EnumTraits<Tints> {
    static constexpr std::string_view FullName = "Tints";
    // Six rows for the values 0 to 5, under the same size rule as the Sprites table. Each name
    // repeats its enumerator letter for letter, so renaming a tint means changing both.
    static constexpr std::array<std::pair<Tints, std::string_view>, 6> Values{{
        {Tints::Yellow, "Yellow"},
        {Tints::Grey, "Grey"},
        {Tints::LightBlue, "LightBlue"},
        {Tints::DarkBlue, "DarkBlue"},
        {Tints::Pink, "Pink"},
        {Tints::Green, "Green"},
    }};
};
