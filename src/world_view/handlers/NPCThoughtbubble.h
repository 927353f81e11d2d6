#pragma once

#include "engine/math/Vector3.h"
#include "hospital/processes/Interval.h"
#include "ui/base/UIItem.h"
#include "world_view/ThoughtbubbleTypes.h"

#include <optional>

namespace NonPlayerCharacter {
class NPC;
class NPCData;
}  // namespace NonPlayerCharacter

namespace QueloHospitalMobile::Hospital::UI {

/// A bubble that pops up over a character for a moment: the icon of the room a patient was just
/// sent to, the lobby for a patient transferred away, an angry face for one who gave up waiting,
/// or the training icon. It grows in from nothing and removes itself when its time is over.
/// Every bubble eases towards its own target, so one bubble's end never shrinks another.
class NPCThoughtbubble final : public QueloHospitalMobile::UI::UIItem {
public:
    using Types = ThoughtbubbleTypes;

    /// Seconds every bubble but the angry one lives.
    static constexpr int cooldown = 2;
    /// An angry bubble lives until its patient is gone.
    static constexpr int kAngrySeconds = 60000;
    /// The share of the way to its target scale a bubble covers each frame.
    static constexpr float kEasing = 0.2f;
    /// Within this squared distance of its target the scale lands on it.
    static constexpr float kSnap = 0.2f;
    static constexpr const char* kTemplate = "Prefabs/IngameUI/NPC/panel_Thoughtbubble";

    /// Binds the bubble to the record, moves it onto the character's canvas, shows the type's
    /// icon and starts its lifetime.
    void Setup(NonPlayerCharacter::NPCData* data, Types type);
    /// Moves the bubble onto "canvas_PatientUI" (a patient) or "canvas_DoctorUI" (any other
    /// character) of the record's character, keeping its local placement; stays put without.
    void SetParent();
    /// Shows the type's icon on "img_ActionIcon" at 0.08 (the training icon at 0.056).
    void SetAction(Types type);
    /// Starts the lifetime: `seconds` from now, or `cooldown`.
    void Start(int seconds);
    void Start() { Start(cooldown); }
    /// Ends the bubble when its lifetime is over.
    void Refresh();

    [[nodiscard]] NonPlayerCharacter::NPCData* Data() const { return data; }
    [[nodiscard]] Types Type() const { return type; }
    [[nodiscard]] Engine::Vector3 DestinationScale() const { return destinationScale; }
    [[nodiscard]] bool MarkedAsDestroyed() const { return markedAsDestroyed; }
    /// Seconds left of the lifetime (0 before Setup).
    [[nodiscard]] float RemainingSeconds() const;

    /// Makes a bubble over the character from the template and sets it up; none without the
    /// template or a record.
    static NPCThoughtbubble* Create(NonPlayerCharacter::NPC& character, Types type);

protected:
    void OnUpdate() override;

private:
    [[nodiscard]] NonPlayerCharacter::NPC* Character() const;

    NonPlayerCharacter::NPCData* data = nullptr;
    Types type = Types::Room;
    std::optional<Processes::Interval> interval;
    Engine::Vector3 destinationScale = Engine::Vector3::Zero();
    bool markedAsDestroyed = false;
};

}  // namespace QueloHospitalMobile::Hospital::UI
