/*
 * Colours the rooms while a character is being placed. Each tint registers itself with the one
 * fitter, which on the start of a placing opens every tint and gives it a target colour from the
 * room's fit. The tints' own ticks then move the shown colour towards that target step by step,
 * and the end of the placing clears them all at once. Answers that the panels already got through
 * Fits are reused for the same start and character, so those must be asked before OnAssignEnabled
 * runs.
 */
#include "world_view/overlays/RoomNPCFit.h"

#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "characters/scene/Patient.h"
#include "core/game/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Image.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/overlays/AssignModeWidgets.h"
#include "world_view/overlays/Room.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

// The holder is built on the first call. Instance goes through Get, which makes the fitter when
// needed, while OnDestroy uses Find so that it only looks for one.
Engine::Single<RoomNPCFitter>& Fitter() {
    static Engine::Single<RoomNPCFitter> instance;
    return instance;
}

bool Reached(const Engine::Color& a, const Engine::Color& b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

bool Same(const Engine::Color& a, const Engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Covers a fifth of what is left, so the steps shrink: a channel going from 0 to 1 passes 0.2,
// 0.36 and 0.488, and is within 0.00001 after 52 ticks.
Engine::Color Towards(const Engine::Color& c, const Engine::Color& d) {
    return {c.r + (d.r - c.r) * RoomNPCFit::lerpSpeed, c.g + (d.g - c.g) * RoomNPCFit::lerpSpeed,
            c.b + (d.b - c.b) * RoomNPCFit::lerpSpeed, c.a + (d.a - c.a) * RoomNPCFit::lerpSpeed};
}

RoomNPCFit::FitQuality DoctorFit(const NonPlayerCharacter::DoctorData& doctor,
                                 const std::string& roomId) {
    // The doctor's best level, and its level in the room's own field (the highest of that
    // type, the earlier one on a tie, as the list ordered by level shows it first).
    int top = 0;
    // For example, level 3 in the room's field and level 5 in another gives good; 5 in both gives
    // best, since a tie with the top level is enough; no level in the room's field gives enabled,
    // however high the others are.
    int inRoom = 0;
    for (const auto& specification : doctor.Specifications()) {
        if (!specification || specification->Level() <= 0) {
            continue;
        }
        top = std::max(top, specification->Level());
        if (specification->Type() == roomId) {
            inRoom = std::max(inRoom, specification->Level());
        }
    }
    if (top == 0 || inRoom == 0) {
        return RoomNPCFit::FitQuality::enabled;
    }
    return inRoom == top ? RoomNPCFit::FitQuality::best : RoomNPCFit::FitQuality::good;
}

// The order of the tests matters: the room's kind decides first, and only the remaining rooms look
// at their doctor. There a recovered doctor makes the room best, while a tired one or none at all
// still leaves it good.
RoomNPCFit::FitQuality PatientFit(const Data::HospitalDataRoom& room) {
    if (room.IsSpecialTreatment()) {
        return RoomNPCFit::FitQuality::best;
    }
    if (room.IsWaiting() || room.IsObservation()) {
        return RoomNPCFit::FitQuality::enabled;
    }
    const auto doctor = room.Holder().Slots().First<NonPlayerCharacter::DoctorData>();
    return doctor && doctor->IsRecovered() ? RoomNPCFit::FitQuality::best
                                           : RoomNPCFit::FitQuality::good;
}

}  // namespace

Engine::Color RoomNPCFit::FitColor(FitQuality fit) {
    switch (fit) {
        case FitQuality::good:
            return goodColor;
        case FitQuality::best:
            return bestColor;
        case FitQuality::enabled:
            // Leaving the switch here brings enabled, and any value outside the enumerators, to
            // the white below.
            break;
    }
    return enabledColor;
}

void RoomNPCFit::OnCreate() {
    UIItem::OnCreate();
    img = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>());
    isOpen = false;
    desiredColor = disabledTransparent;
    SetImageColor(disabledTransparent);
    // Both signals drive the same step, and their connections are kept together so that one clear
    // stops them both.
    ticks.push_back(Game::AfterTick.Add([this](float) { Tick(); }));
    ticks.push_back(Game::TutorialAfterTick.Add([this](float) { Tick(); }));
    RoomNPCFitter::Instance().Register(*this);
}

void RoomNPCFit::OnDestroy() {
    ticks.clear();
    // A tint destroyed after the game's teardown finds no registry and makes none.
    if (RoomNPCFitter* fitter = Fitter().Find()) {
        fitter->Unregister(*this);
    }
}

Engine::Color RoomNPCFit::CurrentColor() const {
    return color;
}

// The cached overlay counts only while its object is the tint's direct parent. After a move, or
// once the overlay is gone, the search runs again and its result, even none, replaces the cached
// one.
Room* RoomNPCFit::Overlay() const {
    // The overlay found before, while the tint still hangs right below it.
    if (Room* known = overlay.Get();
        known != nullptr && &known->GetSceneObject() == GetSceneObject().Parent()) {
        return known;
    }
    Room* found = ComponentExtensions::GetComponentInPredecessors<Room>(this);
    overlay = Engine::Ref<Room>(found);
    return found;
}

void RoomNPCFit::SetImageColor(Engine::Color value) {
    color = value;
    if (auto* image = img.Get()) {
        image->SetColor(value);
    }
}

// Sets only the target; the visible colour follows in Tick, and only while the tint is open. When
// value is false the fit is stored but the target is the dark colour whatever the fit.
void RoomNPCFit::SetCanBeReleasedOver(bool value, FitQuality fit) {
    canBeReleasedOver = value;
    quality = fit;
    desiredColor = value ? FitColor(fit) : disabledColor;
}

void RoomNPCFit::RefreshFitQuality(NonPlayerCharacter::NPC* npc) {
    if (npc == nullptr) {
        return;
    }
    Room* over = Overlay();
    if (HospitalRoom* room = over != nullptr ? over->Parent() : nullptr) {
        RefreshFitQuality(*npc, *room);
    }
}

// The doctor pointer is borrowed from the character's record, so a Placing must not outlive that
// record. A doctor whose record is of another type gives an empty Placing, as does a character
// without data.
RoomNPCFit::Placing RoomNPCFit::PlacingOf(NonPlayerCharacter::NPC& npc) {
    Placing placing;
    if (!npc.HasData()) {
        return placing;
    }
    if (dynamic_cast<NonPlayerCharacter::Doctor*>(&npc) != nullptr) {
        placing.doctor = dynamic_cast<const NonPlayerCharacter::DoctorData*>(npc.Data().get());
    } else {
        placing.patient = dynamic_cast<NonPlayerCharacter::Patient*>(&npc) != nullptr;
    }
    return placing;
}

void RoomNPCFit::RefreshFitQuality(NonPlayerCharacter::NPC& npc, HospitalRoom& room) {
    if (room.Data()) {
        RefreshFitQuality(PlacingOf(npc), *room.Data());
    }
}

void RoomNPCFit::RefreshFitQuality(const Placing& placing, const Data::HospitalDataRoom& room) {
    if (placing.doctor != nullptr) {
        SetCanBeReleasedOver(true, DoctorFit(*placing.doctor, room.RoomId()));
    } else if (placing.patient) {
        SetCanBeReleasedOver(true, PatientFit(room));
    }
}

// Sets the shown colour as well as the target, so the tint vanishes at once instead of fading.
void RoomNPCFit::Disable() {
    desiredColor = disabledTransparent;
    SetImageColor(disabledTransparent);
    isOpen = false;
}

void RoomNPCFit::Tick() {
    if (!hasChecked) {
        // The lobby is never tinted. A room not bound yet is checked again next tick.
        Room* overlay = Overlay();
        // A tint with no overlay above it cannot belong to the lobby, so its check counts as done.
        // The colour starts to move on the tick after the check.
        if (overlay != nullptr) {
            HospitalRoom* room = overlay->Parent();
            if (room == nullptr || !room->Data()) {
                return;
            }
            if (room->Data()->IsLobby()) {
                hasChecked = true;
                // Both tick connections go before the object is destroyed, so no further step
                // reaches the lobby's tint.
                ticks.clear();
                Engine::Destroy(&GetSceneObject());
                return;
            }
        }
        hasChecked = true;
        return;
    }
    if (isOpen) {
        // Makes the pulse: each time the colour arrives, the target changes from the best colour
        // to the blink colour or back. Same can compare exactly here because the target is always
        // copied from a constant, never computed.
        if (quality == FitQuality::best && Reached(color, desiredColor)) {
            desiredColor = Same(desiredColor, bestColor) ? blinkColor : bestColor;
        }
        SetImageColor(Towards(color, desiredColor));
    } else if (!Same(color, enabledTransparent)) {
        SetImageColor(Towards(color, enabledTransparent));
    }
}

// --- RoomNPCFitter ------------------------------------------------------------------------------

RoomNPCFitter& RoomNPCFitter::Instance() {
    return Fitter().Get();
}

// The fitter hears of placings only once it exists; the first tint to register brings it into
// being.
RoomNPCFitter::RoomNPCFitter() {
    connections.push_back(NonPlayerCharacter::NPC::AssignStart.Add(
        [this](NonPlayerCharacter::NPC& npc) { OnAssignEnabled(npc); }));
    connections.push_back(NonPlayerCharacter::NPC::AssignEnd.Add(
        [this](NonPlayerCharacter::NPC& npc) { OnAssignDisabled(npc); }));
}

// The list holds plain pointers, so each tint has to unregister before it goes away, as OnDestroy
// does. A repeated registration is ignored.
void RoomNPCFitter::Register(RoomNPCFit& fit) {
    if (std::find(items.begin(), items.end(), &fit) == items.end()) {
        items.push_back(&fit);
    }
}

void RoomNPCFitter::Unregister(RoomNPCFit& fit) {
    const auto at = std::find(items.begin(), items.end(), &fit);
    if (at != items.end()) {
        items.erase(at);
    }
}

// The answers belong to one pair of start number and character; when either differs, the old ones
// are dropped before the new one is stored.
bool RoomNPCFitter::Fits(NonPlayerCharacter::NPC& npc, HospitalRoom& room) {
    const std::uint64_t start = AssignModeWidgets::Instance().Starts();
    if (knownStart != start || knownFor != &npc) {
        known.clear();
        knownStart = start;
        knownFor = &npc;
    }
    const bool fits = npc.FitsTo(&room);
    known.push_back({&room, fits});
    return fits;
}

void RoomNPCFitter::OnAssignEnabled(NonPlayerCharacter::NPC& npc) {
    // What the panels of this start asked already, by room; none from an earlier start or for
    // another character, and none twice.
    const bool asked = knownFor == &npc && knownStart == AssignModeWidgets::Instance().Starts();
    if (!asked) {
        known.clear();
    }
    // The rooms are unrelated objects, for which only std::less guarantees a consistent order of
    // pointers; the binary search below must use the same order.
    std::sort(known.begin(), known.end(),
              [](const Known& a, const Known& b) { return std::less<>()(a.room, b.room); });
    // The search yields the first entry not ordered before the room, which may be another room,
    // hence the second comparison. A room the panels did not ask about is asked now.
    const auto fits = [this, &npc](HospitalRoom& room) {
        const auto at = std::lower_bound(
            known.begin(), known.end(), &room,
            [](const Known& k, const HospitalRoom* r) { return std::less<>()(k.room, r); });
        return at != known.end() && at->room == &room ? at->fits : npc.FitsTo(&room);
    };
    const RoomNPCFit::Placing placing = RoomNPCFit::PlacingOf(npc);
    // Counts the accepting rooms that are good or best. With three accepting rooms all merely
    // enabled it stays 0 and all three are raised to best; a single good one among them leaves the
    // other two white.
    int better = 0;
    accepting.clear();
    for (RoomNPCFit* fit : items) {
        fit->Open();
        Room* overlay = fit->Overlay();
        HospitalRoom* room = overlay != nullptr ? overlay->Parent() : nullptr;
        if (room != nullptr && fits(*room)) {
            fit->RefreshFitQuality(placing, *room->Data());
            if (fit->Quality() != RoomNPCFit::FitQuality::enabled) {
                ++better;
            }
            accepting.push_back(fit);
        } else {
            fit->SetCanBeReleasedOver(false, RoomNPCFit::FitQuality::enabled);
        }
    }
    // When no room is better than merely taking the character, every room that takes it pulses
    // as a best one.
    if (better == 0) {
        for (RoomNPCFit* fit : accepting) {
            fit->SetCanBeReleasedOver(true, RoomNPCFit::FitQuality::best);
        }
    }
    // The answers hold for this start only; clearing knownFor too makes the next call to Fits
    // begin afresh.
    known.clear();
    knownFor = nullptr;
}

void RoomNPCFitter::OnAssignDisabled(NonPlayerCharacter::NPC& /*npc*/) {
    for (RoomNPCFit* fit : items) {
        fit->Disable();
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
