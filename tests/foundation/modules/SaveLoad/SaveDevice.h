/*
 * Puts in-memory files and preferences, a cipher and a store together as one device that can be
 * launched repeatedly. Launch rebuilds the store while the files and the stored preferences
 * remain, so a test can see what lasts from one run to the next. Encrypt and Read use the store's
 * own cipher and password, to plant saves and to inspect them.
 */
#pragma once

#include "MemorySaveStorage.h"

#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "foundation/modules/SaveLoad/SaveText.h"

#include <memory>
#include <string>

namespace QueloTest {

using Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule;
using Orvane::Modules::ChecksumChecker::ChecksumCheckerModule;
using Orvane::Modules::SaveLoad::SaveLoadAndBackup;
using Orvane::Modules::SaveLoad::SaveTable;
using Orvane::Modules::SaveLoad::SaveText;

inline constexpr const char* kPassword = "rtyu5678";
inline constexpr Orvane::Modules::AdvancedEncryption::SaveSalt kSalt{9, 8, 7, 6, 5, 4, 3, 2};
inline constexpr const char* kSave = "saveGame.txt";
inline constexpr const char* kBackup = "saveGame_backup.txt";

// Gives the same hash as the store uses for its keys, so tests can write and look up entries by
// hashed name.
inline std::string Hash(const std::string& key) {
    ChecksumCheckerModule hasher;
    return hasher.CreateHashFromString(key, "SHA256");
}

/// One device: its data folder and preferences, on which stores are started as the game would
/// after each launch.
struct Device {
    QueloTest::MemorySaveFiles files;
    QueloTest::MemorySavePrefs prefs;
    std::shared_ptr<AdvancedEncryptionModule> cipher =
        std::make_shared<AdvancedEncryptionModule>(kPassword, kSalt);
    // Declared last, so it is destroyed before the files and preferences it was given.
    std::unique_ptr<SaveLoadAndBackup> store;

    /// A new launch: what the preferences held in memory but never flushed is gone.
    SaveLoadAndBackup& Launch(bool encrypted = true) {
        // The old store goes before the preferences are reset beneath it. A reference returned by
        // an earlier Launch is invalid from here on.
        store.reset();
        prefs.Relaunch();
        store = std::make_unique<SaveLoadAndBackup>(kSave, kBackup, kPassword, files, prefs);
        if (encrypted) {
            store->UseEncryption(cipher);
        }
        store->UseKeyHashing(std::make_shared<ChecksumCheckerModule>());
        return *store;
    }

    [[nodiscard]] std::string Encrypt(const std::string& plain) const {
        return cipher->EncryptString(plain, kPassword, false);
    }
    // The table is keyed by hashed names, so an entry is found with Hash("Gold") and not with
    // "Gold".
    [[nodiscard]] SaveTable Read(const std::string& encrypted) const {
        SaveTable table;
        SaveText::Parse(cipher->DecryptString(encrypted, kPassword, false), table);
        return table;
    }
};

}  // namespace QueloTest
