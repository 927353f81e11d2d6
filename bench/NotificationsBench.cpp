// The reminders scheduled when the window is minimised, in the scene "Game" with a tower of 100
// floors (the rooms of every third floor still being built, 20 pharmacies with 40 productions
// queued) and 500 running processes, through a recording notification service; and reading a
// news answer of 256 KiB.

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "engine/app/FrameLoop.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Recovery.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "platform/RecordingLocalNotifications.h"
#include "ui/StartScreen.h"
#include "ui/news/NewsAnswer.h"
#include "ui/notifications/NotificationModule.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Data = QueloHospitalMobile::Hospital::Data;
using Orvane::Modules::Processes::Process;

constexpr int kFloors = 100;
constexpr int kProcesses = 500;
// An upper limit: a pharmacy goes on every fourth floor until there are 20, which floor 80
// reaches. With two productions each they account for the 40 queued ones.
constexpr int kPharmacies = 20;
constexpr int kProductionsEach = 2;

// The constructor's order matters: the recording service is in place before the scene loads, and
// the rooms exist before productions refer to them. All of it happens once per setting, ahead of
// any timing.
struct RemindersGame {
    RemindersGame() {
        Engine::Log::SetStderrEnabled(false);
        // The process id keeps two benches running side by side apart; the folder is emptied first
        // in case an earlier process with the same id left one behind.
        data = std::filesystem::temp_directory_path() /
               ("quelo-bench-reminders-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        game = std::make_unique<Quelo::GameHarness>(
            Quelo::GameHarness::Folders{data, data / "settings.json", {}});
        game->LeaveOutTutorialScripts();
        game->StartHeadless();
        // Hands over the address of a member, so the destructor has to replace it before `device`
        // dies.
        Platform::ILocalNotifications::Use(&device);
        game->LoadScene("Game");
        // The start screen may not exist yet, or not accept play yet, so both are polled frame by
        // frame; the loop ends at the first press.
        for (int i = 0; i < 600; ++i) {
            game->Loop().RunFrame();
            auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
                break;
            }
        }
        for (int i = 0; i < 30; ++i) {
            game->Loop().RunFrame();
        }
        auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
        auto& model = *tower->Data();
        std::vector<int> pharmacies;
        for (int floor = 2; floor <= kFloors; ++floor) {
            Data::HospitalDataLevel& level = model.GenerateLevel();
            for (const bool left : {true, false}) {
                // Only the left side can be a pharmacy: floor 4 gets one there and cardiology on
                // the right, while floor 84 is past the limit and gets orthopedics.
                const bool pharmacy =
                    left && static_cast<int>(pharmacies.size()) < kPharmacies && floor % 4 == 0;
                const char* id = pharmacy ? "pharmacy_04" : (left ? "orthopedics" : "cardiology");
                left ? level.SetLeft(id) : level.SetRight(id);
                Data::HospitalDataRoom& room = left ? *level.Left() : *level.Right();
                // Floors divisible by 3 stay under construction, but a pharmacy is finished
                // regardless: on floor 12 the left room is done and the right one is not. That
                // leaves 60 rooms building, 33 floors of two less 6 pharmacies.
                if (floor % 3 != 0 || pharmacy) {
                    room.BuildEnd();
                    room.SetBuildFinished();
                } else {
                    // Grows with the floor, 180 on floor 3 and 5940 on floor 99, so the builds of
                    // different floors do not share one value.
                    room.InitializeBuild(floor * 60);
                }
                if (pharmacy) {
                    // Productions name their room by this identifier, so it is kept for the
                    // stacking below.
                    pharmacies.push_back(room.Identifier());
                }
            }
        }
        for (int i = 0; i < 30; ++i) {
            game->Loop().RunFrame();  // the tower's views of the new floors
        }
        QueloHospitalMobile::GameController::Instance()->Player().Add(Currencies::SoftCurrency,
                                                                      1000000);
        const auto& prototypes = QueloHospitalMobile::Prototype::Prototypes::Instance();
        const auto medicine = prototypes.Get<QueloHospitalMobile::Prototype::Medicine>(
            "med_general_medical_practice");
        const auto quality = prototypes.Get<QueloHospitalMobile::Prototype::MedicineQuality>("0");
        auto& stock = QueloHospitalMobile::Medicine::Medicines::Instance();
        // Stack's result is not looked at here; the `productions` counter shows how many are
        // really in production.
        for (const int room : pharmacies) {
            for (int i = 0; i < kProductionsEach; ++i) {
                (void)stock.Stack(std::make_shared<QueloHospitalMobile::Medicine::MedicineData>(
                    room, medicine, quality, 0));
            }
        }
        for (int i = 0; i < kProcesses; ++i) {
            auto process = Process::Make<QueloHospitalMobile::Processes::Recovery>(1, false);
            QueloHospitalMobile::Processes::ProcessMediator::Add(process);
            process->Start();
            // Set after Start, so it is the last word on the end time: 60 seconds ahead for the
            // first process and 559 for the last, about a second apart.
            process->SetEndTime(Engine::Clock::UtcNow() + std::chrono::seconds(60 + i));
            processes.push_back(process);
        }
        handler = &NotificationHandler::Instance();
    }
    // The game goes while the recording service is still installed and alive, and the folder is
    // deleted only once the harness that was given it is gone.
    ~RemindersGame() {
        processes.clear();
        game.reset();
        Platform::ILocalNotifications::Use(nullptr);
        std::filesystem::remove_all(data);
    }

    std::filesystem::path data;
    std::unique_ptr<Quelo::GameHarness> game;
    // Members die in reverse order, so `device` would go before `game` if the destructor did not
    // reset the game itself.
    Platform::RecordingLocalNotifications device;
    std::vector<std::shared_ptr<Process>> processes;
    NotificationHandler* handler = nullptr;
};

void BM_RemindersAtPause(benchmark::State& state) {
    RemindersGame setting;
    std::size_t sent = 0;
    for (auto _ : state) {
        // Drops what the previous pass recorded, its cancelling included, so Sent() below counts
        // this pass alone. Both the clearing and the counting fall inside the timed part.
        setting.device.calls.clear();
        setting.handler->UpdateNotifications();
        sent = setting.device.Sent().size();
        state.PauseTiming();
        setting.handler->CancelAllNotifications();
        state.ResumeTiming();
    }
    // The count comes from the last pass. The process count is read from the mediator, so it also
    // includes processes the game itself started.
    state.counters["reminders"] = static_cast<double>(sent);
    state.counters["processes"] =
        static_cast<double>(QueloHospitalMobile::Processes::ProcessMediator::All().size());
    state.counters["productions"] = static_cast<double>(
        QueloHospitalMobile::Medicine::Medicines::Instance().InProduction().size());
}
BENCHMARK(BM_RemindersAtPause)->Unit(benchmark::kMillisecond);

// Twenty pages of long texts, padded with further pages up to just under 256 KiB.
std::string LongNewsAnswer() {
    std::string answer = "[";
    const std::string text(3900, 'x');
    // A page takes about 4,035 characters, less than the 4,200 held in reserve, so the last page
    // and the closing bracket still end below kMaxAnswerBytes.
    for (int i = 0; answer.size() + 4200 < NewsModule::kMaxAnswerBytes; ++i) {
        answer +=
            std::string(i ? "," : "") + R"({"heading": "News )" + std::to_string(i) +
            R"(", "text": ")" + text +
            R"(", "url_text": "Read more", "url": "https://example.test/n", "img_path": "https://example.test/p.png"})";
    }
    answer += "]";
    return answer;
}

// The reader is a template argument, so both readers go through the same loop over the same kind
// of answer. The returned pages are freed within each pass, and that time counts too.
template <std::vector<NewsModule::NewsItem> (*Read)(std::string_view)>
void ReadNewsAnswer256KiB(benchmark::State& state) {
    const std::string answer = LongNewsAnswer();
    std::size_t pages = 0;
    for (auto _ : state) {
        pages = Read(answer).size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["bytes"] = static_cast<double>(answer.size());
    state.counters["pages"] = static_cast<double>(pages);
}

// A plain function per reader gives each benchmark its own readable name in the report.
void BM_ReadNewsAnswer256KiB(benchmark::State& state) {
    ReadNewsAnswer256KiB<NewsModule::ReadNews>(state);
}
BENCHMARK(BM_ReadNewsAnswer256KiB)->Unit(benchmark::kMillisecond);

// The JSON library's reader alone, which the game used before.
void BM_ReadNewsAnswer256KiBWithTheJsonLibrary(benchmark::State& state) {
    ReadNewsAnswer256KiB<NewsModule::ReadNewsWithTheJsonLibrary>(state);
}
BENCHMARK(BM_ReadNewsAnswer256KiBWithTheJsonLibrary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
