/*
 * Keeps the tree of scene objects and the life of each object in it. An object is owned by one
 * list at a time, its parent's children or its scene's roots, and moving it hands the owning
 * pointer from one list to the other. Creating, reparenting and switching an object end by asking
 * the SceneManager to refresh activation, so links and flags have to be final before that call.
 * Dying only marks a subtree; the destructor does the teardown.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace Engine {

// Placed with its tree, an object takes three cache lines: what follows it starts the next line,
// its header fitting the end of the third.
static_assert(sizeof(SceneObject) <= 3 * ObjectMemory::kMaxAlignment - 16);

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    SceneManager& manager = SceneManager::Current();
    Scene& scene = parent != nullptr ? *parent->scene : manager.ActiveScene();
    return CreateIn(scene, parent, std::move(name), false);
}

// With a parent given, `scene` has to be the parent's own scene: it is stored as passed and not
// compared.
SceneObject& SceneObject::CreateIn(Scene& scene, SceneObject* parent, std::string name,
                                   bool building, std::size_t componentRoom) {
    std::unique_ptr<SceneObject> made(new SceneObject(std::move(name), scene, componentRoom));
    SceneObject& object = *made;
    object.building = building;
    {
        // The top of a build joins a list outside what is built; that list is not placed.
        std::optional<ObjectMemory::Apart> apart;
        if (building) {
            apart.emplace();
        }
        if (parent != nullptr) {
            object.parent = parent;
            parent->children.PushBack(std::move(made));
        } else {
            scene.roots.PushBack(std::move(made));
        }
    }
    if (parent != nullptr && !parent->IsAlive()) {
        // A child made under a dying object dies with it.
        object.MarkDeadRecursive();
    }
    // Comes last because the object has to be linked, and marked building or dead where that
    // applies, before its activation is worked out.
    SceneManager::Current().RefreshActivation(object);
    return object;
}

SceneObject* SceneObject::Find(std::string_view name) {
    SceneManager& manager = SceneManager::Current();
    // Depth first through one subtree; inactive subtrees cannot hold an active object.
    auto search = [name](auto& self, SceneObject& o) -> SceneObject* {
        if (!o.IsAlive() || !o.activeInHierarchy) {
            return nullptr;
        }
        // An object is tested before its children, and a subtree is finished before the next root:
        // with roots A (child B) and B, searching for B gives A's child.
        if (o.name == name) {
            return &o;
        }
        for (const auto& child : o.children) {
            if (SceneObject* found = self(self, *child)) {
                return found;
            }
        }
        return nullptr;
    };
    for (Scene* scene : {&manager.ActiveScene(), &manager.SurvivingScene()}) {
        for (const auto& root : scene->roots) {
            if (SceneObject* found = search(search, *root)) {
                return found;
            }
        }
    }
    return nullptr;
}

SceneObject::SceneObject(std::string objectName, Scene& owningScene, std::size_t componentRoom)
    : scene(&owningScene), name(std::move(objectName)) {
    auto made = std::unique_ptr<Transform>(new Transform());
    // The Transform does not go through AttachComponent, so its owner and type are set here; no
    // attach hook runs for it and the version stays 0.
    made->owner = this;
    made->exactType = ComponentTypeOf<Transform>();
    transform = made.get();
    // Made one by one, most objects get a component beside their Transform: room for it saves
    // a regrowth. Built from a file, the room is what the file lists.
    components.reserve(componentRoom);
    components.push_back(std::move(made));
}

SceneObject::~SceneObject() {
    // Children first, then components in reverse order of adding; the Transform goes last.
    children.Clear();
    while (!components.empty()) {
        components.pop_back();
    }
    // Children and components are gone by now, but the name, parent and scene fields can still be
    // read. Without a current manager the call is skipped.
    if (SceneManager* manager = SceneManager::TryCurrent()) {
        manager->OnObjectFreed(*this);
    }
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    SceneManager::Current().RefreshActivation(*this);
}

// The pointers must not be null. For {a, a} and false, the first entry flips the flag, the second
// finds it equal, and one refresh covers the list.
void SceneObject::SetActive(std::span<SceneObject* const> objects, bool value) {
    bool changed = false;
    for (SceneObject* object : objects) {
        if (object->activeSelf != value) {
            object->activeSelf = value;
            changed = true;
        }
    }
    if (changed) {
        SceneManager::Current().RefreshActivation(objects);
    }
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value >= kLayerCount) {
        throw std::out_of_range("layer " + std::to_string(value) + " is outside 0..31");
    }
    layer = value;
}

SceneObject& SceneObject::GetChild(std::size_t index) const {
    if (index >= children.size()) {
        throw std::out_of_range("child index " + std::to_string(index) + " of '" + name +
                                "', which has " + std::to_string(children.size()) + " children");
    }
    return children[index];
}

ObjectList& SceneObject::SiblingList() {
    return parent != nullptr ? parent->children : scene->roots;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent) {
        return;
    }
    // Checked before anything changes, so a refusal leaves the tree as it was. A cycle would make
    // the object own itself and walks up the parents endless.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        throw std::invalid_argument("cannot put '" + name + "' below itself ('" + newParent->name +
                                    "')");
    }
    const Transform::Pose world = transform->WorldPose();
    transform->Notify(TransformWatcher::Change::LeavingParent);

    // Has to come before `parent` changes, since SiblingList picks the list from it. `self` alone
    // owns the object until it is pushed again.
    std::unique_ptr<SceneObject> self = SiblingList().Take(*this);

    parent = newParent;
    if (newParent != nullptr) {
        if (newParent->scene != scene) {
            SetSceneRecursive(*newParent->scene);
        }
        newParent->children.PushBack(std::move(self));
    } else {
        scene->roots.PushBack(std::move(self));
    }
    if (keepWorldPose) {
        // Needs the new parent in place. World x 12 under an unrotated, unscaled parent at x 3
        // becomes local x 9.
        transform->SetWorldPose(world);
    } else {
        // The local values stay, but the cached world values still come from the old parent.
        transform->MarkDirty();
    }
    transform->Notify(TransformWatcher::Change::Parent);
    SceneManager::Current().RefreshActivation(*this);
}

std::size_t SceneObject::SiblingIndex() const {
    return const_cast<SceneObject*>(this)->SiblingList().IndexOf(*this);
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    ObjectList& list = SiblingList();
    const std::size_t from = list.IndexOf(*this);
    // The list holds at least this object, so size() - 1 cannot wrap. With 4 siblings, index 9
    // becomes 3.
    const std::size_t to = std::min(index, list.size() - 1);
    if (from != to) {
        list.Move(from, to);
        transform->Notify(TransformWatcher::Change::SiblingOrder);
    }
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(SiblingList().size() - 1);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const SceneObject* next = nullptr;
        // Takes the first match and never goes back: when only a second "Panel" holds the rest of
        // the path, the result is nullptr.
        for (const auto& child : at->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
    }
    // A path with no names in it, such as "" or "/", never leaves this object and finds nothing.
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent != nullptr) {
        o = o->parent;
    }
    return *o;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    component->owner = this;
    Component& attached = *component;
    components.push_back(std::move(component));
    // Raised before the hooks, so a lookup cached earlier already counts as stale inside them.
    ++componentsVersion;
    attached.OnAttached();
    SceneManager::Current().OnComponentAttached(attached);
    return attached;
}

void SceneObject::SetSceneRecursive(Scene& target) {
    scene = &target;
    for (const auto& child : children) {
        child->SetSceneRecursive(target);
    }
}

void SceneObject::MarkDeadRecursive() {
    if (!IsAlive()) {
        return;
    }
    MarkDead();
    for (const auto& c : components) {
        c->MarkDead();
    }
    for (const auto& child : children) {
        child->MarkDeadRecursive();
    }
}

}  // namespace Engine
