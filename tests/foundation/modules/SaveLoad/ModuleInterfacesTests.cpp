/*
 * Checks how the typed Set and Get of the save interface reach the virtual SetValue and GetValue
 * below them. RecordingStore notes the type name and the support flag of each such call and keeps
 * the values in a map, so the test can compare what arrived with what was passed in.
 */
#include "foundation/modules/SaveLoad/ISaveLoadAndBackupModule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::SaveLoad::ISaveLoadAndBackupModule;
using Orvane::Modules::SaveLoad::SaveValue;

// Records what the typed operations hand to the store.
class RecordingStore : public ISaveLoadAndBackupModule {
public:
    void OnRegister() override {}
    void OnGameInitialized() override {}
    void Dispose() override {}
    bool UsesEncryption() const override { return false; }
    bool UsesKeyHashing() const override { return false; }
    void UseEncryption(
        std::shared_ptr<Orvane::Modules::AdvancedEncryption::IAdvancedEncryptionModule>) override {}
    void UseKeyHashing(
        std::shared_ptr<Orvane::Modules::ChecksumChecker::IChecksumCheckerModule>) override {}
    void Clear() override { values.clear(); }
    void Save() override {}
    void Load(const std::string&) override {}
    void LoadBackup() override {}

    std::vector<std::string> typeNames;
    std::vector<bool> supportedFlags;
    std::map<std::string, SaveValue> values;

protected:
    void SetValue(const std::string& key, std::string_view typeName,
                  std::optional<SaveValue> value) override {
        // Noted before the check for a value, so an unsupported kind still leaves its name and a
        // false flag, while nothing is stored for it.
        typeNames.emplace_back(typeName);
        supportedFlags.push_back(value.has_value());
        if (value) {
            values[key] = *value;
        }
    }
    std::optional<SaveValue> GetValue(const std::string& key, std::string_view typeName,
                                      bool supported, std::optional<SaveValue> fallback) override {
        typeNames.emplace_back(typeName);
        supportedFlags.push_back(supported);
        const auto found = values.find(key);
        if (found != values.end()) {
            // A stored value is returned whatever type name was asked for; the fake does no type
            // check.
            return found->second;
        }
        if (fallback) {
            // Storing the fallback makes later reads agree with the first: after Get("Missing",
            // 7), a plain Get("Missing") gives 7 too.
            values[key] = *fallback;
        }
        return fallback;
    }
};

TEST(ISaveLoadModule, TypedAccessCarriesTheTypeNameAndValue) {
    RecordingStore store;
    store.Set("Started", std::int32_t{3});
    store.Set("Music", true);
    store.Set("Player", std::string("{}"));
    store.Set("Ratio", 0.5);  // a double is not a save kind
    // Compared before the first Get, because GetValue adds to the same two lists.
    EXPECT_EQ(store.typeNames, (std::vector<std::string>{"System.Int32", "System.Boolean",
                                                         "System.String", "System.Double"}));
    EXPECT_EQ(store.supportedFlags, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(store.Get<std::int32_t>("Started"), 3);
    EXPECT_EQ(store.Get<std::string>("Player", "none"), "{}");
    EXPECT_EQ(store.Get<std::int32_t>("Missing", 7), 7);
    EXPECT_EQ(store.Get<std::int32_t>("Missing"), 7);  // the fallback was stored
    EXPECT_EQ(store.Get<std::string>("Absent"), "");
}

}  // namespace
