/*
 * Keeps the two sides of one tower floor and converts them to and from their saved form. SetLeft
 * and SetRight both go through Place, which updates the side's existing room record and then
 * raises the matching event, so handlers see the finished state. A floor from the public
 * constructor has a record on both sides, while one from ForReading has none until FromJson has
 * run; writing needs both.
 */
#include "hospital/data/HospitalDataLevel.h"

#include "core/prototypes/GlobalConstants.h"
#include "hospital/data/HospitalDataException.h"
#include "hospital/data/TowerJson.h"

namespace QueloHospitalMobile::Hospital::Data {

namespace {

int PlaceNumber(bool isLeft, int index) {
    return GlobalConstants::GenerateUniqueId(isLeft ? "left" : "right", index);
}

}  // namespace

HospitalDataLevel::HospitalDataLevel(int index)
    : left(std::make_shared<HospitalDataRoom>()),
      right(std::make_shared<HospitalDataRoom>()),
      index(index) {}

std::shared_ptr<HospitalDataLevel> HospitalDataLevel::ForReading() {
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<HospitalDataLevel>(new HospitalDataLevel());
}

void HospitalDataLevel::SetLeft(std::string_view roomId) {
    Place(roomId, true);
}

void HospitalDataLevel::SetRight(std::string_view roomId) {
    Place(roomId, false);
}

void HospitalDataLevel::Place(std::string_view roomId, bool isLeft) {
    // An own reference keeps the record alive even if a handler overrides the side.
    const std::shared_ptr<HospitalDataRoom> room = isLeft ? left : right;
    const char* side = isLeft ? HospitalDataRoom::leftKey : HospitalDataRoom::rightKey;
    if (roomId.empty()) {
        room->SetId({}, side, PlaceNumber(isLeft, index));
        (isLeft ? OnResetLeft : OnResetRight).Raise(*room);
        return;
    }
    // Placing the same id again is allowed and raises the event again. Another id throws before
    // the record is touched, so changing the kind takes a reset with an empty id first.
    if (!room->IsEmpty() && room->RoomId() != roomId) {
        throw HospitalDataException(std::string(isLeft ? "Left" : "Right") +
                                    " room already exists! Level: " + std::to_string(index));
    }
    room->SetId(std::string(roomId), side, PlaceNumber(isLeft, index));
    (isLeft ? OnCreateLeft : OnCreateRight).Raise(*room);
}

void HospitalDataLevel::OverrideRoom(std::string_view side,
                                     std::shared_ptr<HospitalDataRoom> room) {
    // No event is raised, and a tower relays the new record only after another ListenTo for this
    // floor.
    if (side == HospitalDataRoom::leftKey) {
        left = std::move(room);
    } else if (side == HospitalDataRoom::rightKey) {
        right = std::move(room);
    }
}

void HospitalDataLevel::ToJson(nlohmann::ordered_json& json) const {
    nlohmann::ordered_json room = nlohmann::ordered_json::object();
    left->ToJson(room);
    json["left"] = std::move(room);
    room = nlohmann::ordered_json::object();
    right->ToJson(room);
    json["right"] = std::move(room);
    json["index"] = index;
}

void HospitalDataLevel::WriteText(TowerJson::TextWriter& out) const {
    WriteText(out, [&](const HospitalDataRoom& room) { room.WriteText(out); });
}

void HospitalDataLevel::WriteText(TowerJson::TextWriter& out,
                                  const std::function<void(const HospitalDataRoom&)>& room) const {
    out.OpenObject();
    out.Key("left");
    // Left goes before right because HospitalData's look-ahead counts the rooms in that order;
    // swapped, the text would differ from ToJson and the look-ahead would stall.
    room(*left);
    out.Key("right");
    room(*right);
    out.Key("index");
    out.Value(index);
    out.Close();
}

void HospitalDataLevel::FromJson(const nlohmann::ordered_json& json, const std::string& path) {
    TowerJson::Object(json, path);
    const auto readRoom = [&](const char* name) {
        auto room = HospitalDataRoom::ForReading();
        if (const auto* saved = TowerJson::Find(json, name)) {
            room->FromJson(*saved, TowerJson::At(path, name));
        } else {
            throw TowerJson::PathError(TowerJson::At(path, name), "the floor has no such room");
        }
        return room;
    };
    // Each side gets a new record, and left is replaced before right is read, so a throw can leave
    // the floor partly read.
    left = readRoom("left");
    right = readRoom("right");
    TowerJson::Member(json, "index", index, path);
}

}  // namespace QueloHospitalMobile::Hospital::Data
