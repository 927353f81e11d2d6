#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "hospital/scene/Environment.h"
#include "hospital/scene/Hospital.h"

#include <memory>
#include <vector>

namespace NonPlayerCharacter {
class NPC;
class NPCData;
}  // namespace NonPlayerCharacter

namespace QueloHospitalMobile::Prototype {
class Room;
}

namespace QueloHospitalMobile::Hospital {

class HospitalRoom;

/// The single owner of the tower in the game scene. The game's Building state asks it to
/// initialise; it makes the tower from "Prefabs/Hospital", lets it load and says when it stands.
/// Afterwards it is the way to the tower, its rooms and the build-mode switch.
class HospitalController final : public Engine::Component {
public:
    enum class Modes { Default = 0, Edit = 1 };
    using HospitalControlEvent = Engine::Event<>;
    using ModeEvent = Engine::Event<bool>;

    [[nodiscard]] static HospitalController* Instance() { return instance; }

    /// Raised once, when the tower has loaded and stands.
    HospitalControlEvent BuildedHospital;
    /// Raised on every mode notification (the building floor shows or hides on it).
    ModeEvent OnModeChanged;

    /// Starts the tower once; InitialisationException "Unable to load hospital prefab!" when
    /// the template is missing (a later call tries again).
    void Initialize();
    [[nodiscard]] bool IsInitializing() const { return isInitializing; }
    [[nodiscard]] bool IsInitialized() const { return isInitialized; }
    [[nodiscard]] Hospital* Active() const { return active.Get(); }
    [[nodiscard]] Enviroment::Environment* GetEnvironment() const { return environment.Get(); }
    [[nodiscard]] int Count() const { return static_cast<int>(hospitals.size()); }
    [[nodiscard]] Modes Mode() const { return mode; }

    /// Chooses the room kind to build next, once the tower has a floor.
    void Add(std::shared_ptr<Prototype::Room> room);
    void ActivateEditMode();
    void ActivateDefaultMode();
    /// Leaves build mode: lowers a roof the building floor lifted, forgets the room chosen for
    /// building and notifies the default mode.
    void ResetBuildMode();

    /// Every floor room of the towers, left rooms first, then right rooms; no lobby, no roof.
    [[nodiscard]] std::vector<HospitalRoom*> AllRooms() const;
    [[nodiscard]] int GetRoomCountById(const std::string& id, int hospitalId) const;
    /// The first built, unlocked break room with a free place for the doctor; else the first
    /// built and unlocked one; none when the first break room is not built and unlocked.
    [[nodiscard]] HospitalRoom* GetBreakRoomForDoctor(const NonPlayerCharacter::NPC& doctor) const;
    /// The same for the doctor's record.
    [[nodiscard]] HospitalRoom* GetBreakRoomForDoctor(
        const NonPlayerCharacter::NPCData& doctor) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Routine InitializeHospital();
    void SetActive(Hospital* tower);

    static inline HospitalController* instance = nullptr;
    std::vector<Engine::Ref<Hospital>> hospitals;
    Engine::Template hospitalPrefab;
    Engine::Ref<Hospital> active;
    Engine::Ref<Enviroment::Environment> environment;
    std::vector<Engine::Connection> cameraConnections;
    Modes mode = Modes::Default;
    bool isInitializing = false;
    bool isInitialized = false;
};

}  // namespace QueloHospitalMobile::Hospital
