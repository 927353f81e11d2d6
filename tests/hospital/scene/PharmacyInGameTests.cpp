// The pharmacy in the scene "Game", headless on the fake clock: the starting stock, and a
// queue of two productions that the room's refresher ends one after the other, saved and read
// back by a second run in the same data folder.
#include "support/TowerRooms.h"

#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/Production.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Medicine::MedicineData;
using QueloHospitalMobile::Medicine::Medicines;
namespace Prototype = QueloHospitalMobile::Prototype;

class PharmacyInGameTest : public QueloTest::GameSceneTest {
protected:
    void Start() {
        LoadGame();
        ASSERT_GT(RunUntilRunning(), 0);
        Frames(1);
    }
    /// Runs the game for `seconds`, the clock moving with the frames.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 30.0);
        for (int i = 0; i < frames; ++i) {
            // A frame is 1/30 s: 33, 33 and 34 ms.
            clock.Advance(std::chrono::milliseconds{i % 3 == 2 ? 34 : 33});
            Frames(1);
        }
    }
    static std::shared_ptr<MedicineData> Stack(int quality, int room) {
        const auto& prototypes = Prototype::Prototypes::Instance();
        return std::make_shared<MedicineData>(
            room, prototypes.Get<Prototype::Medicine>("med_general_medical_practice"),
            prototypes.Get<Prototype::MedicineQuality>(std::to_string(quality)), 0);
    }
};

TEST_F(PharmacyInGameTest, TheRefresherEndsAQueueBackToBackAndASecondRunReadsItBack) {
    Start();
    auto& medicines = Medicines::Instance();
    // The starting stock: one reward per quality.
    ASSERT_EQ(medicines.Data().size(), 4U);
    EXPECT_EQ(medicines.CollectedCount(), 5 + 3 + 2 + 1);

    auto& pharmacy = QueloTest::TowerRooms::Place(*HospitalController::Instance()->Active(), 0,
                                                  true, "pharmacy_04");
    Frames(2);
    const int id = pharmacy.Identifier();
    QueloHospitalMobile::Game::Current()->Balances().Add(Currencies::SoftCurrency, 1000);

    std::vector<std::pair<std::shared_ptr<MedicineData>, Engine::UtcTime>> produced;
    auto connection = medicines.Produced.Add(
        [&](const auto& stack) { produced.emplace_back(stack, Engine::Clock::UtcNow()); });
    const auto first = Stack(0, id);
    const auto second = Stack(1, id);
    const auto queued = Engine::Clock::UtcNow();
    ASSERT_TRUE(medicines.Stack(first));
    ASSERT_TRUE(medicines.Stack(second));
    EXPECT_TRUE(pharmacy.IsProducing());
    // The refresher wakes about a second after each end.
    Run(160);
    ASSERT_EQ(produced.size(), 1U);
    EXPECT_EQ(produced[0].first, first);
    EXPECT_NEAR(std::chrono::duration<double>(produced[0].second - queued).count(), 155.0, 1.0);
    EXPECT_TRUE(second->Current()->HasStarted());
    Run(385);
    ASSERT_EQ(produced.size(), 2U);
    EXPECT_NEAR(std::chrono::duration<double>(produced[1].second - queued).count(),
                154.0 + 385.0 + 1.0, 1.0);
    EXPECT_FALSE(pharmacy.IsProducing());

    // Collected at the room's capacity.
    const int xp = QueloHospitalMobile::Game::Current()->Player().Get(Currencies::Experience);
    first->Current()->Collect();
    EXPECT_EQ(first->Amount(), 2);
    EXPECT_EQ(QueloHospitalMobile::Game::Current()->Player().Get(Currencies::Experience), xp + 2);

    // Two more queued, then the game ends; the second run reads the stock and the queue back.
    ASSERT_TRUE(medicines.Stack(Stack(0, id)));
    ASSERT_TRUE(medicines.Stack(Stack(0, id)));
    const auto summary = [](const Medicines& stock) {
        std::vector<std::string> lines;
        for (const auto& stack : stock.Data()) {
            lines.push_back(stack->ToString() + " amount " + std::to_string(stack->Amount()) +
                            (stack->Current()
                                 ? " production " + std::to_string(stack->Current()->Id()) + " " +
                                       stack->Current()->CreationTimeText()
                                 : std::string(" reward")));
        }
        return lines;
    };
    const auto before = summary(medicines);
    QueloHospitalMobile::StartUpModules::Store()->Save();
    connection.Disconnect();
    scenes = nullptr;
    loop = nullptr;
    game.reset();
    clock.Advance(std::chrono::seconds{400});  // both end while away
    game = std::make_unique<Quelo::GameHarness>(Quelo::GameHarness::Folders{
        data.Path(), data / "settings.json", QueloTest::ResourcesDir()});
    game->LeaveOutTutorialScripts();
    game->StartHeadless();
    scenes = &game->Scenes();
    loop = &game->Loop();
    std::vector<std::shared_ptr<MedicineData>> producedAgain;
    auto producedAgainConnection = Medicines::Instance().Produced.Add(
        [&](const auto& stack) { producedAgain.push_back(stack); });
    Start();
    Run(5);
    const auto& stock = Medicines::Instance();
    EXPECT_EQ(summary(stock), before);
    ASSERT_EQ(stock.Data().size(), 8U);
    // The running one was over while away: the pharmacy's pin handler, set up with its room,
    // ends it at once and starts the one after it, also over, which the refresher's tick then
    // ends with `Produced`.
    ASSERT_EQ(producedAgain.size(), 1U);
    EXPECT_EQ(producedAgain[0], stock.Data()[7]);
    EXPECT_TRUE(stock.Data()[6]->Current()->HasEnded());
    EXPECT_TRUE(stock.Data()[7]->Current()->HasEnded());
    EXPECT_FALSE(stock.IsProducing(id));
}

}  // namespace
