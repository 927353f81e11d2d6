#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/math/Vector3.h"
#include "ui/base/UIItem.h"

#include <string_view>

namespace Engine {
class SceneObject;
class SkeletonAnimation;
class Template;
struct SkeletonTrackEntry;
}  // namespace Engine

namespace QueloHospitalMobile::UI {

class ProdSlot;

/// The pharmacy's production machine: a skeleton on the interface that appears over the slot
/// being produced, loops its work animation with the producing sound, and goes away.
class Pharmachine : public UIItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Pharmacy/Machine/PharmaMachine";

    [[nodiscard]] bool IsMoving() const { return isMoving; }
    /// The skeleton graphic on the machine's object, found on first use.
    [[nodiscard]] Engine::SkeletonAnimation* Animation();

    /// Replaces what plays on track 0.
    void Play(std::string_view name, bool loop);
    /// Queues behind what plays on track 0.
    void Add(std::string_view name, bool loop, float delay);
    /// "appear", then "on", then "work" looped.
    void Appear();
    /// "off", then "vanish", after which the machine hides.
    void Disappear();

protected:
    void OnCreate() override;

private:
    void Hook();
    void OnStarted(const Engine::SkeletonTrackEntry& entry);
    void OnCompleted(const Engine::SkeletonTrackEntry& entry);

    bool isMoving = false;
    bool hooked = false;
    Engine::Ref<Engine::SkeletonAnimation> skeleton;
};

/// A shelf of the pharmacy dialog: it holds a row of production slots, covers them with a lock
/// panel while its medicine is not available yet, and owns one machine that the dialog shows
/// over the slot being produced. Showing one shelf's machine hides those of the other shelves.
class MedShelf : public UIItem {
public:
    [[nodiscard]] Engine::SceneObject* Machine() const { return machine.Get(); }
    [[nodiscard]] int SlotIndex() const { return slotIndex; }

    /// Shows or hides "panel_Locked" (drawn on top) with the level at which the shelf opens.
    void SetLocked(bool isLocked, int unlockedAt);
    /// A new slot from the template, the shelf's last child; none when the template has no slot.
    ProdSlot* CreateProductionSlot(const Engine::Template& slotTemplate);
    void ShowMachine(Engine::SceneObject& slot, int index);
    void HideMachine();
    /// Puts the machine over the slot unless it already stands where it was put last.
    void SetPosition(Engine::SceneObject& slot);

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::SceneObject> machine;
    int slotIndex = 0;
    Engine::Vector3 lastPosition{};
};

}  // namespace QueloHospitalMobile::UI
