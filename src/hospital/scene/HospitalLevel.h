#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "hospital/scene/HospitalRoom.h"

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {
class Mesh;
class MeshRenderer;
}  // namespace Engine
namespace QueloHospitalMobile::Hospital::Data {
class HospitalDataLevel;
class HospitalDataRoom;
}  // namespace QueloHospitalMobile::Hospital::Data

namespace QueloHospitalMobile::Hospital {

class Hospital;
class HospitalRoom;

/// One floor of the tower in the scene: its left and right room, or a placeholder where a side
/// is free. The building floor above the top floor ("HospitalLevel - Edit") is one too, with a
/// placeholder on each side.
class HospitalLevel final : public Engine::Component {
public:
    /// How far a side room stands in from the floor's edge.
    static constexpr float horizontalOffset = 1.00878f;
    static constexpr const char* kEditName = "HospitalLevel - Edit";

    /// The floor's width and height, from the lobby's widest mesh; 0 until a tower measured it.
    static inline float Width = 0.0f;
    static inline float Height = 0.0f;

    [[nodiscard]] Hospital* Tower() const { return tower; }
    [[nodiscard]] const std::shared_ptr<Data::HospitalDataLevel>& Data() const { return data; }
    [[nodiscard]] HospitalRoom* Left() const { return left.Get(); }
    [[nodiscard]] HospitalRoom* Right() const { return right.Get(); }
    /// Setting a side to a room view also appends it to the tower's room list.
    void SetLeft(HospitalRoom* room);
    void SetRight(HospitalRoom* room);
    [[nodiscard]] bool HasFreeSpot() const { return !left || !right; }
    /// Neither side's record is an empty place.
    [[nodiscard]] bool IsFull() const;
    [[nodiscard]] bool IsEditable() const;

    /// Binds a floor record: handlers of its placements, the name "HospitalLevel-<index>", the
    /// floor's and the roof's place.
    void Setup(std::shared_ptr<Data::HospitalDataLevel> level);
    /// Makes this the building floor above `index` floors.
    void SetupAsEditLevel(int index);
    /// Makes a side's room view. A failure (a second room on the side, an unknown room id, a
    /// missing template) is kept for `TakeFailure`; once the tower has loaded it is logged too.
    void OnAddLeft(const std::shared_ptr<Data::HospitalDataRoom>& room);
    void OnAddRight(const std::shared_ptr<Data::HospitalDataRoom>& room);
    /// The failure of the last side made, emptied by reading it.
    [[nodiscard]] std::string TakeFailure() { return std::exchange(failure, {}); }
    /// A swap put that room on the side (the tower's room list stays as it is).
    void Replace(bool isLeft, HospitalRoom* room) {
        (isLeft ? left : right) = Engine::Ref<HospitalRoom>(room);
    }
    void OnResetLeft() { left = {}; }
    void OnResetRight() { right = {}; }
    void AddLeftPlaceHolder(const Engine::Mesh& biggest);
    void AddRightPlaceHolder(const Engine::Mesh& biggest);
    /// The building floor shows exactly when every floor has both its rooms; the roof is then
    /// set above it, and on the top floor otherwise.
    void SetEditable(bool editMode);

    /// The facade mesh holder "building_front_floor"; HospitalException
    /// "Unable to find faccade! <name>" when the floor has none.
    [[nodiscard]] Engine::MeshRenderer& Faccade();

    /// The placeholder template for a side (the room template "placeholder"), kept once read.
    [[nodiscard]] static Engine::Template GetPlaceHolderPrefab(std::string_view side);
    /// The x of a side room or placeholder whose widest mesh is `width` wide.
    [[nodiscard]] static float SideX(bool isLeft, float width);

private:
    void AddRoom(const std::shared_ptr<Data::HospitalDataRoom>& room, bool isLeft);
    void AddPlaceHolder(const Engine::Mesh& biggest, bool isLeft);
    void PlaceRoof();
    void Fail(const std::exception& e);
    /// The floor's own shared record of that side's room.
    [[nodiscard]] std::shared_ptr<Data::HospitalDataRoom> Share(
        const Data::HospitalDataRoom& room) const;

    static inline std::map<std::string, Engine::Template, std::less<>> placeHolders;

    Hospital* tower = nullptr;
    std::shared_ptr<Data::HospitalDataLevel> data;
    Engine::Ref<HospitalRoom> left;
    Engine::Ref<HospitalRoom> right;
    Engine::Ref<Engine::MeshRenderer> faccade;
    std::string failure;
};

}  // namespace QueloHospitalMobile::Hospital
