/*
 * Builds the world the pharmacy tests run in. SetUp wires a save store, a player profile and one
 * room into singletons and static hooks that outlive a single test, and TearDown takes them out
 * again. The stock finds its rooms through a callback into the fixture's own list, so a test
 * changes the tower by adding to that list. The fixture owns the rooms, while tests work with
 * plain pointers to them.
 */
#pragma once

#include "characters/ShippedStaticData.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/time/Clock.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/MemorySaveStorage.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/ProcessTypes.h"
#include "hospital/processes/Production.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace QueloTest {

/// A running game that is only a player profile: what prices charge and experience pays into.
class ProfileGame final : public QueloHospitalMobile::Game {
public:
    // The current game is one global pointer: a second ProfileGame would take it over, and
    // destroying either one leaves no current game.
    ProfileGame() { SetCurrent(this); }
    ~ProfileGame() { SetCurrent(nullptr); }

    [[nodiscard]] QueloHospitalMobile::Core::Player& Player() const override { return player; }
    // Wallet and player are the same object, so a price charged here shows at once in Player().
    [[nodiscard]] QueloHospitalMobile::Core::Wallet& Balances() const override { return player; }
    // A reference leaves no null to return, so code that needs a runner fails its test by
    // exception.
    [[nodiscard]] Engine::Component& Runner() override { throw std::logic_error("no runner"); }
    void SetMode(Modes) override {}
    [[nodiscard]] Modes Mode() const override { return Modes::Balancing; }
    [[nodiscard]] QueloHospitalMobile::Events::RaycastHandler* RaycastHandler() const override {
        return nullptr;
    }
    [[nodiscard]] Engine::Button* timeSkip() const override { return nullptr; }
    void PerformPause(bool) override {}
    void PerformResume() override {}
    void PerformSave() override {}
    void PerformEnd(bool) override {}
    void AddAutoCollectable(QueloHospitalMobile::Hospital::UI::Pin&) override {}
    void ShowAds() override {}
    void AddBoost(QueloHospitalMobile::Boosters::Boosts) override {}
    void SetIsVideoActive(bool) override {}

private:
    // Mutable because the const overrides above hand out a reference that callers may change.
    mutable QueloHospitalMobile::Core::Player player;
};

/// The shipped static data, a fake clock at 2026-01-01 10:00:00 UTC, a save store in memory, a
/// player profile and a tower of one "pharmacy_04" (identifier 11) the stock sees.
class PharmacyTest : public ShippedStaticDataTest {
protected:
    using Medicines = QueloHospitalMobile::Medicine::Medicines;
    using MedicineData = QueloHospitalMobile::Medicine::MedicineData;
    using Room = QueloHospitalMobile::Hospital::Data::HospitalDataRoom;

    PharmacyTest() : ShippedStaticDataTest(3) {}

    void SetUp() override {
        ShippedStaticDataTest::SetUp();
        Orvane::Modules::Processes::GameTime::SetControllerForTests(true);
        QueloHospitalMobile::Processes::RegisterProcessTypes();
        store = std::make_shared<Orvane::Modules::SaveLoad::SaveLoadAndBackup>(
            "saveGame.txt", "saveGame_backup.txt", "pw", files, prefs);
        Orvane::Modules::Core::ModuleManager::RegisterModule<
            Orvane::Modules::SaveLoad::ISaveLoadModule>(store);
        game = std::make_unique<ProfileGame>();
        pharmacy = AddRoom("pharmacy_04", 11);
        // Reads the list when called, so rooms added later are included. It appends without
        // clearing `out`, and the pointers stay owned by `rooms`.
        Medicines::TowerRooms = [this](std::vector<Room*>& out) {
            for (const auto& room : rooms) {
                out.push_back(room.get());
            }
        };
        // The stock is a singleton; this drops what an earlier test left in it.
        Medicines::Instance().Reset();
    }
    void TearDown() override {
        // The stock is emptied while its rooms, game and store still exist. The callback goes
        // next, since it captures this fixture.
        Medicines::Instance().Reset();
        Medicines::TowerRooms = nullptr;
        game.reset();
        Orvane::Modules::Core::ModuleManager::UnregisterAllModules();
        Orvane::Modules::Processes::GameTime::SetControllerForTests(std::nullopt);
        ShippedStaticDataTest::TearDown();
    }

    // The returned pointer stays valid for the whole test: growing the list moves the shared
    // pointers, not the rooms. Nothing here stops two rooms from sharing an identifier.
    Room* AddRoom(const std::string& roomId, int identifier) {
        auto room = std::make_shared<Room>();
        room->SetRoomId(roomId);
        room->SetIdentifier(identifier);
        rooms.push_back(room);
        return room.get();
    }

    static Engine::UtcTime At(int hour, int minute, int second) {
        using namespace std::chrono;
        // Parts are added as durations without range checks, so At(24, 0, 0) is midnight of
        // January 2.
        return sys_days{year{2026} / 1 / 1} + hours{hour} + minutes{minute} + seconds{second};
    }

    // Only builds the stack and adds nothing to the stock. The quality prototype is looked up by
    // its number as text, so 2 becomes "2".
    static std::shared_ptr<MedicineData> Stack(const std::string& medicine, int quality,
                                               int room = 11, int amount = 0) {
        const auto& prototypes = QueloHospitalMobile::Prototype::Prototypes::Instance();
        return std::make_shared<MedicineData>(
            room, prototypes.Get<QueloHospitalMobile::Prototype::Medicine>(medicine),
            prototypes.Get<QueloHospitalMobile::Prototype::MedicineQuality>(
                std::to_string(quality)),
            amount);
    }
    static std::shared_ptr<MedicineData> Reward(const std::string& medicine, int quality,
                                                int amount) {
        // Room 0 replaces the default 11, so the reward does not name the fixture's pharmacy.
        auto stack = Stack(medicine, quality, 0, amount);
        Medicines::Instance().AddMedicineAsReward(stack);
        return stack;
    }

    /// A stock that has read nothing, so it saves.
    static void LoadEmpty() { Medicines::Instance().Load(); }

    // Reads from the store and not from the stock, so a test sees what was really handed over for
    // saving.
    std::string Saved(const char* key = Medicines::kSaveKey) {
        return store->Get<std::string>(key);
    }

    Engine::FakeClock clock{At(10, 0, 0)};
    QueloTest::MemorySaveFiles files;
    QueloTest::MemorySavePrefs prefs;
    // Declared after the files and prefs it is built on, so it is destroyed before them.
    std::shared_ptr<Orvane::Modules::SaveLoad::SaveLoadAndBackup> store;
    std::unique_ptr<ProfileGame> game;
    std::vector<std::shared_ptr<Room>> rooms;
    // Not an owner: points into `rooms`, and is null until SetUp has run.
    Room* pharmacy = nullptr;
};

}  // namespace QueloTest
