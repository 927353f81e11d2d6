// The medicine stock of a big hospital: 2,000 stacks, 200 of them productions queued in 20
// pharmacies (one running in each). A frame of the tutorial's tick of the stock, the queries a
// pharmacy's refresher makes at a wake-up (its room's stacks in production, their ticks), and
// the stock's saved text against nlohmann's dump of the same document.

#include "AllocationCounter.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/ProcessTypes.h"
#include "hospital/processes/Production.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Medicine::MedicineData;
using QueloHospitalMobile::Medicine::Medicines;
using Room = QueloHospitalMobile::Hospital::Data::HospitalDataRoom;
namespace Prototype = QueloHospitalMobile::Prototype;

// The rooms get the identifiers 1000 to 1019, so the stacks' room numbers and the wake-up loop's
// range both follow this count.
constexpr int kPharmacies = 20;
constexpr int kQueued = 10;  // per pharmacy
// Total of both kinds: 20 * 10 = 200 stacks go through the production queue and the remaining
// 1,800 are added as rewards.
constexpr int kStacks = 2000;

/// A running game that is only a player profile: what the productions are charged from.
class ProfileGame final : public QueloHospitalMobile::Game {
public:
    // Registers itself as the current game for as long as it lives; the destructor clears the
    // registration so no pointer to a dead object stays behind.
    ProfileGame() { SetCurrent(this); }
    ~ProfileGame() { SetCurrent(nullptr); }
    [[nodiscard]] QueloHospitalMobile::Core::Player& Player() const override { return player; }
    // The same object as Player(), so currency added through one accessor is the balance seen
    // through the other.
    [[nodiscard]] QueloHospitalMobile::Core::Wallet& Balances() const override { return player; }
    // The return type is a reference, so there is no null to hand back; a caller that needs a
    // runner gets an exception.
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
    // Mutable because the const accessors above hand out a non-const reference to it.
    mutable QueloHospitalMobile::Core::Player player;
};

/// The shipped static data, a fake clock, 20 pharmacies and the stock described above.
struct Setting {
    Setting() {
        Engine::Log::SetStderrEnabled(false);
        Orvane::Modules::Processes::GameTime::SetControllerForTests(true);
        QueloHospitalMobile::Processes::RegisterProcessTypes();
        QueloHospitalMobile::Processes::ProcessMediator::Reset();
        // Maps a resource path to a JSON file under QH_RESOURCES_DIR. A file that cannot be opened
        // yields nullopt, which stays distinct from an empty file.
        ConfigAssetResources::Instance().SetSources(
            {{}, [](const std::string& path) -> std::optional<std::string> {
                 std::ifstream in(std::string(QH_RESOURCES_DIR) + "/" + path + ".json");
                 if (!in) {
                     return std::nullopt;
                 }
                 std::stringstream text;
                 text << in.rdbuf();
                 return text.str();
             }});
        Prototype::Prototypes::Instance().Initialize();
        auto& constants = Prototype::Constants::Instance();
        constants.Reset();
        constants.EnableInitialisation();
        constants.Initialize();
        for (int i = 0; i < kPharmacies; ++i) {
            auto room = std::make_shared<Room>();
            room->SetRoomId("pharmacy_04");
            room->SetIdentifier(1000 + i);
            rooms.push_back(room);
        }
        // The hook captures this and passes out raw pointers, while the rooms vector keeps
        // ownership. It must therefore not be called once this object is gone.
        Medicines::TowerRooms = [this](std::vector<Room*>& out) {
            for (const auto& room : rooms) {
                out.push_back(room.get());
            }
        };
        auto& medicines = Medicines::Instance();
        medicines.Reset();
        medicines.Load();
        // Credited before the loop below, since queueing productions draws on this balance.
        game.Player().Add(Currencies::SoftCurrency, 1000000);
        const auto& prototypes = Prototype::Prototypes::Instance();
        const auto medicine = prototypes.Get<Prototype::Medicine>("med_general_medical_practice");
        const auto quality = prototypes.Get<Prototype::MedicineQuality>("0");
        // The modulo deals the stacks out in turn: i = 0 goes to room 1000, 19 to 1019 and 20 to
        // 1000 again, so each room ends with ten.
        for (int i = 0; i < kPharmacies * kQueued; ++i) {
            (void)medicines.Stack(
                std::make_shared<MedicineData>(1000 + i % kPharmacies, medicine, quality, 0));
        }
        // Continues from 200 to 1,999. These stacks carry room 0, outside the pharmacies' range.
        for (int i = kPharmacies * kQueued; i < kStacks; ++i) {
            medicines.AddMedicineAsReward(std::make_shared<MedicineData>(0, medicine, quality, 1));
        }
    }
    // Runs before the members are destroyed, so the stock is reset and the hook removed while the
    // rooms still exist. The singletons outlive this object, and the next benchmark builds its own
    // setting on them.
    ~Setting() {
        Medicines::Instance().Reset();
        Medicines::TowerRooms = nullptr;
        QueloHospitalMobile::Processes::ProcessMediator::Reset();
    }
    // Declared first, so it is built before the game and rooms and destroyed after them.
    Engine::FakeClock clock;
    ProfileGame game;
    std::vector<std::shared_ptr<Room>> rooms;
};

void BM_StockTickFrame(benchmark::State& state) {
    Setting setting;
    auto& medicines = Medicines::Instance();
    medicines.Tick(1.0f / 30.0f);  // warm-up: the tower's room list reaches its size
    // Read after the warm-up tick, so growth on first use stays out of the average.
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        medicines.Tick(1.0f / 30.0f);
    }
    // A mean over all iterations: 50 allocations in 1,000 frames would show as 0.05, so a rare one
    // appears as a fraction.
    state.counters["allocations_per_frame"] =
        static_cast<double>(QueloBench::AllocationCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_StockTickFrame)->Unit(benchmark::kMicrosecond);

void BM_PharmacyWakeUpQueries(benchmark::State& state) {
    Setting setting;
    auto& medicines = Medicines::Instance();
    Medicines::Stacks productions;
    // Sized for one room's queue and kept outside the lambda, so the wake-ups share one buffer.
    productions.reserve(kQueued);
    const auto wakeUp = [&](int room) {
        const auto now = Orvane::Modules::Processes::GameTime::Now();
        medicines.GetInProductionByRoom(room, productions);
        for (const auto& stack : productions) {
            if (stack->Current()->IsOpenEnd()) {
                stack->Current()->Tick(now);
            }
        }
        // Queried again because the ticks above may have changed the stock; the choice below works
        // on the list as they left it.
        medicines.GetInProductionByRoom(room, productions);
        // Negative means nothing chosen yet. With 40, 25 and 60 left it goes from -1 to 40, then
        // 25, and stays 25; with no open-ended stack it remains -1.
        float chosen = -1.0f;
        for (const auto& stack : productions) {
            if (stack->Current()->IsOpenEnd()) {
                const float left = stack->Current()->Remaining(now);
                chosen = chosen < 0.0f || left < chosen ? left : chosen;
            }
        }
        // Empties the list but keeps its capacity for the next wake-up.
        productions.clear();
        benchmark::DoNotOptimize(chosen);
    };
    // One unmeasured pass, so first-use allocations fall before the counter is read.
    wakeUp(1000);
    const long long before = QueloBench::AllocationCount();
    int room = 0;
    for (auto _ : state) {
        wakeUp(1000 + room);
        // Steps through the rooms and wraps from 1019 to 1000, spreading the timing over every
        // pharmacy's queue.
        room = (room + 1) % kPharmacies;
    }
    state.counters["allocations_per_wake_up"] =
        static_cast<double>(QueloBench::AllocationCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_PharmacyWakeUpQueries)->Unit(benchmark::kMicrosecond);

void BM_WriteStock(benchmark::State& state) {
    Setting setting;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Medicines::Instance().ToText());
    }
}
BENCHMARK(BM_WriteStock)->Unit(benchmark::kMillisecond);

void BM_WriteStockNlohmannDump(benchmark::State& state) {
    Setting setting;
    // Parsed once outside the loop, so only the dump is timed, on the content that ToText
    // produces.
    const auto document = Engine::Json::Parse(Medicines::Instance().ToText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.dump());
    }
}
BENCHMARK(BM_WriteStockNlohmannDump)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
