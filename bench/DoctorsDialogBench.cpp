// The doctors dialog in the running scene "Game" after Play with 200 doctors waiting in the
// lobby, half of them specialised in the practice: filling the waiting doctors' tab for the
// practice (its offer first, the specialised ones ordered by level, then the others; the rows
// in view and a view's height more are made, the others when they scroll in).

#include "BenchGame.h"

#include "characters/Doctor.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/VerticalList.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

namespace UI = QueloHospitalMobile::UI;

constexpr int kDoctors = 200;

struct DoctorsGame {
    DoctorsGame() {
        game.LoadAndPlay();
        Frames(30);
        auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
        if (controller == nullptr || controller->Active() == nullptr) {
            return;
        }
        room = controller->Active()->Levels().at(0)->Right()->Data()->RoomId();
        auto& characters = NonPlayerCharacter::NPCController::Instance();
        for (int i = 0; i < kDoctors; ++i) {
            auto* doctor = characters.CreateDoctor();
            if (doctor == nullptr) {
                return;
            }
            if (i % 2 == 0) {
                doctor->Record().Specifications().Add(
                    std::make_shared<NonPlayerCharacter::Doctors::Specification>(room, 1 + i % 5));
            }
        }
        dialog = UI::DialogContainer::Instance().Get<UI::DoctorsDialog>();
        listed = static_cast<int>(NonPlayerCharacter::NPCControllerExtension::GetDoctorsForTab(
                                      characters, DoctorTabTypes::Assign)
                                      .size());
    }
    void Frames(int count) { game.Frames(count); }

    Engine::FakeClock clock;
    QueloBench::BenchGame game{"doctors-dialog"};
    std::string room;
    UI::DoctorsDialog* dialog = nullptr;
    int listed = 0;
};

void BM_DoctorsDialogFill200(benchmark::State& state) {
    DoctorsGame played;
    if (played.dialog == nullptr || played.listed < kDoctors) {
        state.SkipWithError("not 200 waiting doctors");
        return;
    }
    played.dialog->Open();
    played.Frames(30);
    auto* list = played.dialog->GetSceneObject().GetComponentInChildren<UI::VerticalList>(true);
    std::size_t rows = 0;
    std::size_t listed = 0;
    for (auto _ : state) {
        played.dialog->SetActiveTab(DoctorTabTypes::Assign, played.room, 0);
        state.PauseTiming();
        rows = played.dialog->Rows().size();
        listed = rows + (list != nullptr ? list->WaitingCount() : 0);
        played.Frames(1);  // the last fill's rows go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["listed"] = static_cast<double>(listed);
    if (listed < static_cast<std::size_t>(kDoctors) + 1) {
        state.SkipWithError("the tab does not list the offer and 200 doctors");
    }
}
BENCHMARK(BM_DoctorsDialogFill200)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
