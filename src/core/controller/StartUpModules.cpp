/*
 * Creates the shared modules, registers each under its interface with the module manager and gives
 * the static data its sources. RegisterSaveStore has to run before RegisterCipherAndChecksum,
 * because the latter attaches the cipher and the key hashing only to a store that Store() can
 * already find. Both read the save secrets from the settings, so the store and the cipher get the
 * same password as long as the settings do not change between the two calls.
 */
#include "core/controller/StartUpModules.h"

#include "core/prototypes/ConfigAssetResources.h"
#include "engine/core/Component.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/Encryption/AESCryptor.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/FileRequest/FileRequestModule.h"
#include "foundation/modules/SaveLoad/EngineSaveStorage.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "foundation/modules/SaveLoad/SaveSecrets.h"
#include "hospital/processes/ProcessModule.h"
#include "tutorial/Controller.h"

#include <memory>
#include <optional>
#include <string_view>

namespace QueloHospitalMobile {

using Orvane::Modules::Core::ModuleManager;
namespace SaveLoad = Orvane::Modules::SaveLoad;

namespace {

// The store reads and writes through these for the whole run.
SaveLoad::EngineSaveFiles& Files() {
    // Made on the first call and kept until the program exits, so the reference handed to the
    // store stays valid however often a store is registered.
    static SaveLoad::EngineSaveFiles files;
    return files;
}

SaveLoad::EngineSavePrefs& Prefs() {
    static SaveLoad::EngineSavePrefs prefs;
    return prefs;
}

}  // namespace

SaveLoad::SaveLoadModule* StartUpModules::RegisterSaveStore() {
    const auto secrets = SaveLoad::SaveSecrets::FromSettings();
    auto store = std::make_shared<SaveLoad::SaveLoadAndBackup>(
        "saveGame.txt", "saveGame_backup.txt", secrets.password, Files(), Prefs());
    // Passed as a callback, so the tutorial's state is read whenever the check is called and not
    // fixed at registration.
    store->SetTutorialCheck([] { return Tutorial::Controller::Instance().IsActive(); });
    ModuleManager::RegisterModule<SaveLoad::ISaveLoadModule>(store);
    // The result comes from the lookup and not from the local pointer, so the caller sees the same
    // store as later users of Store(). The pointer is raw and carries no ownership.
    return Store();
}

void StartUpModules::RegisterCipherAndChecksum() {
    auto checksum = std::make_shared<Orvane::Modules::ChecksumChecker::ChecksumCheckerModule>();
    ModuleManager::RegisterModule<Orvane::Modules::ChecksumChecker::IChecksumCheckerModule>(
        checksum);
    const auto secrets = SaveLoad::SaveSecrets::FromSettings();
    auto cipher = std::make_shared<Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule>(
        secrets.password, secrets.salt);
    ModuleManager::RegisterModule<Orvane::Modules::AdvancedEncryption::IAdvancedEncryptionModule>(
        cipher);
    // With no store registered, the checksum module and the cipher are still available through the
    // manager, but this call connects them to nothing.
    if (auto* store = Store()) {
        store->UseEncryption(cipher);
        store->UseKeyHashing(checksum);
    }
}

void StartUpModules::RegisterFileRequestsAndProcesses(Engine::Component& runner) {
    // The loader reports a text it cannot find as nullopt, which keeps a missing resource distinct
    // from one that has content.
    auto requests = std::make_shared<Orvane::Modules::FileRequest::FileRequestModule>(
        [](std::string_view path) -> std::optional<std::string> {
            if (auto text = Engine::Resources::LoadText(path)) {
                return *text;
            }
            return std::nullopt;
        });
    // Set before the registration, so code that finds the module through the manager does not meet
    // it without a runner.
    requests->SetCoroutineRunner(&runner);
    ModuleManager::RegisterModule<Orvane::Modules::FileRequest::IFileRequestModule>(requests);
    ModuleManager::RegisterModule<Orvane::Modules::Processes::IProcessModule>(
        std::make_shared<Orvane::Modules::Processes::ProcessModule>());
}

void StartUpModules::UseGameResourcesForStaticData() {
    // The data folder's path is read once, during this call, while the lambda looks up a resource
    // each time it is called.
    ConfigAssetResources::Instance().SetSources(
        {Engine::Application::PersistentDataPath(),
         [](const std::string& path) -> std::optional<std::string> {
             if (auto text = Engine::Resources::LoadText(path)) {
                 return *text;
             }
             return std::nullopt;
         }});
}

SaveLoad::SaveLoadModule* StartUpModules::Store() {
    return SaveHandler::Module();
}

std::string StartUpModules::OpenPath() {
    return Engine::Settings::GetString("openPath", "");
}

}  // namespace QueloHospitalMobile
