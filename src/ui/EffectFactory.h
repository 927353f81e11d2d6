#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "foundation/EnumTraits.h"
#include "ui/base/UIItem.h"

#include <array>
#include <functional>
#include <string_view>
#include <utility>

namespace Engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace Engine

/// The small decorations of the interface: the star burst placed on an element, and the wiggle
/// that rocks an element to and fro while it waits to be tapped.
class EffectFactory {
public:
    enum class Types { Sparkle = 0, Star = 1, Progressbar = 2, StarSimple = 3 };

    /// A template of the table.
    struct EffectPrefab {
        Types Type;
        std::string_view path;
    };
    static constexpr std::array<EffectPrefab, 4> prefabs{{
        {Types::Star, "Prefabs/UI/Effects/effect_Star"},
        {Types::Sparkle, "Prefabs/UI/Effects/effect_Sparkle"},
        {Types::Progressbar, "Prefabs/UI/Effects/effect_Progressbar"},
        {Types::StarSimple, "Prefabs/UI/Effects/effect_StarSimple"},
    }};

    static constexpr float wiggleDuration = 0.8f;
    static constexpr float wiggleMaxRotation = 3.0f;
    static constexpr float wiggleOvershoot = 8.0f;
    static constexpr float wigglePeriod = 0.3f;

    EffectFactory() = delete;

    /// A star burst under `parent` at the template's own place, scale 1; no object (and no
    /// failure) for the other types. std::invalid_argument "parent" for no parent.
    static Engine::SceneObject* Create(Types type, Engine::RectTransform* parent);
    /// The same with a scale and a displacement along the star's own axes, and the star sound.
    static Engine::SceneObject* Create(Types type, Engine::RectTransform* parent,
                                       Engine::Vector3 scale, Engine::Vector3 offset);
    /// Rocks `transform` about z while `check` holds, then turns it back to rest over one
    /// swing. The caller starts it on one of its own components. Timed in fixed steps, one a
    /// frame.
    static Engine::Routine WiggleWiggleWiggle(Engine::Ref<Engine::Transform> transform,
                                              std::function<bool()> check);

private:
    static const EffectPrefab& Row(Types type);
};

template <>
struct EnumTraits<EffectFactory::Types> {
    static constexpr std::string_view FullName = "EffectFactory.Types";
    static constexpr std::array<std::pair<EffectFactory::Types, std::string_view>, 4> Values{{
        {EffectFactory::Types::Sparkle, "Sparkle"},
        {EffectFactory::Types::Star, "Star"},
        {EffectFactory::Types::Progressbar, "Progressbar"},
        {EffectFactory::Types::StarSimple, "StarSimple"},
    }};
};

namespace QueloHospitalMobile::UI {

/// A sparkle that pops up at a random point of a rectangle, grows, shrinks away and, when
/// replaying, shows up elsewhere with a new size. Sparks are named "Spark" and a running number.
class Spark : public UIItem {
public:
    static constexpr float scaleDuration = 0.2f;

    /// std::invalid_argument "source" for no parent.
    static Spark& Create(Engine::RectTransform* parent, bool replay, Engine::Vector3 scale);
    void Setup(Engine::RectTransform* parent, float life, bool replay);

    [[nodiscard]] float Lifetime() const { return lifetime; }
    [[nodiscard]] float LifetimeMax() const { return lifetimeMax; }
    [[nodiscard]] Engine::Vector3 Origin() const { return origin; }

protected:
    void OnUpdate() override;

private:
    float lifetime = 0.0f;
    float lifetimeMax = 0.0f;
    Engine::Ref<Engine::RectTransform> parent;
    bool replay = false;
    Engine::Vector3 origin{1, 1, 1};
};

/// The sparkle of the first-payment offer: it grows over the first half of its life, shrinks
/// over the second and, when recreated, moves to a new point 50 units inside its rectangle.
class SparkleItem : public UIItem {
public:
    static constexpr float scaleDuration = 0.5f;
    /// Answers whether the sparkles freeze now (the offer shows its detailed view); set by the
    /// offer's dialog.
    static inline std::function<bool()> IsFrozen;

    static SparkleItem& Create(Engine::RectTransform* parent, bool recreate, bool replay,
                               float life);
    void Setup(Engine::RectTransform* parent, float life, bool recreate, bool replay);

    [[nodiscard]] float Lifetime() const { return lifetime; }

protected:
    void OnUpdate() override;

private:
    float lifetime = 0.0f;
    float lifetimeMax = 0.0f;
    Engine::Ref<Engine::RectTransform> parent;
    bool recreate = false;
    bool replay = false;
};

}  // namespace QueloHospitalMobile::UI
