/*
 * Creates star effects from prefabs, swings a transform from side to side, and builds sparkles
 * that animate themselves. The factory functions return the new object and keep no hold on it.
 * Spark and SparkleItem share the helpers for object, size and easing; each is made by its Create,
 * which runs Setup, and then lives in OnUpdate, where it grows, shrinks and finally either runs
 * Setup again or destroys its own object. Parents are kept as handles that can turn null, so a
 * sparkle must cope with losing its parent.
 */
#include "ui/EffectFactory.h"

#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Easings.h"
#include "ui/UiSounds.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The freeze hook is shared by all SparkleItems, so a reset drops it rather than leave a callback
// from the earlier run in place.
const Engine::JoinReset joined([] { QueloHospitalMobile::UI::SparkleItem::IsFrozen = nullptr; });

// A rotation's turn about z in degrees, -180..180.
float ZAngle(const Engine::Quaternion& q) {
    float z = q.EulerAngles().z;
    // 350 becomes -10, so the wiggle settles back to zero over 10 degrees instead of nearly a full
    // turn.
    return z > 180.0f ? z - 360.0f : z;
}

void SetZ(Engine::Transform& transform, float degrees) {
    transform.SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

Engine::SceneObject& Place(const EffectFactory::EffectPrefab& row, Engine::RectTransform& parent) {
    const Engine::Template source = PrefabResources::Instance().Get(row.path);
    return Engine::Instantiate(source, &parent.GetSceneObject());
}

}  // namespace

// Throws for a type without a table row, so callers can use the returned reference unchecked.
const EffectFactory::EffectPrefab& EffectFactory::Row(Types type) {
    for (const EffectPrefab& row : prefabs) {
        if (row.Type == type) {
            return row;
        }
    }
    throw std::invalid_argument("Unable to find prefab for type! " + std::string(EnumName(type)));
}

// Types other than Star give null even before the parent is looked at, so callers must expect
// null; a missing parent throws only for Star. This overload plays no sound.
Engine::SceneObject* EffectFactory::Create(Types type, Engine::RectTransform* parent) {
    if (type != Types::Star) {
        return nullptr;
    }
    if (parent == nullptr) {
        throw std::invalid_argument("parent");
    }
    Engine::SceneObject& made = Place(Row(type), *parent);
    made.GetTransform().SetLocalScale({1, 1, 1});
    return &made;
}

Engine::SceneObject* EffectFactory::Create(Types type, Engine::RectTransform* parent,
                                           Engine::Vector3 scale, Engine::Vector3 offset) {
    if (type != Types::Star) {
        return nullptr;
    }
    if (parent == nullptr) {
        throw std::invalid_argument("parent");
    }
    // The row is looked up before the sound, so a missing prefab row throws without having played
    // anything.
    const EffectPrefab& row = Row(type);
    QueloHospitalMobile::UI::UiSounds::Play(QueloHospitalMobile::UI::UiSounds::Sounds::StarAnim);
    Engine::SceneObject& made = Place(row, *parent);
    Engine::Transform& transform = made.GetTransform();
    transform.SetLocalScale(scale);
    // The offset is turned by the object's own rotation: at 90 degrees about z, an offset of (10,
    // 0, 0) moves it by (0, 10, 0). The scale does not change the offset.
    transform.SetLocalPosition(transform.LocalPosition() + transform.LocalRotation() * offset);
    return &made;
}

// Swings the transform for as long as check returns true, then eases it back to upright. The weak
// handle is tested again after each wait, because the object may be destroyed between frames; the
// routine then simply ends.
Engine::Routine EffectFactory::WiggleWiggleWiggle(Engine::Ref<Engine::Transform> transform,
                                                  std::function<bool()> check) {
    // The steps are a lambda's: clang 14 cannot assemble a coroutine that is a free or static
    // function once coverage and the function-type check are both on (the fuzzing build).
    const auto steps = [](Engine::Ref<Engine::Transform> transform,
                          std::function<bool()> check) -> Engine::Routine {
        // Half a swing in, going left: the first swing starts at the rest angle.
        float timer = wiggleDuration / 2.0f;
        float from = -wiggleMaxRotation;
        float to = wiggleMaxRotation;
        while (transform && check()) {
            timer += Engine::Time::FixedDeltaTime();
            const float w = Easings::EaseInOut(timer / wiggleDuration, EasingTypes::Back,
                                               wiggleOvershoot, wigglePeriod);
            // Unclamped, so the overshoot of the back curve can carry the swing past the maximum
            // rotation.
            SetZ(*transform, Engine::Mathf::LerpUnclamped(from, to, w));
            if (timer < wiggleDuration) {
                co_await Engine::WaitForNextFrame{};
                continue;
            }
            // The finished swing turns round without waiting, so the return begins in the same
            // frame. wiggleDuration must stay longer than one fixed step, or the loop would never
            // reach its wait.
            std::swap(from, to);
            timer = 0.0f;
        }
        if (!transform) {
            co_return;
        }
        // check can fail at any point of a swing, so settling starts from the angle reached then.
        // From here on check is no longer asked.
        const float start = ZAngle(transform->LocalRotation());
        timer = 0.0f;
        while (transform && timer < wiggleDuration) {
            SetZ(*transform, Engine::Mathf::LerpUnclamped(start, 0.0f, timer / wiggleDuration));
            timer += Engine::Time::FixedDeltaTime();
            co_await Engine::WaitForNextFrame{};
        }
        if (transform) {
            // The loop stops just short of full weight, so the exact rest angle is set here.
            SetZ(*transform, 0.0f);
        }
    };
    // The lambda object is gone once this returns, while the routine runs on. That works because
    // it captures nothing: its parameters are held by the coroutine itself. Adding a capture would
    // leave it dangling.
    return steps(std::move(transform), std::move(check));
}

namespace QueloHospitalMobile::UI {

namespace {

// The running number of the sparks' names.
int counter = 0;
const Engine::JoinReset joinedCounter([] { counter = 0; });

// A random factor of 0.9 gives a side of 45; the range runs from about 38 to 63.
float Side() {
    return std::round(50.0f * Engine::Random::Range(0.75f, 1.25f));
}

// `factor` of the ease-out back curve used by both sparkles.
float EaseBack(float t) {
    return Easings::EaseOut(t, EasingTypes::Back, 5.0f, 0.3f);
}

Engine::SceneObject& SparkleObject(const std::string& name, Engine::RectTransform& parent) {
    Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent.GetSceneObject());
    object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Image>().SetSprite(
        SpriteResources::Instance().Get(Sprites::Sparkle));
    // Brings the layout up to date before Setup reads the parent's rectangle to pick a position.
    Engine::Canvas::ForceUpdateCanvases();
    return object;
}

}  // namespace

Spark& Spark::Create(Engine::RectTransform* parent, bool replay, Engine::Vector3 scale) {
    if (parent == nullptr) {
        throw std::invalid_argument("source");
    }
    Engine::SceneObject& object = SparkleObject("Spark" + std::to_string(counter++), *parent);
    auto& spark = object.AddComponent<Spark>();
    // Must be set before Setup, which multiplies the size by it.
    spark.origin = scale;
    spark.parent = parent;
    // The life comes out between 0.72 and 0.84 seconds.
    spark.Setup(parent, 1.2f * Engine::Random::Range(0.6f, 0.7f), replay);
    return spark;
}

// Serves both the first run and each replay, so a replayed spark gets a new size and place but
// keeps its lifetime. With the parent gone it stays where it was.
void Spark::Setup(Engine::RectTransform* newParent, float life, bool newReplay) {
    const float side = Side();
    if (auto* rect = RectTransform()) {
        rect->SetSizeDelta({side * origin.x, side * origin.y});
    }
    if (newParent != nullptr) {
        const Engine::Rect area = newParent->GetRect();
        SetPosition({Engine::Random::Range(area.XMin(), area.XMax()),
                     Engine::Random::Range(area.YMin(), area.YMax())});
    }
    replay = newReplay;
    lifetime = 0.0f;
    lifetimeMax = life;
}

void Spark::OnUpdate() {
    lifetime += Engine::Time::DeltaTime();
    if (lifetime >= lifetimeMax) {
        if (replay) {
            Setup(parent.Get(), lifetimeMax, true);
        } else {
            Engine::Destroy(&GetSceneObject());
        }
        return;
    }
    // lifetimeMax is above zero here, since a life of zero has already ended in the branch above.
    const float t = lifetime / lifetimeMax;
    float factor = 1.0f;
    if (t <= scaleDuration) {
        factor = EaseBack(t / scaleDuration);
    } else if (t >= 1.0f - scaleDuration) {
        // Mirrors the growth: the argument falls from 1 to 0 over the last scaleDuration share of
        // the life. Between the two phases the factor stays 1.
        factor = EaseBack((1.0f - t) / scaleDuration);
    }
    SetScale(origin * factor);
}

SparkleItem& SparkleItem::Create(Engine::RectTransform* parent, bool recreate, bool replay,
                                 float life) {
    if (parent == nullptr) {
        throw std::invalid_argument("source");
    }
    Engine::SceneObject& object = SparkleObject("SparkleItem", *parent);
    auto& item = object.AddComponent<SparkleItem>();
    item.parent = parent;
    item.Setup(parent, life, recreate, replay);
    return item;
}

void SparkleItem::Setup(Engine::RectTransform* newParent, float life, bool newRecreate,
                        bool newReplay) {
    const float side = Side();
    if (auto* rect = RectTransform()) {
        rect->SetSizeDelta({side, side});
    }
    lifetime = 0.0f;
    lifetimeMax = life;
    recreate = newRecreate;
    // Recreating implies replaying. Replay alone restarts the sparkle where it is, while recreate
    // also moves it.
    replay = newReplay || newRecreate;
    if (recreate && newParent != nullptr) {
        // The position keeps 50 units from each edge, so a parent spanning 0 to 300 gives 50 to
        // 250. The parent should be at least 100 units wide and high, or the limits cross.
        const Engine::Rect area = newParent->GetRect();
        SetPosition({Engine::Random::Range(area.XMin() + 50.0f, area.XMax() - 50.0f),
                     Engine::Random::Range(area.YMin() + 50.0f, area.YMax() - 50.0f)});
    }
}

void SparkleItem::OnUpdate() {
    // While frozen no time passes and the sparkle holds its scale. An unset hook counts as not
    // frozen.
    if (IsFrozen && IsFrozen()) {
        return;
    }
    lifetime += Engine::Time::DeltaTime();
    if (lifetime >= lifetimeMax) {
        if (recreate || replay) {
            Setup(parent.Get(), lifetimeMax, recreate, replay);
        } else {
            Engine::Destroy(&GetSceneObject());
        }
        return;
    }
    const float t = lifetime / lifetimeMax;
    // Grows, then shrinks along the same curve: t = 0.9 gives EaseBack(0.2). Both expressions
    // reach EaseBack(1) at t = 0.5, so they join without a jump only if scaleDuration is 0.5.
    const float factor = t <= scaleDuration ? EaseBack(2.0f * t) : EaseBack(2.0f * (1.0f - t));
    SetScale({factor, factor, factor});
}

}  // namespace QueloHospitalMobile::UI
