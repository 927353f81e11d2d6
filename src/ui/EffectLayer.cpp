/*
 * Turns a collected reward into a swarm of icons that fly to a counter on the HUD. Generate picks
 * the number of icons and the sound, finds the destination, and queues icons made inactive by
 * EffectItem::Create. EffectLayer::OnUpdate then releases them from the front of the queue as its
 * timer runs out. From there each icon animates and destroys itself, without the layer. The item's
 * name ties the steps together: it selects the sprite, the size, the sound and the default
 * destination.
 */
#include "ui/EffectLayer.h"

#include "core/resources/SpriteResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Easings.h"
#include "ui/HUD.h"
#include "ui/PlayerInformationPanel.h"
#include "ui/UiSounds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace QueloHospitalMobile::UI {

namespace {

constexpr float kPopOvershoot = 5.0f;
constexpr float kFlightOvershoot = 1.70158f;
constexpr float kPeriod = 0.3f;

// Goes through unsigned char because std::tolower is undefined for negative values other than EOF,
// which a plain char can hold.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The match is case-sensitive and may sit anywhere in the name, so callers pass the name as given
// and not its Lower form.
bool IsMedicine(std::string_view name) {
    return name.find("med_") != std::string_view::npos;
}

}  // namespace

// Generate uses these texts as item names, so a changed spelling also changes the sprite looked
// up, the sound and the HUD anchor. The empty text is reached only by a value outside the enum.
std::string_view ToString(EffectLayer::EffectTypes type) {
    switch (type) {
        case EffectLayer::EffectTypes::Experience:
            return "Experience";
        case EffectLayer::EffectTypes::SoftCurrency:
            return "SoftCurrency";
        case EffectLayer::EffectTypes::HardCurrency:
            return "HardCurrency";
        case EffectLayer::EffectTypes::Books:
            return "Books";
        case EffectLayer::EffectTypes::TreatmentTime:
            return "TreatmentTime";
        case EffectLayer::EffectTypes::RecoveryTime:
            return "RecoveryTime";
        case EffectLayer::EffectTypes::Medicines:
            return "Medicines";
    }
    return "";
}

EffectItem& EffectItem::Create(const std::string& name, Engine::RectTransform& parent,
                               Engine::RectTransform* source, Engine::RectTransform* destination,
                               float lifetime) {
    if (source == nullptr) {
        throw std::invalid_argument("source");
    }
    if (destination == nullptr) {
        throw std::invalid_argument("destination");
    }
    // The picture first: a name without one ends the call before anything is made.
    const auto sprite = IsMedicine(name) ? SpriteResources::Instance().GetMedicine(name)
                                         : SpriteResources::Instance().Get(std::string_view(name));
    auto& object = Engine::SceneObject::Create(name, &parent.GetSceneObject());
    // Stays inactive until EffectLayer::OnUpdate takes it from the queue, which is what staggers
    // the icons of one burst.
    object.SetActive(false);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    auto& item = object.AddComponent<EffectItem>();
    // Each icon starts up to 24 units off the source on either axis, so a burst spreads out
    // instead of stacking on one point.
    item.source.emplace(parent, source->GetSceneObject(),
                        Engine::Vector3(randomOffset * Engine::Random::Range(-1.0f, 1.0f),
                                        randomOffset * Engine::Random::Range(-1.0f, 1.0f), 0.0f));
    item.destination.emplace(parent, destination->GetSceneObject());
    auto* image = object.GetComponent<Engine::Image>();
    if (image == nullptr) {
        image = &object.AddComponent<Engine::Image>();
    }
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    // The icons cross the interface, so they must not catch taps meant for what lies beneath them.
    image->SetRaycastTarget(false);
    // Medicines have one fixed size. The rest vary: 50 times 0.75 to 1.25, rounded, gives sides
    // from 38 to 63.
    const float side =
        IsMedicine(name) ? 90.0f : std::round(50.0f * Engine::Random::Range(0.75f, 1.25f));
    rect.SetSizeDelta({side, side});
    item.lifetime = 0.0f;
    item.lifetimeMax = lifetime;
    rect.SetAnchoredPosition(item.source->Position2D());
    return item;
}

// Life runs in three phases over t from 0 to 1: growing up to 0.2, flying, and shrinking from 0.8.
// The end is tested first, so t stays below 1 in the code after it.
void EffectItem::OnUpdate() {
    lifetime += Engine::Time::DeltaTime();
    if (lifetime >= lifetimeMax) {
        Engine::Destroy(&GetSceneObject());
        return;
    }
    const float t = lifetime / lifetimeMax;
    float s = 1.0f;
    if (t <= scaleDuration) {
        s = Easings::EaseOut(t / scaleDuration, EasingTypes::Back, kPopOvershoot, kPeriod);
    } else if (t >= 1.0f - scaleDuration) {
        // Plays the pop backwards: at t = 0.9 the argument is 0.1 / 0.2 = 0.5, the same as at t =
        // 0.1 on the way in.
        s = Easings::EaseOut((1.0f - t) / scaleDuration, EasingTypes::Back, kPopOvershoot, kPeriod);
    }
    SetScale({s, s, s});
    // The exact comparison works because s keeps its literal 1 throughout the middle phase. While
    // the icon is being scaled it stays where it is.
    if (s != 1.0f || !source || !destination) {
        return;
    }
    // Stretches the middle phase to 0..1: t = 0.5 gives 0.3 / 0.6 = 0.5.
    const float w = Easings::EaseInOut((t - scaleDuration) / (1.0f - 2.0f * scaleDuration),
                                       EasingTypes::Back, kFlightOvershoot, kPeriod);
    const Engine::Vector2 from = source->Position2D();
    const Engine::Vector2 to = destination->Position2D();
    // A Back curve leaves the range 0..1, so the interpolation must be unclamped or the overshoot
    // at the ends would be cut off.
    SetPosition({Engine::Mathf::LerpUnclamped(from.x, to.x, w),
                 Engine::Mathf::LerpUnclamped(from.y, to.y, w)});
}

void EffectLayer::OnCreate() {
    UIItem::OnCreate();
    // The first layer keeps the place. A second one removes just its own component and leaves its
    // object alone.
    if (instance != nullptr && instance != this) {
        Engine::Destroy(this);
        return;
    }
    instance = this;
}

void EffectLayer::OnDestroy() {
    // A rejected duplicate also ends here, and it must not clear the pointer to the layer in use.
    if (instance == this) {
        instance = nullptr;
    }
}

// The logarithm keeps large rewards from flooding the screen: 1 gives 0 + 5 = 5 icons, 100 gives 7
// + 5 = 12, and 1000 gives 10 + 5 = 15. The early return also keeps zero and negative amounts away
// from the logarithm.
int EffectLayer::ClampAmount(int amount) {
    if (amount <= 0) {
        return 5;
    }
    const int count =
        static_cast<int>(std::lround(1.5 * std::log(static_cast<double>(amount)))) + 5;
    return std::clamp(count, 5, 50);
}

// Names are compared whole here, ignoring case, while Generate looks for parts of a name. A name
// without a counter, such as "TreatmentTime", or a HUD without its panel ends at the HUD's own
// rectangle.
Engine::RectTransform* EffectLayer::FindDestinationObject(std::string_view itemName) {
    auto* hud = HUD::Instance();
    auto* panel = hud != nullptr ? hud->Information() : nullptr;
    if (panel != nullptr) {
        if (IsMedicine(itemName)) {
            return panel->Books();
        }
        const std::string name = Lower(itemName);
        if (name == "expirience" || name == "experience") {
            return panel->Expirience();
        }
        if (name == "softcurrency") {
            return panel->SoftCurrency();
        }
        if (name == "hardcurrency") {
            return panel->HardCurrency();
        }
        if (name == "books" || name == "book") {
            return panel->Books();
        }
    }
    if (hud == nullptr) {
        throw std::invalid_argument("unable to find item destination for " + std::string(itemName));
    }
    return hud->RectTransform();
}

void EffectLayer::Generate(int amount, EffectTypes type, Engine::RectTransform* source,
                           Engine::RectTransform* destination) {
    Generate(amount, std::string(ToString(type)), source, destination);
}

void EffectLayer::Generate(int amount, const std::string& name, Engine::RectTransform* source,
                           Engine::RectTransform* destination) {
    // A medicine's amount is taken as it is, one icon per unit, so 3 units make 3 icons and 0
    // makes none.
    if (!IsMedicine(name)) {
        amount = ClampAmount(amount);
    }
    const std::string lower = Lower(name);
    using Sounds = UiSounds::Sounds;
    // Tested first, and it overrides the count from above: a time reward is one icon however large
    // the amount.
    if (lower.find("time") != std::string::npos) {
        amount = 1;
        UiSounds::Play(Sounds::Clock);
    } else if (lower.find("softcurrency") != std::string::npos) {
        UiSounds::Play(Sounds::Coins);
    } else if (lower.find("experience") != std::string::npos) {
        UiSounds::Play(Sounds::XP);
    } else if (lower.find("hardcurrency") != std::string::npos) {
        UiSounds::Play(Sounds::Elixir);
    } else if (IsMedicine(name) || lower.find("books") != std::string::npos) {
        UiSounds::Play(Sounds::Collectibles);
    }
    if (destination == nullptr) {
        destination = FindDestinationObject(name);
    }
    auto* layer = RectTransform();
    for (int i = 0; i < amount && layer != nullptr; ++i) {
        // Lives run from 0.9 to 1.05 seconds, so icons released together do not arrive in step.
        const float life = 1.5f * Engine::Random::Range(0.6f, 0.7f);
        auto& item = EffectItem::Create(name, *layer, source, destination, life);
        item.GetSceneObject().SetAsFirstSibling();
        // The pop grows from zero. Without this the icon could show at full size before its first
        // OnUpdate sets a scale.
        item.SetScale({0.0f, 0.0f, 0.0f});
        items.emplace_back(&item);
    }
    if (!items.empty()) {
        // Restarts the wait for the whole queue, including icons left over from an earlier call.
        timer = Engine::Random::Range(0.025f, 0.05f);
    }
}

void EffectLayer::OnUpdate() {
    // A timer at or below zero means idle. Generate wakes the layer by setting it, and it stays
    // spent once the last icon has left.
    if (timer <= 0.0f) {
        return;
    }
    timer -= Engine::Time::DeltaTime();
    if (timer > 0.0f) {
        return;
    }
    // Queued icons may have been destroyed in the meantime. Such entries are dropped in the same
    // pass, so they do not cost a turn, and the loop stops at the first living icon.
    while (!items.empty()) {
        auto ref = items.front();
        items.pop_front();
        if (auto* item = ref.Get()) {
            item->GetSceneObject().SetActive(true);
            break;
        }
    }
    if (!items.empty()) {
        // At most 0.015 seconds, which is shorter than a frame at 60 frames a second, so there the
        // queue empties at one icon a frame.
        timer = Engine::Random::Range(0.005f, 0.015f);
    }
}

}  // namespace QueloHospitalMobile::UI
