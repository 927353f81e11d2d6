#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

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

/// A saved bool of the save store (false without a store).
[[nodiscard]] bool SavedFlag(const std::string& key);

/// `remaining` ÷ `duration`, 0 for a duration of 0 or less.
[[nodiscard]] float Share(float remaining, float duration);

}  // namespace QueloHospitalMobile::Hospital::UI::WidgetParts
