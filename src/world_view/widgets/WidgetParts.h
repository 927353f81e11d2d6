#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "world_view/KeptComponent.h"

#include <string>
#include <string_view>

namespace Engine {
class CanvasGroup;
class Transform;
}  // namespace Engine

// What the room widgets share: finding their parts by name, turning about the vertical axis, the
// saved switches they read.
namespace QueloHospitalMobile::Hospital::UI::WidgetParts {

/// Logs once that the template of `widget` lacks the child `child`.
void ReportMissing(const Engine::Component& widget, std::string_view child);

/// The first `T` on a descendant named `child` of the widget's object, inactive ones included;
/// none (logged naming template and child) when the template lacks it.
template <class T>
T* Find(const Engine::Component& widget, std::string_view child);

/// The first descendant object of that name, inactive ones included; none (logged) when missing.
Engine::SceneObject* FindObject(const Engine::Component& widget, std::string_view child);

/// Turns the transform by `degrees` about its own vertical axis.
void Turn(Engine::Transform& transform, float degrees);

/// The widget's canvas group, added when the template has none.
Engine::CanvasGroup& GroupOf(Engine::Component& widget);
/// The same, looked up through the widget's kept lookup.
Engine::CanvasGroup& GroupOf(Engine::Component& widget, KeptComponent<Engine::CanvasGroup>& kept);

/// A saved bool of the save store (false without a store).
[[nodiscard]] bool SavedFlag(const std::string& key);

/// `remaining` ÷ `duration`, 0 for a duration of 0 or less.
[[nodiscard]] float Share(float remaining, float duration);

/// Why a room widget lets taps pass: swap mode and an open medicine cabinet. The widget catches
/// taps exactly when none of its reasons holds, so swap mode ending while a cabinet that holds
/// it is open leaves it inert. Whether its own room's cabinet holds it is the widget's choice:
/// the doctor widget is held by every cabinet, the chief doctor's rest timer only by another
/// room's.
class TapHolds {
public:
    /// The object of the room whose own cabinet leaves the widget tappable; none (the default):
    /// every cabinet holds it.
    void SetOwnRoom(const Engine::SceneObject* room) { ownRoom = room; }
    void SwapModeStarted() { swapMode = true; }
    void SwapModeEnded() { swapMode = false; }
    /// Holds unless `cabinet` is part of the own room (its object at or below the room's).
    void CabinetOpened(const Engine::Component& cabinet);
    void CabinetClosed() { cabinetOpen = false; }
    [[nodiscard]] bool CatchesTaps() const { return !swapMode && !cabinetOpen; }

private:
    const Engine::SceneObject* ownRoom = nullptr;
    bool swapMode = false;
    bool cabinetOpen = false;
};

}  // namespace QueloHospitalMobile::Hospital::UI::WidgetParts
