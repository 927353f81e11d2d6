#include "world_view/effects/InterfaceEffects.h"

#include "core/resources/SpriteResources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/ComponentExtensions.h"
#include "ui/EffectFactory.h"

#include <array>
#include <stdexcept>
#include <string>

namespace QueloHospitalMobile::Hospital::UI {

void StarEffect::OnAnimationEnd() {
    if (Engine::SceneObject* parent = GetSceneObject().Parent()) {
        Engine::Destroy(parent);
    }
}

void StarEffect::OnAnimationEvent(std::string_view function, std::string_view /*argument*/) {
    if (function == "OnAnimationEnd") {
        OnAnimationEnd();
    }
}

void ProgressbarEffect::OnStart() {
    Engine::Slider* found = GetSceneObject().GetComponentInParent<Engine::Slider>();
    if (found == nullptr) {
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
    found->SetHandleRect(own);
    for (int i = 0; i < 4; ++i) {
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
    transform.SetPosition({follow->GetTransform().Position().x, transform.Position().y, 0.0f});
}

void ProgressbarEffect::OnDestroy() {
    for (const auto& spark : items) {
        if (auto* alive = spark.Get()) {
            Engine::Destroy(&alive->GetSceneObject());
        }
    }
    items.clear();
}

void FirstGoPackageStars::OnCreate() {
    Engine::SceneObject& object = GetSceneObject();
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
        rect.SetAnchoredPosition(
            {(Engine::Random::Value() - 0.5f) * size.x, (Engine::Random::Value() - 0.5f) * size.y});
        const float side = Engine::Random::Range(minSize, maxSize);
        rect.SetSizeDelta({side, side});
        star.AddComponent<Engine::Image>().SetSprite(sparkle);
        items.emplace_back(&rect);
    }
}

void FirstGoPackageStars::OnUpdate() {
    std::erase_if(items, [](const Engine::Ref<Engine::RectTransform>& r) { return !r; });
    for (const auto& ref : items) {
        Engine::Transform& t = ref->GetTransform();
        t.SetLocalRotation(t.LocalRotation() * Engine::Quaternion::Euler(0.0f, 0.0f, 1.0f));
    }
}

void Navigator::NavigateTo(int level) {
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
}

}  // namespace QueloHospitalMobile::Hospital::UI
