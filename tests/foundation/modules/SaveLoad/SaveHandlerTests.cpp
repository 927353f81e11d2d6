/*
 * Checks that SaveHandler finds its store through ModuleManager by interface, and that its static
 * accessors give a null module and a false flag while no such store is registered. The steps build
 * on one another: nothing registered, the wrong interface, the right one, then everything
 * unregistered.
 */
#include "MemorySaveStorage.h"

#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"

#include <gtest/gtest.h>

namespace {

using Orvane::Modules::Core::ModuleManager;
using Orvane::Modules::SaveLoad::ISaveLoadAndBackupModule;
using Orvane::Modules::SaveLoad::ISaveLoadModule;
using Orvane::Modules::SaveLoad::SaveLoadAndBackup;

TEST(SaveHandler, FindsTheStoreRegisteredAsISaveLoadModuleOnly) {
    QueloTest::MemorySaveFiles files;
    QueloTest::MemorySavePrefs prefs;
    EXPECT_EQ(SaveHandler::Module(), nullptr);
    EXPECT_FALSE(SaveHandler::CreatedFirstPatient());

    auto other = std::make_shared<SaveLoadAndBackup>("a.txt", "b.txt", "pw", files, prefs);
    // This object has the same class as the store below, so a lookup by class would find it; the
    // interface it is registered under must decide.
    ModuleManager::RegisterModule<ISaveLoadAndBackupModule>(other);
    EXPECT_EQ(SaveHandler::Module(), nullptr);

    auto store = std::make_shared<SaveLoadAndBackup>("saveGame.txt", "saveGame_backup.txt", "pw",
                                                     files, prefs);
    ModuleManager::RegisterModule<ISaveLoadModule>(store);
    EXPECT_EQ(SaveHandler::Module(), store.get());
    SaveHandler::SetCreatedFirstPatient(true);
    EXPECT_TRUE(SaveHandler::CreatedFirstPatient());
    EXPECT_TRUE(store->IsDirty());

    ModuleManager::UnregisterAllModules();
    EXPECT_EQ(SaveHandler::Module(), nullptr);
}

}  // namespace
