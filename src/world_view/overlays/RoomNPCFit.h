#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/math/Color.h"
#include "ui/base/UIItem.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Image;
}
namespace NonPlayerCharacter {
class DoctorData;
class NPC;
}  // namespace NonPlayerCharacter

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}
namespace QueloHospitalMobile::Hospital::Data {
class HospitalDataRoom;
}

namespace QueloHospitalMobile::Hospital::UI {

class Room;

/// The tint over a room while a patient or doctor is being placed: dark where the character
/// cannot go, white where it can, amber for a good room and a green pulse for the best ones. It
/// colours the full-size image of its own object; the lobby's tint removes itself.
class RoomNPCFit final : public QueloHospitalMobile::UI::UIItem {
public:
    enum class FitQuality { enabled = 0, good = 1, best = 2 };

    static constexpr Engine::Color bestColor{Engine::Color32{105, 206, 114, 191}};
    static constexpr Engine::Color goodColor{Engine::Color32{218, 160, 58, 191}};
    static constexpr Engine::Color unableColor{Engine::Color32{114, 0, 0, 191}};
    static constexpr Engine::Color enabledColor{1.0f, 1.0f, 1.0f, 0.75f};
    static constexpr Engine::Color disabledColor{0.0f, 0.0f, 0.0f, 0.8f};
    static constexpr Engine::Color enabledTransparent{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr Engine::Color disabledTransparent{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr Engine::Color blinkColor{Engine::Color32{163, 255, 183, 255}};
    /// The share of the way to its target a tint's colour moves each tick.
    static constexpr float lerpSpeed = 0.2f;

    /// The colour a room that takes the character shows for its fit.
    [[nodiscard]] static Engine::Color FitColor(FitQuality quality);

    [[nodiscard]] bool IsOpen() const { return isOpen; }
    void Open() { isOpen = true; }
    void Close() { isOpen = false; }
    [[nodiscard]] bool CanBeReleasedOver() const { return canBeReleasedOver; }
    [[nodiscard]] FitQuality Quality() const { return quality; }
    [[nodiscard]] Engine::Color DesiredColor() const { return desiredColor; }
    /// The colour the player sees (transparent without an image).
    [[nodiscard]] Engine::Color CurrentColor() const;
    /// The overlay above the tint, or none.
    [[nodiscard]] Room* Overlay() const;

    void SetCanBeReleasedOver(bool value, FitQuality fit);
    /// Works out how well the tint's room suits the character and shows it; nothing for a
    /// character that is neither a patient nor a doctor.
    void RefreshFitQuality(NonPlayerCharacter::NPC* npc);
    /// The same for the tint's room, already known.
    void RefreshFitQuality(NonPlayerCharacter::NPC& npc, HospitalRoom& room);

    /// Who is being placed, as the fit tells them apart: a doctor with his record, or a patient
    /// (neither for another character).
    struct Placing {
        const NonPlayerCharacter::DoctorData* doctor = nullptr;
        bool patient = false;
    };
    [[nodiscard]] static Placing PlacingOf(NonPlayerCharacter::NPC& npc);
    /// The same for a character told apart already, in a room with its record.
    void RefreshFitQuality(const Placing& placing, const Data::HospitalDataRoom& room);
    /// Transparent and closed at once (assign mode has ended).
    void Disable();
    /// One step of the colour towards its target; run after every frame's game tick.
    void Tick();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetImageColor(Engine::Color value);

    Engine::Ref<Engine::Image> img;
    /// The overlay above the tint, once found.
    mutable Engine::Ref<Room> overlay;
    Engine::Color desiredColor = disabledTransparent;
    Engine::Color color = disabledTransparent;
    bool hasChecked = false;
    bool isOpen = false;
    bool canBeReleasedOver = false;
    FitQuality quality = FitQuality::enabled;
    std::vector<Engine::Connection> ticks;
};

/// Every room tint of the game in one list: it works out each room's fit once when a character's
/// placing starts and clears every tint when it ends.
class RoomNPCFitter {
public:
    static RoomNPCFitter& Instance();

    void Register(RoomNPCFit& fit);
    void Unregister(RoomNPCFit& fit);
    [[nodiscard]] const std::vector<RoomNPCFit*>& Items() const { return items; }

    void OnAssignEnabled(NonPlayerCharacter::NPC& npc);
    void OnAssignDisabled(NonPlayerCharacter::NPC& npc);

    /// Whether the character fits the room (`NPC::FitsTo`), as the information panels ask at a
    /// placing's start: the tints, worked out just after them at the same start, take the
    /// answers instead of asking each room again.
    [[nodiscard]] bool Fits(NonPlayerCharacter::NPC& npc, HospitalRoom& room);

    RoomNPCFitter();
    RoomNPCFitter(const RoomNPCFitter&) = delete;
    RoomNPCFitter& operator=(const RoomNPCFitter&) = delete;

private:
    std::vector<RoomNPCFit*> items;
    /// The tints whose rooms took the last character (kept to reuse its storage).
    std::vector<RoomNPCFit*> accepting;
    /// The fits the panels asked for at the start under way (`knownStart`) for `knownFor`;
    /// taken once, by the tints of that start.
    struct Known {
        const HospitalRoom* room = nullptr;
        bool fits = false;
    };
    std::vector<Known> known;
    std::uint64_t knownStart = 0;
    const NonPlayerCharacter::NPC* knownFor = nullptr;
    std::vector<Engine::Connection> connections;
};

}  // namespace QueloHospitalMobile::Hospital::UI
