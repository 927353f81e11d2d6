#pragma once

#include "foundation/json/JsonRecord.h"
#include "hospital/data/TowerText.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace NonPlayerCharacter {
class NPCData;
}

namespace QueloHospitalMobile::Hospital::Slots {

/// One numbered place of a room, the lobby or the roof, empty or holding a character's record.
class Slot final : public Json::JsonRecord {
public:
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Hospital.Slots.Slot";
    /// The tag of an empty place's occupant.
    static constexpr std::string_view EmptyTypeName = "System.String";

    Slot() = default;
    explicit Slot(int index) : index(index) {}

    [[nodiscard]] int Index() const { return index; }
    [[nodiscard]] bool IsEmpty() const { return isEmpty; }
    /// The occupant, or none.
    [[nodiscard]] const std::shared_ptr<NonPlayerCharacter::NPCData>& NPC() const { return npc; }
    /// Puts the record in (no test of the place's state).
    void Add(std::shared_ptr<NonPlayerCharacter::NPCData> record);
    /// Empties the place.
    void Remove();

    /// {"index":…,"isEmpty":…,"npc":{"type":…,"content":…}}.
    void ToJson(nlohmann::ordered_json& json) const;
    /// The same saved form written as text.
    void WriteText(Data::TowerJson::TextWriter& out) const;
    /// Reads a saved place; the occupant must be a character record or the empty text. A
    /// failure names the path below the place ("npc.content: identifier: …").
    void FromJson(const nlohmann::ordered_json& json);

private:
    int index = 0;
    bool isEmpty = true;
    std::shared_ptr<NonPlayerCharacter::NPCData> npc;
    /// Marks the texts the place was written into changed when it changes.
    mutable Engine::JsonTextMark textMark;
};

}  // namespace QueloHospitalMobile::Hospital::Slots
