#pragma once

#include "core/init/ILoadable.h"
#include "core/init/ISaveable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
class MeshRenderer;
}  // namespace Engine
namespace QueloHospitalMobile::Hospital::Data {
class HospitalData;
class HospitalDataLevel;
class HospitalDataRoom;
}  // namespace QueloHospitalMobile::Hospital::Data

namespace NonPlayerCharacter {
class NPCData;
}  // namespace NonPlayerCharacter

namespace QueloHospitalMobile::Hospital {

class HospitalLevel;
class HospitalLobby;
class HospitalRoof;
class HospitalRoom;

/// The tower in the scene, the root of the "Prefabs/Hospital" copy. It owns the saved tower
/// ("Hospital - 0"), loads it in five frames (or makes the starting tower), rebuilds floors and
/// rooms from it, ticks the rooms under construction, shows and hides its facade, answers the
/// room queries and writes the entry back once per frame after a change.
class Hospital final : public Engine::Component, public Core::ILoadable, public Core::ISaveable {
public:
    using HospitalEvent = Engine::Event<>;
    using HospitalRoomEvent = Engine::Event<Data::HospitalDataRoom&>;

    static constexpr const char* kNamePrefix = "Hospital - ";

    /// Makes the characters of the loaded tower's records and places them (the characters set
    /// it when they join the game). A failure is logged and ends the character step.
    static inline std::function<void(Hospital&)> GenerateCharacters;

    /// The facade was shown or hidden.
    HospitalEvent FaccadeChanged;
    /// A room was placed on a floor side after loading, outside a swap.
    HospitalEvent CreatedRoom;
    /// A registered room's construction ended.
    HospitalRoomEvent BuiltRoom;
    /// A saved tower that reads could not be rebuilt, so the start stops here (with the error's
    /// text, which names the floor and the side). The error layer shows its notice on it.
    static inline Engine::Event<const std::string&> RebuildFailed;

    /// Names the tower (and its save key) "Hospital - <number>".
    void Setup(int number);
    /// The save key: the tower's name.
    [[nodiscard]] const std::string& Key() const;

    // Loading.
    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    /// Starts the five loading frames once.
    void Load() override;

    // Saving.
    [[nodiscard]] bool IsSaved() const override { return false; }
    /// Marks the tower changed once loaded; the entry is written at the end of the frame (or
    /// first in a direct store save), once however many changes the frame brought.
    void Save() override;
    /// Writes the entry now. Before loading has finished there is nothing to write yet, so it
    /// writes nothing (the entry read at start stays as it was).
    void Save(const std::string& trigger);
    /// Writes the entry when a change is pending; the store's save flush and its before-save
    /// hook call it.
    void FlushSave();
    [[nodiscard]] bool HasPendingSave() const { return pendingSave; }

    /// Subscribes or unsubscribes the construction tick.
    void Activate(bool active) { ListenToTick(active); }

    [[nodiscard]] Data::HospitalData* Data() const { return data.get(); }
    [[nodiscard]] HospitalLobby* Lobby() const { return lobby; }

    // Rooms and queries.
    /// The room views: the lobby, then every floor room in the order its view was made.
    [[nodiscard]] std::vector<HospitalRoom*>& Rooms() { return rooms; }
    [[nodiscard]] std::vector<HospitalRoom*>& Placeholders() { return placeHolders; }
    [[nodiscard]] HospitalRoof* Roof();
    [[nodiscard]] HospitalRoom* BreakRoom();
    [[nodiscard]] std::vector<HospitalRoom*> AllBreakRooms() const;
    [[nodiscard]] HospitalRoom* FindRoom(int holderIdentifier) const;
    /// The floor an idle doctor walks on: `old` most of the time, another one (never the break
    /// room's floor) with a chance of 1 in 8 when there are at least three; none without floors.
    [[nodiscard]] HospitalLevel* FindCorridor(HospitalLevel* old);
    [[nodiscard]] HospitalRoom* FindProducingRoom(int producingRoomIdentifier) const;
    /// The first room that takes doctors and holds a patient exactly when `hasPatient` and a
    /// doctor exactly when `hasDoctor`; none when no room is so.
    [[nodiscard]] HospitalRoom* FindBestTreatmentRoom(bool hasPatient, bool hasDoctor) const;
    /// Whether a room of the kind `roomId` has a place for the character: for a doctor's record,
    /// a room with no doctor among its occupants; for a patient's, one with no patient. False
    /// for no record and for any other kind of character.
    [[nodiscard]] bool CheckRoomNPCFitsTo(const std::string& roomId,
                                          const NonPlayerCharacter::NPCData* data) const;
    void RemoveRoom(HospitalRoom* room);

    // Floors.
    [[nodiscard]] const std::vector<HospitalLevel*>& Levels() const { return levels; }
    [[nodiscard]] HospitalLevel* EditLevel() const { return editLevel; }
    /// (floors + 1) × floor height.
    [[nodiscard]] float Height() const;
    [[nodiscard]] float Width() const;
    /// No floor view has a free side.
    [[nodiscard]] bool AllFloorsFull() const;
    void OnGenerateLevel(Data::HospitalDataLevel& level);
    void RefreshEditLevel();
    void SetEditMode(bool editMode);

    // Facade.
    [[nodiscard]] bool IsFaccedeVisible() const { return isFaccedeVisible; }
    void ShowFaccade(bool show);
    void ActivateFaccade() { ShowFaccade(true); }
    void DeactivateFaccade();
    void ActivateFaccadeInstant();
    /// Zooms the camera in on the tower's middle.
    void HideFaccade();
    /// The rooms' names are written in front of them; they would show through the facade, so
    /// they are shown only while it is hidden. Also for a room made later.
    void ShowRoomLabel(Engine::SceneObject& room) const;

    /// The facade materials the fade sets "_Alpha" on, collected from the lobby's, the building
    /// floor's and every floor's facade.
    class FaccadeController {
    public:
        [[nodiscard]] static bool IsInitialized() { return !Materials().empty(); }
        static void SetMaterials(const std::vector<std::shared_ptr<Engine::Material>>& list);
        static void AddMaterials(const std::vector<std::shared_ptr<Engine::Material>>& list);
        static void Clear() { Materials().clear(); }
        [[nodiscard]] static float GetFloat(const std::string& name);
        static void SetFloat(const std::string& name, float value);
        static std::vector<std::shared_ptr<Engine::Material>>& Materials();
    };

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Routine AsyncLoad();
    void GenerateHospitalFromData();
    /// A start that stopped on the saved tower writes no save for the rest of the run.
    static void StopSaving();
    void RebuildSide(Data::HospitalDataLevel& level, bool isLeft);
    void GenerateNPCsFromData();
    void ListenToTick(bool listen);
    void PerformTick(float deltaTime);
    void OnCreateRoom(Data::HospitalDataRoom& room);
    void OnBuildEnd(Data::HospitalDataRoom& room);
    void Write(const char* reason);
    void CollectFaccadeMaterials();
    void SetFaccadeObjectsActive(bool active);
    void ShowRoomLabels(bool show);
    void TickFaccade(float deltaTime);
    [[nodiscard]] std::shared_ptr<Data::HospitalDataRoom> Share(Data::HospitalDataRoom& room) const;

    std::unique_ptr<Data::HospitalData> data;
    Engine::Ref<HospitalRoof> roof;
    Engine::Ref<HospitalRoom> breakRoom;
    std::vector<HospitalLevel*> levels;
    std::vector<std::shared_ptr<Data::HospitalDataRoom>> roomsBuilding;
    std::vector<Data::HospitalDataRoom*> toRemoveAfterTick;
    HospitalLevel* editLevel = nullptr;
    std::vector<HospitalRoom*> rooms;
    std::vector<HospitalRoom*> placeHolders;
    HospitalLobby* lobby = nullptr;
    std::vector<Engine::Connection> tickConnections;
    std::vector<Engine::Connection> faccadeTicks;
    std::vector<Engine::Connection> roomConnections;
    std::string saveText;
    bool isLoading = false;
    bool isLoaded = false;
    bool isFaccedeVisible = true;
    bool pendingSave = false;
};

}  // namespace QueloHospitalMobile::Hospital
