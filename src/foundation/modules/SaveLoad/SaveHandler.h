#pragma once

#include "foundation/modules/SaveLoad/SaveLoadModule.h"

/// The way every part of the game reaches the save store.
class SaveHandler {
public:
    SaveHandler() = delete;

    /// The store registered under ISaveLoadModule when it is a SaveLoadModule, else none. Looked
    /// up on every use, so a store registered later or replaced is found.
    [[nodiscard]] static Orvane::Modules::SaveLoad::SaveLoadModule* Module();

    [[nodiscard]] static bool CreatedFirstPatient();
    static void SetCreatedFirstPatient(bool value);
};
