/*
 * Connects the hospital code to the rest of the game by filling in callbacks, subscribing to game
 * events and registering component types by name. The callbacks look up the active tower or the
 * medicine stock when they run, not when they are set, so they can be installed before a tower
 * exists and do nothing, or add less, while there is none. Work that needs the game's progress
 * hangs on its events: the stock loads on `Loaded`, advances on `TutorialTick`, and the tower's
 * `BuiltRoom` is joined on `Built`. The save check is added at once, so that it is in place for
 * reading the store.
 */
#include "hospital/scene/HospitalWiring.h"

#include "core/game/GameWiring.h"
#include "core/input/RoomRaycaster.h"
#include "core/player/Player.h"
#include "core/statistics/GameLogger.h"
#include "engine/core/ComponentRegistry.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/ProcessTypes.h"
#include "hospital/processes/Processor.h"
#include "hospital/scene/Door.h"
#include "hospital/scene/Environment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalFlag.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "hospital/scene/RoomCabinet.h"
#include "hospital/scene/RoomProcessController.h"
#include "hospital/scene/SpecialTreatmentRoom.h"

namespace QueloHospitalMobile {

void RegisterHospital(GameWiring& wiring) {
    // The stock's productions run in the active tower's pharmacies.
    Medicine::Medicines::TowerRooms = [](std::vector<Hospital::Data::HospitalDataRoom*>& out) {
        auto* controller = Hospital::HospitalController::Instance();
        auto* tower = controller != nullptr ? controller->Active() : nullptr;
        if (tower == nullptr) {
            return;
        }
        // Records are appended to whatever `out` holds. The pointers do not own them: they stay
        // valid only as long as the rooms or floors keep the records.
        for (Hospital::HospitalRoom* room : tower->Rooms()) {
            if (room != nullptr && room->Data()) {
                out.push_back(room->Data().get());
            }
        }
    };
    Hospital::Data::HospitalDataRoom::ProducingTest = [](int identifier) {
        return Medicine::Medicines::Instance().IsProducing(identifier);
    };
    Core::Player::CollectedMedicines = [] {
        return Medicine::Medicines::Instance().CollectedCount();
    };
    // The statistics count what the stock collects and uses and the rooms the tower gets.
    Core::GameLogger::AddSource([](std::vector<Engine::Connection>& out) {
        using Core::GameLogger;
        using Stack = std::shared_ptr<Medicine::MedicineData>;
        auto& stock = Medicine::Medicines::Instance();
        out.push_back(stock.Collect.Add([](const Stack& stack) {
            // `count` lives on the stack of this handler, so the pointer given to `Log` is good
            // for that call only.
            const GameLogger::MedicineCount count{stack->MedicineId(),
                                                  static_cast<float>(stack->Amount())};
            GameLogger::Log("medicineProduced", &count);
        }));
        out.push_back(stock.Used.Add([](const Stack& stack) {
            const GameLogger::MedicineCount count{stack->MedicineId(),
                                                  static_cast<float>(stack->Amount())};
            GameLogger::Log("medicineUsed", &count);
        }));
        auto* controller = Hospital::HospitalController::Instance();
        // The tower is looked up when the source is asked for its connections; with no active
        // tower then, only the two stock events are connected.
        if (auto* tower = controller != nullptr ? controller->Active() : nullptr) {
            out.push_back(tower->CreatedRoom.Add([] { GameLogger::Log("roomBuild"); }));
        }
    });
    wiring.Subscribe(Game::Loaded, [] { Medicine::Medicines::Instance().Load(); });
    wiring.SubscribeTick(Game::TutorialTick,
                         [](float dt) { Medicine::Medicines::Instance().Tick(dt); });
    // A room whose construction has ended is told as the command "EndProcess" from the room.
    wiring.Subscribe(Game::Built, [&wiring] {
        auto* controller = Hospital::HospitalController::Instance();
        Hospital::Hospital* tower = controller != nullptr ? controller->Active() : nullptr;
        if (tower == nullptr) {
            return;
        }
        // `Keep` hands the connection to the wiring, and the handler holds a plain pointer to the
        // tower that was active at this moment. A finished room is matched to its view by its
        // holder's identifier; without a view no command is sent.
        wiring.Keep(tower->BuiltRoom.Add([tower](Hospital::Data::HospitalDataRoom& room) {
            if (Hospital::HospitalRoom* view = tower->FindRoom(room.Holder().Identifier())) {
                Processes::ProcessMediator::Invoke(view, Processes::ProcessMediator::EndProcess);
            }
        }));
    });
    Core::RoomRaycaster::HitNothing = [] { Hospital::HospitalRoom::HitNothing(); };
    RoomCabinet::TutorialRuns = [&wiring] { return wiring.TutorialActive(); };
    // A copy of the save whose tower does not read is no copy to load: the store goes on to the
    // next one instead of starting the game on a tower it would then overwrite.
    if (auto* store = SaveHandler::Module()) {
        // The check returns no value, so a tower that does not read can only be reported by an
        // exception leaving `FromText`. An empty text passes unread.
        store->AddEntryCheck(
            std::string(Hospital::Hospital::kNamePrefix) + "0", [](std::string_view text) {
                // Read before the static data: the processes' after-load
                // work waits for the tower's real load.
                if (!text.empty()) {
                    // The guard needs a name: it then lasts to the end of the block and covers the
                    // reading below, while an unnamed temporary would be gone before `FromText`
                    // starts.
                    const Orvane::Modules::Processes::Processor::CheckingOnly checking;
                    (void)Hospital::Data::HospitalData::FromText(text);
                }
            });
    }
}

void RegisterHospitalComponents() {
    using namespace Hospital;
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<HospitalController>("HospitalController");
    // The full name is needed because, after the using directive, plain `Hospital` could mean
    // either the namespace or the class in it.
    registry.Register<QueloHospitalMobile::Hospital::Hospital>("Hospital");
    registry.Register<HospitalLevel>("HospitalLevel");
    registry.Register<HospitalRoom>("HospitalRoom");
    registry.Register<HospitalLobby>("HospitalLobby");
    registry.Register<HospitalRoof>("HospitalRoof");
    registry.Register<HospitalFlag>("HospitalFlag");
    registry.Register<RoomProcessController>("RoomProcessController");
    registry.Register<SpecialTreatmentRoom>("SpecialTreatmentRoom");
    // `Door` and `RoomCabinet` are named from the global namespace, unlike the types above.
    registry.Register<::Door>("Door");
    registry.Register<::RoomCabinet>("RoomCabinet");
    registry.Register<Enviroment::Environment>("Environment");
    registry.Register<Enviroment::Cloud>("Cloud");
    Processes::RegisterProcessTypes();
    Data::RegisterTowerTypes();
}

}  // namespace QueloHospitalMobile
