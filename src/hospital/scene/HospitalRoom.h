#pragma once

#include "core/input/InputInterfaces.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <string>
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
class NPC;
class NPCData;
class NPCHolderData;
}  // namespace NonPlayerCharacter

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
    /// The overlay canvas made at set-up (none for an empty side or before the set-up).
    [[nodiscard]] Engine::SceneObject* Overlay() const;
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

    /// Builds the kind chosen for building into this placeholder: checks the price, the free
    /// side, the kind and its template first, then charges, places the room on its floor (a new
    /// floor when this is the building floor), saves and ends build mode. False when nothing
    /// was built.
    bool BuildRoom();
    /// Attaches the character chosen in assign mode to the room chosen; nothing without one or
    /// while it does not fit there.
    static void AssignNPC();
    /// Moves this room to floor `level`, side `side` (a swap's half): record, floor record, scene
    /// parent, place, walking paths of its characters, name, effect, `Swapped`.
    void PerformSwap(int level, const std::string& side);

    /// What the room modes ask of the characters; the characters set these when they join the
    /// game. Unset, a mode does without (no character is found, nothing fits).
    struct Characters {
        /// The scene character of a record, or none.
        static inline std::function<NonPlayerCharacter::NPC*(const NonPlayerCharacter::NPCData&)>
            Find;
        /// Whether the character may be assigned to the room.
        static inline std::function<bool(NonPlayerCharacter::NPC&, HospitalRoom&)> Fits;
        /// Moves the character into the room (as a patient or a doctor by its record) and walks.
        static inline std::function<void(NonPlayerCharacter::NPC&, HospitalRoom&)> Attach;
        /// False for a bought doctor whose offers cannot all be paid; true for anyone else.
        static inline std::function<bool(NonPlayerCharacter::NPC&)> CanBeHired;
        /// Unregisters and destroys the bought doctor that waits to be placed, if any.
        static inline std::function<void()> DropBuffer;
        /// Told of a bought doctor that could not be placed because its price cannot be paid
        /// (assign mode has ended and the doctor is gone): the interface shows the not-enough
        /// prompt. Unset, nothing is shown.
        static inline std::function<void(const NonPlayerCharacter::NPCData&)> CannotPay;
        /// Hides (true) or shows again (false) every character while rooms are swapped.
        static inline std::function<void(bool)> HideForSwap;
        /// The room moved: its characters snap to their paths and walk on, its pharmacist
        /// takes her place again.
        static inline std::function<void(HospitalRoom&)> AfterMove;
    };
    /// Opens the build-rooms dialog on its treatment tab, with the room kind of that id shown
    /// (empty: none); unset while the game has no such dialog.
    static inline std::function<void(HospitalRoom&, const std::string&)> OpenBuildDialog;
    /// Opens the pharmacy dialog for the room; unset while the game has no such dialog.
    static inline std::function<void(HospitalRoom&)> OpenPharmacyDialog;

    /// Assign mode: the next room tapped receives the chosen patient or doctor. Each operation
    /// sets the flag before it raises its event, so listeners read the new mode.
    struct Assign {
        using AssignEvent = Engine::Event<>;
        static inline AssignEvent Enabled, Disabled, Aborted;

        [[nodiscard]] static bool Expected() { return expected; }
        [[nodiscard]] static bool IsEnabled() { return expected; }
        [[nodiscard]] static HospitalRoom* SelectedRoom() { return selectedRoom.Get(); }
        [[nodiscard]] static const std::shared_ptr<NonPlayerCharacter::NPCData>& Selected() {
            return selected;
        }
        [[nodiscard]] static bool AlreadySelectedARoom() { return selectedRoom.Get() != nullptr; }
        [[nodiscard]] static bool AlreadySelectedANPC() { return selected != nullptr; }

        /// Starts (or repeats) assign mode; a patient's record forgets a room chosen before, a
        /// doctor's keeps it.
        static void Enable(std::shared_ptr<NonPlayerCharacter::NPCData> npc);
        /// Stores the room, in or out of the mode, without an event.
        static void SelectRoom(HospitalRoom* room) {
            selectedRoom = Engine::Ref<HospitalRoom>(room);
        }
        /// Ends assign mode: `Disabled` for a completed assignment, `Aborted` otherwise. Nothing
        /// while the mode is off; without a chosen character the mode ends silently.
        static void Disable(bool valid);

        static inline bool expected = false;
        static inline Engine::Ref<HospitalRoom> selectedRoom;
        static inline std::shared_ptr<NonPlayerCharacter::NPCData> selected;
    };
    /// Build mode: a placeholder tapped receives the room kind chosen in the build dialog.
    struct Build {
        using BuildEvent = Engine::Event<>;
        static inline BuildEvent Enabled, Disabled, Aborted;

        [[nodiscard]] static bool Expected() { return expected; }
        [[nodiscard]] static HospitalRoom* EmptyRoom() { return emptyRoom.Get(); }
        [[nodiscard]] static bool AlreadySelectedAnEmptyRoom() {
            return emptyRoom.Get() != nullptr;
        }
        /// Starts build mode, with the placeholder to build into when given; nothing when on.
        static void Enable(HospitalRoom* room = nullptr);
        /// Ends build mode; nothing when off.
        static void Disable();

        static inline bool expected = false;
        static inline Engine::Ref<HospitalRoom> emptyRoom;
    };
    /// Swap mode: two rooms chosen exchange their places.
    struct Swap {
        using SwapEvent = Engine::Event<>;
        static inline SwapEvent Enabled, Disabled, Aborted, FinishedSelection, Selected;

        [[nodiscard]] static bool IsEnabled() { return enabled; }
        [[nodiscard]] static HospitalRoom* FirstRoom() { return firstRoom.Get(); }
        [[nodiscard]] static HospitalRoom* SecondRoom() { return secondRoom.Get(); }
        [[nodiscard]] static bool AlreadySelectedFirstRoom() { return firstRoom.Get() != nullptr; }
        [[nodiscard]] static bool AlreadySelectedSecondRoom() {
            return secondRoom.Get() != nullptr;
        }
        /// True until both rooms are chosen.
        [[nodiscard]] static bool Expected() {
            return !AlreadySelectedFirstRoom() || !AlreadySelectedSecondRoom();
        }
        static void Enable();
        static void Disable();
        /// Chooses a room, or lets go of a chosen one; true when it became a new choice.
        static bool SelectRoom(HospitalRoom* room);
        /// Whether the two chosen rooms are two different rooms of floors of the active tower,
        /// which `SwapRooms` can move (checked before the swap is paid for).
        [[nodiscard]] static bool CanSwapRooms();
        /// Exchanges the places of the two chosen rooms (paid for by the caller); false, with
        /// nothing moved, when the two are not two rooms of floors of the active tower.
        static bool SwapRooms();

        static inline bool enabled = false;
        static inline Engine::Ref<HospitalRoom> firstRoom;
        static inline Engine::Ref<HospitalRoom> secondRoom;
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

    /// The camera keeps its place and the facade stays while the "DisabledCamera" flag is set.
    static void SaveView();
    static void RestoreView();

private:
    void CreateOverlays();
    void OnCameraLostFocus();

    static inline bool isHitNothingEnabled = true;

    Engine::Ref<Engine::SceneObject> uiInstance;
    /// The sparks of the last swap, played again by the next one.
    Engine::Ref<Engine::SceneObject> swapEffect;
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
