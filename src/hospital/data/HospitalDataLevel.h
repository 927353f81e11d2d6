#pragma once

#include "engine/events/Event.h"
#include "foundation/json/JsonRecord.h"
#include "hospital/data/HospitalDataRoom.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace QueloHospitalMobile::Hospital::Data {

/// One floor of the tower: its number and its left and right room records.
class HospitalDataLevel final : public Json::JsonRecord {
public:
    static constexpr std::string_view FullTypeName =
        "QueloHospitalMobile.Hospital.Data.HospitalDataLevel";

    /// Floor `index` (1 for the lowest, −1 for the building preview) with two empty places.
    explicit HospitalDataLevel(int index);
    /// A floor to read a save into (no rooms made yet).
    [[nodiscard]] static std::shared_ptr<HospitalDataLevel> ForReading();
    HospitalDataLevel(const HospitalDataLevel&) = delete;
    HospitalDataLevel& operator=(const HospitalDataLevel&) = delete;

    HospitalRoomEvent OnCreateLeft;
    HospitalRoomEvent OnResetLeft;
    HospitalRoomEvent OnCreateRight;
    HospitalRoomEvent OnResetRight;

    [[nodiscard]] const std::shared_ptr<HospitalDataRoom>& Left() const { return left; }
    void SetLeftRoom(std::shared_ptr<HospitalDataRoom> room) { left = std::move(room); }
    [[nodiscard]] const std::shared_ptr<HospitalDataRoom>& Right() const { return right; }
    void SetRightRoom(std::shared_ptr<HospitalDataRoom> room) { right = std::move(room); }
    [[nodiscard]] int Index() const { return index; }
    void SetIndex(int value) { index = value; }

    /// Places a room kind on the side, or with an empty id resets it to an empty place.
    /// HospitalDataException "Left room already exists! Level: " + index when another kind
    /// stands there.
    void SetLeft(std::string_view roomId);
    /// As `SetLeft` for the right side ("Right room already exists! Level: ").
    void SetRight(std::string_view roomId);
    /// The record becomes the side's ("left" or "right"; any other side changes nothing).
    void OverrideRoom(std::string_view side, std::shared_ptr<HospitalDataRoom> room);

    /// {"left":{…},"right":{…},"index":…}.
    void ToJson(nlohmann::ordered_json& json) const;
    /// The same saved form written as text.
    void WriteText(TowerJson::TextWriter& out) const;
    /// As above, with each room's record written by `room` (which must write exactly what the
    /// room's own WriteText writes).
    void WriteText(TowerJson::TextWriter& out,
                   const std::function<void(const HospitalDataRoom&)>& room) const;
    void FromJson(const nlohmann::ordered_json& json, const std::string& path);
    void FromJson(const nlohmann::ordered_json& json) { FromJson(json, {}); }

private:
    HospitalDataLevel() = default;
    void Place(std::string_view roomId, bool isLeft);

    std::shared_ptr<HospitalDataRoom> left;
    std::shared_ptr<HospitalDataRoom> right;
    int index = 0;
};

}  // namespace QueloHospitalMobile::Hospital::Data
