#include "engine/log/LogCapture.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/MemorySaveStorage.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "hospital/Medicines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::Core::ModuleManager;
using Orvane::Modules::SaveLoad::ISaveLoadModule;
using Orvane::Modules::SaveLoad::SaveLoadAndBackup;
using QueloHospitalMobile::Medicine::Medicines;

// The saved stock is player data: whatever it holds, loading ends with a stock whose amounts
// are whole, not negative and countable, and a record that cannot be read leaves the stock
// empty instead of half read.
TEST(Medicines, LoadReadsTheSavedStockWholeOrNotAtAll) {
    struct Case {
        const char* name;
        std::string saved;
        int collected;  // the whole stock after loading
        int general;    // of "med_general_medical_practice" in quality 0
        bool refused;   // an error names the unreadable record
    };
    const std::string big = "2147483647";
    const std::vector<Case> cases = {
        {"nothing saved", "", 0, 0, false},
        {"two medicines",
         R"({"data":[{"id":"med_general_medical_practice","quality":0,"amount":5},)"
         R"({"id":"med_cardiology","quality":2,"amount":3}]})",
         8, 5, false},
        {"one medicine in two entries",
         R"({"data":[{"id":"med_general_medical_practice","quality":0,"amount":2},)"
         R"({"id":"med_general_medical_practice","quality":0,"amount":4}]})",
         6, 6, false},
        {"one medicine past the largest count",
         R"({"data":[{"id":"med_general_medical_practice","quality":0,"amount":)" + big +
             R"(},{"id":"med_general_medical_practice","quality":0,"amount":1}]})",
         0, 0, true},
        {"the stock past the largest count",
         R"({"data":[{"id":"med_general_medical_practice","quality":0,"amount":)" + big +
             R"(},{"id":"med_cardiology","quality":0,"amount":1}]})",
         0, 0, true},
        {"a negative amount",
         R"({"data":[{"id":"med_general_medical_practice","quality":0,"amount":-5}]})", 0, 0, true},
        {"a fraction",
         R"({"data":[{"id":"med_general_medical_practice","quality":0,"amount":2.5}]})", 0, 0,
         true},
        {"an amount beyond any count",
         R"({"data":[{"id":"med_general_medical_practice","quality":0,"amount":1e30}]})", 0, 0,
         true},
        {"a quality beyond any number",
         R"({"data":[{"id":"med_general_medical_practice","quality":4294967296,"amount":1}]})", 0,
         0, true},
        {"a damaged entry after a good one",
         R"({"data":[{"id":"med_general_medical_practice","quality":0,"amount":5},)"
         R"({"id":7,"quality":0,"amount":1}]})",
         0, 0, true},
        {"no list", R"({"data":{"id":"med_general_medical_practice","quality":0,"amount":5}})", 0,
         0, true},
        {"not JSON", "{\"data\":[", 0, 0, true},
    };
    QueloTest::MemorySaveFiles files;
    QueloTest::MemorySavePrefs prefs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<SaveLoadAndBackup>("saveGame.txt", "saveGame_backup.txt",
                                                         "pw", files, prefs);
        ModuleManager::RegisterModule<ISaveLoadModule>(store);
        if (!c.saved.empty()) {
            store->Set<std::string>("Medicines", c.saved);
        }
        auto& medicines = Medicines::Instance();
        medicines.Reset();
        Engine::LogCapture log;
        medicines.Load();
        EXPECT_TRUE(medicines.IsLoaded());
        EXPECT_EQ(medicines.CollectedCount(), c.collected);
        EXPECT_EQ(medicines.Amount("med_general_medical_practice", 0), c.general);
        EXPECT_EQ(log.Contains("[Medicines.Load : the saved stock is unreadable]"), c.refused);
        medicines.Reset();
        ModuleManager::UnregisterAllModules();
    }
}

}  // namespace
