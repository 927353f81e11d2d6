#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "world_view/PinHandler.h"

#include <functional>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
namespace Data {
class HospitalDataRoom;
}
}  // namespace QueloHospitalMobile::Hospital
namespace QueloHospitalMobile::UI {
class Dialog;
}

namespace QueloHospitalMobile::Hospital::UI {

class CabinetMedicines;

/// The pins of a room's overlay: the build-ready pin (a tap opens the finished room), the
/// pharmacy's ready pin (a tap collects the finished medicines) and the cabinet pin (a tap opens
/// the room's medicine cabinet). For a pharmacy it also moves the production queue on. Its pins
/// are drawn over the overlay's other widgets and are shown from the start.
class RoomPinHandler final : public PinHandler {
public:
    /// Binds the handler to its room; a left room turns it round.
    void Setup(HospitalRoom* room);
    void Bind(Engine::Component& owner) override;
    [[nodiscard]] Owners Owner() const override { return Owners::Room; }

    /// Ends productions whose time is over, starts the one after the last it ended, and shows
    /// the ready pin or sets the pharmacist working or idle.
    void CheckPharmaProduction();
    /// Collects every finished production of the room while the inventory has room.
    void CollectMedicines();

    /// Opens the inventory with its expand prompt, for the full-inventory message's button; set
    /// by the inventory's wiring. Unset, the inventory is opened by name.
    static inline std::function<void()> OpenInventoryToExpand;

    [[nodiscard]] HospitalRoom* BoundRoom() const { return room; }
    [[nodiscard]] bool Flipped() const { return flipped; }
    /// Whether the handler's canvas group catches taps now.
    [[nodiscard]] bool CatchesTaps() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Tick(float time) override;
    void Click() override;
    void CustomizeSpawnedPin(PinTypes kind) override;
    void ListenTo(Orvane::Modules::Processes::Process& process, bool listen) override;
    void ListenToNPCs() override {}
    void SetClicking(bool enabled) override;

private:
    void OnBuildReady();
    void OnSwapped(HospitalRoom& swapped);
    void OnCabinetOpened(CabinetMedicines& cabinet);
    void OnCabinetClosed();
    void OnDialogClosed(QueloHospitalMobile::UI::Dialog& dialog);
    void OnProcessStart(Orvane::Modules::Processes::Process& process);
    void OnProcessEnd(Orvane::Modules::Processes::Process& process);
    void OnTreatmentEnded();
    void OnRecievedMedicine();
    void OnMedicineCabinetCooldownOver(Orvane::Modules::Processes::Process& process);
    void OnUpgradeInventory();
    void FinishBuild();
    void ClearBuildEffects();
    void Turn(float degrees);
    void RefreshCatching();
    /// The room's overlay (the nearest object above with the overlay component).
    [[nodiscard]] Engine::SceneObject* Overlay() const;
    /// The first CabinetMedicines below the room, inactive ones included.
    [[nodiscard]] CabinetMedicines* Cabinet() const;

    struct Listening {
        Orvane::Modules::Processes::Process* process;
        std::vector<Engine::Connection> connections;
    };

    HospitalRoom* room = nullptr;
    bool flipped = false;
    bool isListeningToPharmacyDialog = false;
    bool assignHoldsOff = false;
    bool cabinetHoldsOff = false;
    Engine::RoutineHandle wiggleRoutine;
    std::vector<Engine::Ref<Engine::SceneObject>> effects;
    std::vector<Engine::Connection> roomConnections;
    std::vector<Engine::Connection> staticConnections;
    std::vector<Listening> listening;
};

}  // namespace QueloHospitalMobile::Hospital::UI
