#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectList.h"
#include "engine/core/ObjectMemory.h"
#include "engine/core/PlacedList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

class Scene;
class SceneManager;
class Transform;

/// A node of the scene: a name, an active flag, a layer, a pose (its Transform), ordered
/// children it owns and the components on it. Objects are made with `Create` (or from a
/// template or scene file) and live in a scene until destroyed.
class SceneObject final : public Object {
public:
    static constexpr int kLayerCount = 32;
    /// Components (the Transform counted) kept in the object itself; more go to a list beside.
    static constexpr std::size_t kInlineComponents = 5;

    /// Makes an active object, the last child of `parent`, or a root of the active scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    /// The first object active in the hierarchy with this exact name, searching the roots of the
    /// active scene (then those that survive loads) depth first; destroyed objects are skipped.
    [[nodiscard]] static SceneObject* Find(std::string_view name);

    ~SceneObject() override;

    [[nodiscard]] const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    [[nodiscard]] bool ActiveSelf() const { return activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Activation and deactivation run the enable/disable (and first-time creation) hooks of
    /// every component below that changes state.
    void SetActive(bool value);
    /// The same for many objects at once: every object's flag is set first, then one walk runs
    /// the hooks of all of them (for many small trees far cheaper than one walk each). An
    /// object listed twice, or below another listed one, changes once.
    static void SetActive(std::span<SceneObject* const> objects, bool value);

    [[nodiscard]] int Layer() const { return layer; }
    /// Layers are 0..31; anything else is refused with std::out_of_range.
    void SetLayer(int value);

    [[nodiscard]] Scene& GetScene() const { return *scene; }

    // Hierarchy. Children are in order, index 0 first; destroyed children stay listed until
    // the end of the frame.
    [[nodiscard]] SceneObject* Parent() const { return parent; }
    [[nodiscard]] std::size_t ChildCount() const { return children.size(); }
    /// The child at an index; std::out_of_range past the end.
    [[nodiscard]] SceneObject& GetChild(std::size_t index) const;
    /// Moves this object under `newParent` (nullptr: a root of its scene), as the last child.
    /// With `keepWorldPose` its world position, rotation and scale stay; otherwise its local
    /// ones do. Refused (std::invalid_argument) when `newParent` is this object or below it.
    void SetParent(SceneObject* newParent, bool keepWorldPose = true);
    [[nodiscard]] std::size_t SiblingIndex() const;
    /// Moves to that place among its siblings (clamped to the last place).
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by its path of names from here, "Panel/btn_Close"; inactive ones count.
    [[nodiscard]] SceneObject* FindChild(std::string_view path) const;
    /// True when `ancestor` is this object or one of its ancestors.
    [[nodiscard]] bool IsChildOf(const SceneObject& ancestor) const;
    [[nodiscard]] SceneObject& Root();

    // Components. Index 0 is always the Transform.
    [[nodiscard]] Transform& GetTransform() const { return *transform; }
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    /// The first live component that is a T (a class or an interface), or nullptr.
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// This object's T or the first in its descendants, depth first.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// This object's T or the nearest ancestor's.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    [[nodiscard]] std::size_t ComponentCount() const { return components.size(); }
    /// Changes whenever a component is added to this object, destroyed or freed: lookups
    /// cached against it stay valid while it stays the same.
    [[nodiscard]] std::uint32_t ComponentsVersion() const { return componentsVersion; }
    [[nodiscard]] Component& GetComponentAt(std::size_t index) const { return *components[index]; }

private:
    friend class SceneManager;
    friend class Scene;
    friend class Transform;
    friend class ObjectList;

    friend class ObjectTreeReader;

    // Room for `componentRoom` components (the Transform counted) is made at once.
    SceneObject(std::string name, Scene& scene, std::size_t componentRoom);
    /// Makes an object as the last child of `parent` or a root of `scene`, without running
    /// hooks when `building`.
    static SceneObject& CreateIn(Scene& scene, SceneObject* parent, std::string name, bool building,
                                 std::size_t componentRoom = 2);

    Component& AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            // Nothing derives from T: the class it was made as says it all.
            return c->exactType == ComponentTypeOf<T>() ? static_cast<T*>(c) : nullptr;
        } else if constexpr (std::is_base_of_v<Component, T> &&
                             requires(Component * p) { static_cast<T*>(p); }) {
            if (c->exactType == ComponentTypeOf<T>()) {
                return static_cast<T*>(c);
            }
            return dynamic_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    T* FindInChildren(bool includeInactive) const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    ObjectList& SiblingList();
    void SetSceneRecursive(Scene& target);
    void MarkDeadRecursive();

    // An activation walk reads the first cache line of each object while it sets the flags
    // (its flags and its children), then the second while it runs the hooks (the Transform and
    // the list of components, whose first entries lie in it); the name comes last. A placed
    // object is three lines, the header of what follows it fitting the end of the third.
    bool activeSelf = true;
    bool activeInHierarchy = false;
    // While a template or scene is being built, its objects are held inactive so that no hook
    // runs before the whole tree exists.
    bool building = false;
    std::uint32_t componentsVersion = 0;
    SceneObject* parent = nullptr;
    ObjectList children;
    Transform* transform = nullptr;
    PlacedList<Component, kInlineComponents> components;
    int layer = 0;
    // Place in the parent's children (or the scene's roots), kept by that list.
    std::uint32_t siblingSlot = 0;
    Scene* scene = nullptr;
    std::string name;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    static_cast<Component&>(added).exactType = ComponentTypeOf<T>();
    AttachComponent(std::move(component));
    return added;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components) {
        if (c->IsAlive()) {
            if (T* found = As<T>(c.get())) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components) {
        if (c->IsAlive()) {
            if (T* found = As<T>(c.get())) {
                out.push_back(found);
            }
        }
    }
}

template <class T>
T* SceneObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) {
        return nullptr;
    }
    if (T* found = GetComponent<T>()) {
        return found;
    }
    for (const auto& child : children) {
        if (T* found = child->FindInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) {
        return;
    }
    GetComponents<T>(out);
    for (const auto& child : children) {
        child->CollectInChildren<T>(out, includeInactive);
    }
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent) {
        if (T* found = o->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace Engine
