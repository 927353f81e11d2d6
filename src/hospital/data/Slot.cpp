/*
 * Keeps one place's occupant together with its empty flag, and converts both to and from the saved
 * form. The occupant is saved as a type name with its content, and an empty place uses a fixed tag
 * with empty content. Add and Remove change the flag and the record together, and reading restores
 * that agreement or throws.
 */
#include "hospital/data/Slot.h"

#include "characters/NPCRecords.h"
#include "engine/log/Log.h"
#include "foundation/json/Jsonable.h"
#include "hospital/data/TowerJson.h"

namespace QueloHospitalMobile::Hospital::Slots {

namespace TowerJson = Data::TowerJson;

// The record must not be null, because the place counts as occupied afterwards whatever was
// passed. A previous occupant is replaced.
void Slot::Add(std::shared_ptr<NonPlayerCharacter::NPCData> record) {
    npc = std::move(record);
    isEmpty = false;
    textMark.Changed();
}

void Slot::Remove() {
    npc.reset();
    isEmpty = true;
    textMark.Changed();
}

void Slot::ToJson(nlohmann::ordered_json& json) const {
    json["index"] = index;
    json["isEmpty"] = isEmpty;
    nlohmann::ordered_json occupant = nlohmann::ordered_json::object();
    if (npc) {
        occupant["type"] = npc->FullTypeName();
        // The record's own JSON is stored as text inside the entry, not as a nested object.
        occupant["content"] = TowerJson::Dump(npc->ToJson());
    } else {
        occupant["type"] = EmptyTypeName;
        occupant["content"] = "";
    }
    json["npc"] = std::move(occupant);
}

void Slot::WriteText(Data::TowerJson::TextWriter& out) const {
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("index");
    out.Value(index);
    out.Key("isEmpty");
    out.Value(isEmpty);
    out.Key("npc");
    if (npc) {
        out.Entry(npc->FullTypeName(), [&] { npc->WriteText(out); });
    } else {
        out.OpenObject();
        out.Key("type");
        out.Value(EmptyTypeName);
        out.Key("content");
        out.Value(std::string_view());
        out.Close();
    }
    out.Close();
}

void Slot::FromJson(const nlohmann::ordered_json& json) {
    TowerJson::Object(json, {});
    // Marked before anything is read, so a read that throws halfway still counts as a change.
    textMark.Changed();
    TowerJson::Member(json, "index", index, {});
    TowerJson::Member(json, "isEmpty", isEmpty, {});
    npc.reset();
    const auto* occupant = TowerJson::Find(json, "npc");
    if (occupant == nullptr) {
        // A missing entry is accepted only for a place marked empty; otherwise a character would
        // vanish unnoticed.
        if (!isEmpty) {
            throw TowerJson::PathError("npc", "an occupied place holds no character record");
        }
        return;
    }
    Json::Jsonable wrapper;
    TowerJson::Within("npc", [&] { wrapper = Json::Jsonable::FromJson(*occupant); });
    if (auto record = wrapper.As<NonPlayerCharacter::NPCData>()) {
        // A place marked empty that holds a record keeps it: nobody is lost.
        if (isEmpty) {
            Engine::Log::Warning("[Slot " + std::to_string(index) +
                                 ": marked empty but holds a character; kept]");
        }
        isEmpty = false;
        npc = std::move(record);
    } else if (!isEmpty || wrapper.Type() != EmptyTypeName || !wrapper.Content().empty()) {
        throw TowerJson::PathError(
            "npc", "the place holds no character record ('" + wrapper.Type() + "')");
    }
}

}  // namespace QueloHospitalMobile::Hospital::Slots
