/*
 * Runs small interface effects and tells the component registry how JSON values fill in their
 * settings. Once created, the effects act through engine callbacks: the star removes its parent
 * object when its animation reports the end, the progress bar effect hangs four sparks on a
 * slider, and the package stars scatter and turn sprites. The last two keep references to what
 * they made and test them before use, as those objects can vanish first. Loading a scene by its
 * build index is handled here too.
 */
#include "world_view/effects/InterfaceEffects.h"

#include "core/resources/SpriteResources.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonValues.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/ComponentExtensions.h"
#include "ui/EffectFactory.h"
#include "world_view/effects/MaterialAnimations.h"
#include "world_view/effects/SparklingUIParticles.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Materials = Orvane::Packages::MaterialAnimations;
using Json = nlohmann::ordered_json;

std::string Text(const Json& v) {
    if (!v.is_string()) {
        throw std::invalid_argument("a text");
    }
    return v.get<std::string>();
}

// Names must match exactly, case included: with "Loop" in the table, "loop" throws.
template <class E, std::size_t N>
E Named(const Json& v, const std::pair<const char*, E> (&names)[N]) {
    const std::string text = Text(v);
    for (const auto& [name, value] : names) {
        if (text == name) {
            return value;
        }
    }
    throw std::invalid_argument("unknown name \"" + text + "\"");
}

Engine::AnimationCurve ReadCurve(const Json& v) {
    if (!v.is_array() || v.empty()) {
        throw std::invalid_argument(
            "a curve is a list of keys [time, value] or [time, value, in, out]");
    }
    std::vector<Engine::Keyframe> keys;
    // One key with its own slopes turns smoothing off for the whole curve. [[0,0],[1,1]] is
    // smoothed; in [[0,0,0,2],[1,1]] the second key keeps the tangents a new `Keyframe` starts
    // with.
    bool slopes = false;
    for (const Json& key : v) {
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
            throw std::invalid_argument("a curve key is [time, value] or [time, value, in, out]");
        }
        Engine::Keyframe k;
        k.time = Engine::JsonValues::Number(key[0]);
        k.value = Engine::JsonValues::Number(key[1]);
        if (key.size() == 4) {
            k.inTangent = Engine::JsonValues::Number(key[2]);
            k.outTangent = Engine::JsonValues::Number(key[3]);
            slopes = true;
        }
        keys.push_back(k);
    }
    Engine::AnimationCurve curve(std::move(keys));
    if (!slopes) {
        curve.SmoothTangents();
    }
    return curve;
}

// The three material animators share these members, so a setter added here reaches all of them;
// start, end and speed values differ between them and are registered one animator at a time.
template <class T>
void AnimatorMembers(Engine::ComponentRegistry::TypeBuilder<T> type) {
    static constexpr std::pair<const char*, Materials::AnimationType> kTypes[] = {
        {"Loop", Materials::AnimationType::Loop},
        {"Ping", Materials::AnimationType::Ping},
        {"Once", Materials::AnimationType::Once}};
    type.Setter("curve", [](T& a, const Json& v) { a.Curve = ReadCurve(v); })
        .Setter("duration", [](T& a, const Json& v) { a.Duration = Engine::JsonValues::Number(v); })
        .Setter("value", [](T& a, const Json& v) { a.Value = Text(v); })
        .Setter("startRandom",
                [](T& a, const Json& v) { a.StartRandom = Engine::JsonValues::Boolean(v); })
        .Setter("playInverse",
                [](T& a, const Json& v) { a.PlayInverse = Engine::JsonValues::Boolean(v); })
        .Setter("animation", [](T& a, const Json& v) { a.TypeOfAnimation = Named(v, kTypes); });
}

}  // namespace

namespace QueloHospitalMobile::Hospital::UI {

// The parent is destroyed, not just the star, so the object it hangs under should hold nothing
// that must outlive the effect. Without a parent nothing is destroyed.
void StarEffect::OnAnimationEnd() {
    if (Engine::SceneObject* parent = GetSceneObject().Parent()) {
        Engine::Destroy(parent);
    }
}

// The animation calls back by name, so the event's text must match this one exactly; other events
// are ignored.
void StarEffect::OnAnimationEvent(std::string_view function, std::string_view /*argument*/) {
    if (function == "OnAnimationEnd") {
        OnAnimationEnd();
    }
}

void ProgressbarEffect::OnStart() {
    Engine::Slider* found = GetSceneObject().GetComponentInParent<Engine::Slider>();
    if (found == nullptr) {
        // The second search runs only when the first finds nothing. If both fail, the throw comes
        // before any member is set or spark made.
        found = ComponentExtensions::GetComponentInPredecessors<Engine::Slider>(this);
    }
    if (found == nullptr) {
        throw std::runtime_error("unable to evalute parent");
    }
    slider = found;
    if (!panel) {
        panel = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
            found, "panel_Effect");
    }
    auto* own = GetSceneObject().GetComponent<Engine::RectTransform>();
    if (own == nullptr) {
        own = &GetSceneObject().AddComponent<Engine::RectTransform>();
    }
    // The slider's handle is this effect's own rectangle, which is why one is added above when
    // missing.
    found->SetHandleRect(own);
    for (int i = 0; i < 4; ++i) {
        // One draw fills all three components, so they are equal within a spark while the sparks
        // differ from one another.
        const float k = Engine::Random::Range(0.5f, 1.0f);
        items.emplace_back(&QueloHospitalMobile::UI::Spark::Create(own, true, {k, k, k}));
    }
}

void ProgressbarEffect::OnUpdate() {
    const Engine::RectTransform* follow = panel.Get();
    if (follow == nullptr) {
        return;
    }
    Engine::Transform& transform = GetTransform();
    // Only x follows the panel: with the panel at x 120 and this object at y 30, the result is
    // (120, 30, 0).
    transform.SetPosition({follow->GetTransform().Position().x, transform.Position().y, 0.0f});
}

void ProgressbarEffect::OnDestroy() {
    for (const auto& spark : items) {
        // A spark may already be gone, so each reference is tested before its object is destroyed.
        if (auto* alive = spark.Get()) {
            Engine::Destroy(&alive->GetSceneObject());
        }
    }
    items.clear();
}

void FirstGoPackageStars::OnCreate() {
    Engine::SceneObject& object = GetSceneObject();
    // An object that already has children gets no stars, and as nothing is added to `items`, the
    // update does not turn those children either.
    if (object.ChildCount() > 0) {
        return;
    }
    const auto* area = object.GetComponent<Engine::RectTransform>();
    if (area == nullptr) {
        return;
    }
    const Engine::Vector2 size = area->Size();
    // A new limit is drawn before each star: at least 6 stars, at most 10.
    for (int i = 0; static_cast<int>(items.size()) < Engine::Random::Range(6, 11); ++i) {
        Engine::SceneObject& star =
            Engine::SceneObject::Create("img_Star(" + std::to_string(i) + ")", &object);
        auto& rect = star.AddComponent<Engine::RectTransform>();
        star.GetTransform().SetLocalScale({1, 1, 1});
        // Taking 0.5 off centres the spread: with a width of 200, a draw of 0.75 gives an x of 50
        // and a draw of 0 gives -100.
        rect.SetAnchoredPosition(
            {(Engine::Random::Value() - 0.5f) * size.x, (Engine::Random::Value() - 0.5f) * size.y});
        const float side = Engine::Random::Range(minSize, maxSize);
        rect.SetSizeDelta({side, side});
        star.AddComponent<Engine::Image>().SetSprite(sparkle);
        items.emplace_back(&rect);
    }
}

void FirstGoPackageStars::OnUpdate() {
    // Has to run first: the loop below dereferences each reference without a test.
    std::erase_if(items, [](const Engine::Ref<Engine::RectTransform>& r) { return !r; });
    for (const auto& ref : items) {
        Engine::Transform& t = ref->GetTransform();
        // The turn is the same at each update, whatever time has passed, so the speed follows the
        // frame rate.
        t.SetLocalRotation(t.LocalRotation() * Engine::Quaternion::Euler(0.0f, 0.0f, 1.0f));
    }
}

void Navigator::NavigateTo(int level) {
    // The position in this list is the build index, so the order matters: 2 loads "Game", while -1
    // and 3 throw. Negative levels must be refused before the cast below, which would make them
    // huge.
    static constexpr std::array<const char*, 3> scenes = {"UpdateCheck", "GPSPPreloader", "Game"};
    if (level < 0 || level >= static_cast<int>(scenes.size())) {
        throw std::invalid_argument("no scene at build index " + std::to_string(level));
    }
    Engine::SceneManager::Current().LoadScene(scenes[static_cast<std::size_t>(level)]);
}

void RegisterEffectComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<StarEffect>("StarEffect");
    registry.Register<ProgressbarEffect>("ProgressbarEffect");
    registry.Register<FirstGoPackageStars>("FirstGoPackageStars")
        .Setter("sparkle", [](FirstGoPackageStars& stars, const nlohmann::ordered_json& v) {
            if (!v.is_string()) {
                throw std::invalid_argument("a sprite path");
            }
            stars.sparkle = SpriteResources::Instance().GetFromPath(v.get<std::string>());
        });

    registry.Register<SparklingUIParticles>("SparklingUIParticles")
        .Setter("texture",
                [](SparklingUIParticles& p, const Json& v) {
                    const std::string path = Text(v);
                    p.particleTexture = Engine::Texture::Load(path);
                    // A path that loads nothing throws as the setting is applied, with the path in
                    // the message.
                    if (!p.particleTexture) {
                        throw std::invalid_argument("no picture at \"" + path + "\"");
                    }
                })
        .Setter("uv", [](SparklingUIParticles& p, const Json& v) {
            if (!v.is_array() || v.size() != 4) {
                throw std::invalid_argument("four numbers: u-min, v-min, u-max, v-max");
            }
            // Stored in the order given, so [0, 0, 0.5, 0.5] describes a quarter of the picture.
            for (std::size_t i = 0; i < 4; ++i) {
                p.particleUV[i] = Engine::JsonValues::Number(v[i]);
            }
        });

    auto colour = registry.Register<Materials::MaterialColorAnimator>("MaterialColorAnimator");
    AnimatorMembers(colour);
    // Both ends are colours here; the float animator below uses the same setter names for plain
    // numbers.
    colour
        .Setter("startValue", [](Materials::MaterialColorAnimator& a,
                                 const Json& v) { a.StartValue = Engine::JsonValues::Colour(v); })
        .Setter("endValue", [](Materials::MaterialColorAnimator& a, const Json& v) {
            a.EndValue = Engine::JsonValues::Colour(v);
        });
    auto number = registry.Register<Materials::MaterialFloatAnimator>("MaterialFloatAnimator");
    AnimatorMembers(number);
    number
        .Setter("startValue", [](Materials::MaterialFloatAnimator& a,
                                 const Json& v) { a.StartValue = Engine::JsonValues::Number(v); })
        .Setter("endValue", [](Materials::MaterialFloatAnimator& a, const Json& v) {
            a.EndValue = Engine::JsonValues::Number(v);
        });
    auto offset = registry.Register<Materials::MaterialTextureOffset>("MaterialTextureOffset");
    AnimatorMembers(offset);
    // This animator registers no start or end value; a two-part speed takes their place.
    offset.Setter("speed", [](Materials::MaterialTextureOffset& a, const Json& v) {
        a.Speed = Engine::JsonValues::Vec2(v);
    });
}

}  // namespace QueloHospitalMobile::Hospital::UI
