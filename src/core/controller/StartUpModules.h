#pragma once

#include <string>

namespace Engine {
class Component;
}
namespace Orvane::Modules::SaveLoad {
class SaveLoadModule;
}

namespace QueloHospitalMobile {

/// Registers the shared modules the game starts with (the save store with its backup, its
/// cipher and key hashing, the file requests and the timed processes) and points the static
/// data at the game's resources and data folder.
class StartUpModules {
public:
    StartUpModules() = delete;

    /// The save store "saveGame.txt" with the backup "saveGame_backup.txt" over the data folder
    /// and the preferences, keyed by the save password of the settings; registered under the
    /// save store's interface.
    static Orvane::Modules::SaveLoad::SaveLoadModule* RegisterSaveStore();
    /// The checksum module and the cipher (same password), which the store then uses for key
    /// hashing and encryption.
    static void RegisterCipherAndChecksum();
    /// The file-request module, running its routines on `runner`, and the process module.
    static void RegisterFileRequestsAndProcesses(Engine::Component& runner);

    /// The static-data tables come from the game's resources, overridden by downloaded tables
    /// in the data folder.
    static void UseGameResourcesForStaticData();

    /// The registered save store, or none.
    [[nodiscard]] static Orvane::Modules::SaveLoad::SaveLoadModule* Store();
    /// The development location the text requests pass along (a setting; may be empty).
    [[nodiscard]] static std::string OpenPath();
};

}  // namespace QueloHospitalMobile
