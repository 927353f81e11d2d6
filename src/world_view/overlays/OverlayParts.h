#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

namespace QueloHospitalMobile::Hospital::UI::Overlays {

/// A copy of the template at `path` under `parent`, named after the template without the clone
/// suffix; none (the loader logs it) when the game has no such template.
Engine::SceneObject* Add(std::string_view path, Engine::SceneObject& parent);

/// Logs that the widget's template lacks a child it needs (the widget then leaves that part out).
void Missing(const Engine::Component& widget, std::string_view widgetName, std::string_view child);

/// Turns the object about its own vertical axis.
void TurnY(Engine::SceneObject& object, float degrees);

/// The room's name without the clone suffix.
std::string WithoutClone(std::string name);

}  // namespace QueloHospitalMobile::Hospital::UI::Overlays
