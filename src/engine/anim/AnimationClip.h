#pragma once

#include "engine/anim/AnimationCurve.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What a clip's curve drives on its target object.
enum class AnimatedProperty {
    PositionX,  // anchored position of a rectangle, else local position
    PositionY,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationZ,  // degrees about the view axis
    Alpha       // the canvas group's alpha, else the alpha of the object's graphics
};

struct ClipCurve {
    /// Path of names from the animator's object to the target ("" for the object itself).
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

/// A call a clip makes when it passes a time: a handler by name with a text argument.
struct ClipEvent {
    float time = 0.0f;
    std::string function;
    std::string argument;
};

/// A keyframed animation of a few properties of an object and its children.
class AnimationClip {
public:
    std::string name;
    /// Seconds; at least the last key's time.
    float length = 0.0f;
    bool loop = false;
    std::vector<ClipCurve> curves;
    /// Sorted by time.
    std::vector<ClipEvent> events;

    /// One clip of an animator file; failures throw std::runtime_error naming `source`.
    [[nodiscard]] static AnimationClip FromJson(const nlohmann::ordered_json& json,
                                                std::string_view source);
    [[nodiscard]] static AnimatedProperty ParseProperty(std::string_view text,
                                                        std::string_view source);
};

}  // namespace Engine
