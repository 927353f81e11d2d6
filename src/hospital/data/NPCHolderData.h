#pragma once

#include "characters/INonPlayerCharacterHolder.h"
#include "engine/events/Event.h"
#include "engine/json/JsonTextWriter.h"
#include "hospital/data/SlotList.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace QueloHospitalMobile::Animation {
class AnimationPath;
}
namespace QueloHospitalMobile::Hospital::Data {
class HospitalDataRoom;
}

namespace NonPlayerCharacter {

class NPCData;

/// A room's occupancy: the characters' records in its places, the room's walking paths by
/// character type, and the path each character walks to its place. Lives with its room record
/// (the room owns it); it lives in the tower's data because its places do.
class NPCHolderData final : public INonPlayerCharacterHolder {
public:
    using NPCHolderEvent = Engine::Event<>;
    using Path = QueloHospitalMobile::Animation::AnimationPath;
    /// The paths of one character type ("patient", "doctor"), in the order the room gave them.
    using PathList = std::pair<std::string, std::vector<Path*>>;

    /// The occupancy or an occupant changed.
    NPCHolderEvent HasChanged;

    /// A fresh identifier (never 0, unique in this run) and places for these paths.
    NPCHolderData(bool extendable, const std::vector<Path*>& paths);
    /// A holder to read a save into (identifier −1, no places).
    [[nodiscard]] static std::unique_ptr<NPCHolderData> ForReading();
    /// Occupants that still name this holder forget it.
    ~NPCHolderData() override;
    NPCHolderData(const NPCHolderData&) = delete;
    NPCHolderData& operator=(const NPCHolderData&) = delete;

    /// The holder identifiers handed out or read in this run.
    static void ReserveIdentifier(int id);
    static void ResetIdentifiers();

    [[nodiscard]] int Identifier() const override { return identifier; }
    [[nodiscard]] QueloHospitalMobile::Hospital::Slots::SlotList& Slots() override {
        return *slots;
    }
    [[nodiscard]] const QueloHospitalMobile::Hospital::Slots::SlotList& Slots() const override {
        return *slots;
    }
    [[nodiscard]] int MinSize() const { return minSize; }
    [[nodiscard]] const std::vector<PathList>& Paths() const { return paths; }
    /// Every occupant's record in list order.
    [[nodiscard]] std::vector<std::shared_ptr<NPCData>> AllNPCs() const {
        return slots->Occupants();
    }

    /// The owning room; set by the room when it hands over its paths.
    [[nodiscard]] QueloHospitalMobile::Hospital::Data::HospitalDataRoom* Parent() const {
        return parent;
    }
    void SetParent(QueloHospitalMobile::Hospital::Data::HospitalDataRoom* room) { parent = room; }
    [[nodiscard]] const IRoomRecord* Room() const override;

    /// Groups the paths by type (first appearance first) and rebuilds the places: one per path.
    void SetPaths(bool extendable, const std::vector<Path*>& paths);
    /// As above, growing for the lobby and the roof, whose rebuilt list keeps the lobby mark.
    void SetPaths(const QueloHospitalMobile::Hospital::Data::HospitalDataRoom& room,
                  const std::vector<Path*>& paths);
    /// A new list of that size (growing when asked or when the size is 0 or less) holding the
    /// previous occupants in their order; no holder event for them.
    void SetSlots(int size, bool extendable);

    [[nodiscard]] bool Contains(const NPCData& record) const override;
    [[nodiscard]] bool HasFreeSpot(const NPCData* record) const override;
    /// Whether one more record of that type ("patient", "doctor") fits its paths.
    [[nodiscard]] bool CanRecieve(std::string_view type) const;
    template <class T>
    [[nodiscard]] bool CanRecieve() const;

    void Add(const std::shared_ptr<NPCData>& record) override;
    void Remove(NPCData& record) override;
    /// The path the record walks to its place. NPCException with the game's messages when the
    /// record is not here or no path fits.
    [[nodiscard]] Path& GetPath(NPCData& record);
    [[nodiscard]] bool ContainsRecoveredDoctor() const;

    /// {"identifier":…,"slots":{…},"minSize":…}.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// The same saved form written as text.
    void WriteText(QueloHospitalMobile::Hospital::Data::TowerJson::TextWriter& out) const;
    /// Reads a saved holder in place; failures name their path below `path`.
    void FromJson(const nlohmann::ordered_json& json, const std::string& path);

private:
    NPCHolderData() = default;
    void Relay();
    void Listen(NPCData& record);
    [[nodiscard]] const std::vector<Path*>* PathsOf(std::string_view type) const;
    [[nodiscard]] std::string RoomName() const;

    int identifier = -1;
    std::unique_ptr<QueloHospitalMobile::Hospital::Slots::SlotList> slots;
    QueloHospitalMobile::Hospital::Data::HospitalDataRoom* parent = nullptr;
    int minSize = 0;
    std::vector<PathList> paths;
    // Inside its own `Add` or `Remove` the holder raises its change once, itself.
    int quiet = 0;
    std::vector<Engine::Connection> slotRelay;
    std::vector<std::pair<const NPCData*, Engine::Connection>> occupantRelay;
    /// Marks the texts the occupancy was written into changed when it changes.
    mutable Engine::JsonTextMark textMark;
};

class PatientData;
class DoctorData;
template <>
bool NPCHolderData::CanRecieve<PatientData>() const;
template <>
bool NPCHolderData::CanRecieve<DoctorData>() const;

}  // namespace NonPlayerCharacter
