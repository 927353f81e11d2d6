/*
 * Copies a list of templates under the holder's object, initialises holders found on the copies,
 * then enables and initialises the components on its own object. `Initialize` guards the state and
 * catches failures, while `Build` does the work and reports trouble by throwing. Copies are
 * remembered by list index, so a repeated call continues from what exists.
 */
#include "foundation/PrefabHolder.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/modules/Core/TypeNames.h"

#include <stdexcept>
#include <typeinfo>

void PrefabHolder::Register() {
    Engine::ComponentRegistry::Instance()
        .Register<PrefabHolder>("PrefabHolder")
        .Field("IsRoot", &PrefabHolder::IsRoot)
        .Field("ActivateChildren", &PrefabHolder::ActivateChildren)
        .Setter("Prefabs", [](PrefabHolder& holder, const nlohmann::ordered_json& paths) {
            holder.Prefabs.clear();
            for (const auto& path : paths) {
                // A path that names no template leaves an empty entry, reported when built.
                try {
                    holder.Prefabs.push_back(
                        Engine::SceneManager::Current().LoadTemplate(path.get<std::string>()));
                } catch (const std::exception& e) {
                    Engine::Log::Exception(e);
                    holder.Prefabs.emplace_back();
                }
            }
        });
}

std::string PrefabHolder::Describe() const {
    return Name() + " (PrefabHolder)";
}

void PrefabHolder::Initialize() {
    Engine::SceneObject& self = GetSceneObject();
    // Taken once, before any copy exists. A retry must keep the first count, or copies from the
    // failed attempt would pass for original children and be left out of the activation below.
    if (initialChildCount < 0) {
        initialChildCount = static_cast<std::int32_t>(self.ChildCount());
    }
    if (isInitialized) {
        return;
    }
    // Set before building because `InitializeOwnComponents` also meets this holder among its
    // object's components. The nested call must return at once and find it initialised, or
    // building would recurse.
    isInitialized = true;
    try {
        Build();
    } catch (const std::exception& failure) {
        Engine::Log::Error("Exception in " + Describe() + "\n" + failure.what());
        isInitialized = false;
        return;
    }
    if (!isInstantiated) {
        // A copy that could not be made is tried again on the next call.
        isInitialized = false;
        return;
    }
    for (std::size_t i = static_cast<std::size_t>(initialChildCount); i < self.ChildCount(); ++i) {
        Engine::SceneObject& child = self.GetChild(i);
        const bool wasActive = child.ActiveSelf();
        // Every copy is switched on at least once, even when `ActivateChildren` is false; its
        // earlier state is then put back.
        child.SetActive(true);
        if (!ActivateChildren) {
            child.SetActive(wasActive);
        }
    }
}

void PrefabHolder::Build() {
    Engine::SceneObject& self = GetSceneObject();
    Engine::SceneManager& scenes = Engine::SceneManager::Current();
    bool innerFailed = false;
    for (std::size_t k = 0; k < Prefabs.size(); ++k) {
        const Engine::Template& prefab = Prefabs[k];
        if (!prefab.Valid()) {
            throw std::runtime_error("The prefab you want to instantiate is null!" + Describe());
        }
        Engine::SceneObject* copy = nullptr;
        // The key is the position in the list, so a template listed twice gets two copies. A
        // remembered copy that has since gone reads as null and is made again.
        const auto made = instantiated.find(k);
        if (made != instantiated.end()) {
            copy = made->second.Get();
        }
        if (copy == nullptr) {
            copy = &scenes.Instantiate(prefab, &self);
            copy->SetName(prefab.Name());
            copy->SetAsLastSibling();
            copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            instantiated[k] = Engine::Ref<Engine::SceneObject>(copy);
        }
        if (PrefabHolder* inner = copy->GetComponent<PrefabHolder>()) {
            inner->Initialize();
            // An inner holder logs its own failure and stays uninitialised. The loop goes on, so
            // the remaining templates are still copied before the failure is raised below.
            if (!inner->IsInitialized()) {
                isInitialized = false;
                innerFailed = true;
            }
        }
    }
    // Raised only after the whole list was walked; `Initialize` catches it, logs it and clears the
    // flag for another try.
    if (innerFailed) {
        throw std::runtime_error("Hello World!");
    }
    // Counts the copies that still exist, since one may have gone while others were initialised.
    // With three templates and two live copies, the holder's own components are not touched yet.
    std::size_t live = 0;
    for (const auto& [index, object] : instantiated) {
        live += object ? 1 : 0;
    }
    isInstantiated = live == Prefabs.size();
    if (isInstantiated) {
        InitializeOwnComponents();
    }
}

void PrefabHolder::InitializeOwnComponents() {
    Engine::SceneObject& self = GetSceneObject();
    // The count is read again each round, so components added at the end during initialisation are
    // visited too.
    for (std::size_t i = 0; i < self.ComponentCount(); ++i) {
        Engine::Component& component = self.GetComponentAt(i);
        if (!component.IsAlive() || typeid(component) == typeid(Engine::Transform)) {
            continue;
        }
        component.SetEnabled(true);
        if (auto* initializable =
                dynamic_cast<QueloHospitalMobile::Core::IInitializable*>(&component)) {
            initializable->Initialize();
            // One call must suffice here. Otherwise the throw ends the build, and the next attempt
            // starts again from the first component, so their `Initialize` must bear being called
            // repeatedly.
            if (!initializable->IsInitialized()) {
                throw std::runtime_error(
                    "IInitializeable need to be initialized! " + component.Name() + " (" +
                    Orvane::Modules::Core::SimpleTypeName(typeid(component)) + ")");
            }
        }
        if (auto* animator = dynamic_cast<Engine::Animator*>(&component)) {
            // The copies just made are below it: find its targets again and start over.
            animator->Rebind();
        }
    }
}
