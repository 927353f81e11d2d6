#pragma once

#include "core/input/InputInterfaces.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <vector>

namespace QueloHospitalMobile::Prototype {
class Room;
}
namespace QueloHospitalMobile::Animation {
class AnimationPath;
}
namespace QueloHospitalMobile::Hospital::Data {
class HospitalDataRoom;
}
namespace NonPlayerCharacter {
class NPCHolderData;
}

namespace QueloHospitalMobile::Hospital {

class HospitalLevel;
class RoomProcessController;

/// One room of the tower in the scene: a floor's left or right room, the lobby, the roof, or the
/// placeholder of a free floor side. It binds its saved record to the scene (static record,
/// name, overlays, collider, process refresher), takes the room taps and owns the camera focus
/// on the room.
class HospitalRoom : public Engine::Component, public virtual Events::IDoubleClick {
public:
    using HospitalRoomEvent = Engine::Event<HospitalRoom&>;
    using RecordPtr = std::shared_ptr<Data::HospitalDataRoom>;

    /// The camera focus toggled, was lost; the room was moved by a swap.
    HospitalRoomEvent Focused, LostFocus, Swapped;
    /// A room was built into a room view; a tap on a room was handled.
    static inline HospitalRoomEvent Built, Clicked;
    /// Makes the decorative staff of a room being set up: a nurse for an observation room, a
    /// head of department for a special treatment room, a pharmacist (kept with
    /// `SetPharmacist`) for a pharmacy. The characters set it.
    static inline std::function<void(HospitalRoom&)> CreateStaff;

    /// Binds a built record (also the lobby's). A floor room new to the tower gets its floor
    /// number and joins the tower's room list.
    virtual void Setup(RecordPtr data);
    /// Binds the record of a free floor side; HospitalDataException
    /// "Data doesn't represent an empty room!" for a record that holds a room.
    void SetupEmpty(RecordPtr empty);

    [[nodiscard]] const RecordPtr& Data() const { return data; }
    [[nodiscard]] const std::shared_ptr<Prototype::Room>& Entry() const { return entry; }
    /// The record's occupancy, or none without a record.
    [[nodiscard]] NonPlayerCharacter::NPCHolderData* Holder() const;
    /// (0, the room's world height, 0): where its characters' paths are lifted to.
    [[nodiscard]] Engine::Vector3 Offset() const;
    /// The nearest floor above it in the scene, found once.
    [[nodiscard]] HospitalLevel* Level();
    [[nodiscard]] float Width() const { return width; }
    [[nodiscard]] float Height() const { return height; }
    [[nodiscard]] const std::vector<Animation::AnimationPath*>& Paths() const { return paths; }
    [[nodiscard]] RoomProcessController* ProcessController() const { return processController; }
    /// The pharmacist of a pharmacy room, while she exists.
    [[nodiscard]] bool HasPharmacist() const { return static_cast<bool>(pharmacist); }
    [[nodiscard]] Engine::Component* Pharmacist() const { return pharmacist.Get(); }
    void SetPharmacist(Engine::Component* value) {
        pharmacist = Engine::Ref<Engine::Component>(value);
    }
    /// Whether the visibility box is in the main camera's view.
    [[nodiscard]] bool IsDisplayed() const;
    [[nodiscard]] bool HasFocus() const { return focused; }
    void SetHasFocus(bool value) { focused = value; }

    [[nodiscard]] bool Interactable() const override { return interactable; }
    void SetInteractable(bool value) override { interactable = value; }
    void OnClick(Engine::Vector3 position) final { Click(position); }
    void OnDoubleClick(Engine::Vector3 position) final { DoubleClick(position); }
    /// A second tap elsewhere: like a tap on nothing.
    void OnDoubleClickInterrupted(Engine::Vector3 position) final;

    /// Toggles the camera focus on the room without raising `Focused`.
    void SetFocus();
    void FireClicked() { Clicked.Raise(*this); }

    /// Ends build mode, or assign mode, after a tap that hit no room; nothing while disabled.
    static void HitNothing();
    [[nodiscard]] static bool IsHitNothingEnabled() { return isHitNothingEnabled; }
    static void SetHitNothingEnabled(bool value) { isHitNothingEnabled = value; }

    /// The tower-wide room modes. Until the modes themselves come with the treatment loop the
    /// game never turns them on; what they tell the interface is here already: each sets its
    /// `Expected` flag before it raises its event, so listeners read the new mode.
    struct Assign {
        [[nodiscard]] static bool IsEnabled() { return false; }
        static void Disable(bool valid) { (void)valid; }
        /// A character is being placed (from before `NPC::AssignStart` to before
        /// `NPC::AssignEnd`).
        [[nodiscard]] static bool Expected() { return expected; }
        static inline bool expected = false;
    };
    struct Build {
        [[nodiscard]] static bool Expected() { return expected; }
        static void Disable() {}
        static inline bool expected = false;
        static inline Engine::Event<> Enabled, Disabled;
    };
    struct Swap {
        [[nodiscard]] static bool IsEnabled() { return enabled; }
        static void Enable() {
            enabled = true;
            Enabled.Raise();
        }
        static void Disable() {
            enabled = false;
            Disabled.Raise();
        }
        static inline bool enabled = false;
        static inline Engine::Event<> Enabled, Disabled;
    };

protected:
    void OnCreate() override;
    /// One tap on the room.
    virtual void Click(Engine::Vector3 position);
    /// Two taps: focus the camera on the room, or leave the focus it has.
    virtual void DoubleClick(Engine::Vector3 position);
    /// The scene object's name for a room record of that static record and side.
    void NameAfter(const Prototype::Room& room, const std::string& side);
    /// The collider's bounds give the room's width and height.
    void MeasureCollider();

    RecordPtr data;
    std::shared_ptr<Prototype::Room> entry;
    std::vector<Animation::AnimationPath*> paths;

private:
    void CreateOverlays();
    void OnCameraLostFocus();

    static inline bool isHitNothingEnabled = true;

    Engine::Ref<Engine::SceneObject> uiInstance;
    Engine::Ref<Engine::Component> pharmacist;
    bool staffCreated = false;
    Engine::Ref<HospitalLevel> level;
    Engine::Bounds bounds;
    RoomProcessController* processController = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    bool focused = false;
    bool interactable = true;
};

}  // namespace QueloHospitalMobile::Hospital
