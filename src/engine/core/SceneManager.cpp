#include "engine/core/SceneManager.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTreeReader.h"
#include "engine/core/SceneDataError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

SceneManager* current = nullptr;

constexpr std::string_view kSurvivingSceneName = "KeptAcrossLoads";

bool IsTransform(const Component& c) {
    return &c.GetSceneObject().GetTransform() == &c;
}

}  // namespace

SceneManager::WalkGuard::~WalkGuard() {
    if (--manager.walkDepth == 0) {
        manager.FlushImmediate();
    }
}

SceneManager::SceneManager(JsonSource jsonSource)
    : source(std::move(jsonSource)),
      active(std::make_unique<Scene>("")),
      surviving(std::make_unique<Scene>(std::string(kSurvivingSceneName))) {
    if (current != nullptr) {
        throw std::logic_error("a SceneManager is already running");
    }
    current = this;
}

SceneManager::~SceneManager() {
    // Shutting down runs every object's disable and destroy hooks, like a scene unload.
    for (int round = 0; round < 8 && (active->RootCount() + surviving->RootCount()) > 0; ++round) {
        DestroyAllIn(*active);
        DestroyAllIn(*surviving);
        FlushDestroys();
    }
    active.reset();
    surviving.reset();
    current = nullptr;
}

SceneManager& SceneManager::Current() {
    if (current == nullptr) {
        throw std::logic_error("no SceneManager is running");
    }
    return *current;
}

SceneManager* SceneManager::TryCurrent() {
    return current;
}

// ---- scenes

std::shared_ptr<const SceneManager::Json> SceneManager::SceneJson(std::string_view name) const {
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || !source) {
        return nullptr;
    }
    return source("Scenes/" + std::string(name));
}

bool SceneManager::HasScene(std::string_view name) const {
    return SceneJson(name) != nullptr;
}

void SceneManager::LoadScene(std::string_view name) {
    std::shared_ptr<const Json> file = SceneJson(name);
    if (!file) {
        throw SceneDataError("Scene '" + std::string(name) + "' not found (resources/Scenes/" +
                             std::string(name) + ".json)");
    }
    // A load asked for during a frame, or from a hook while objects are being walked, waits for
    // the end of the frame: the scene it replaces may be the one running that code.
    if (inFrame || walkDepth > 0) {
        pendingScene = name;
        pendingSceneFile = std::move(file);
        return;
    }
    ReplaceScene(std::string(name), file);
}

void SceneManager::ReplaceScene(std::string name, const std::shared_ptr<const Json>& file) {
    // Build the new scene beside the old one first: a file that cannot be built leaves the
    // running scene as it was.
    auto staging = std::make_unique<Scene>(name);
    ObjectTreeReader::BuildScene(*staging, *file, "Scenes/" + name);

    DestroyAllIn(*active);
    FlushDestroys();
    active = std::move(staging);
    std::vector<SceneObject*>& roots = walkStack;
    const std::size_t base = roots.size();
    for (const auto& root : active->roots) {
        root->building = false;
        roots.push_back(root.get());
    }
    const std::size_t end = roots.size();
    std::vector<SceneObject*> order(roots.begin() + static_cast<std::ptrdiff_t>(base),
                                    roots.begin() + static_cast<std::ptrdiff_t>(end));
    roots.resize(base);
    RefreshActivation(order);
    active->loaded = true;
    Log::Info("Loaded scene '" + name + "'");
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
    SceneObject& root = object.Root();
    if (root.scene == surviving.get()) {
        return;
    }
    surviving->roots.PushBack(root.scene->roots.Take(root));
    root.SetSceneRecursive(*surviving);
}

// ---- templates

Template SceneManager::LoadTemplate(std::string_view path) const {
    std::shared_ptr<const Json> tree = source ? source(path) : nullptr;
    if (!tree) {
        throw SceneDataError("Template '" + std::string(path) + "' not found");
    }
    return Template(std::string(path), std::move(tree));
}

std::shared_ptr<const ObjectTreeReader::Plan> SceneManager::Prepared(const Template& from) {
    const std::uint64_t revision = ComponentRegistry::Revision();
    PreparedTemplate& entry = prepared[&from.Tree()];
    if (entry.plan == nullptr || entry.registryRevision != revision) {
        // A tree that cannot be built is checked again at the next copy, and fails again.
        entry.plan = ObjectTreeReader::Prepare(from.Tree(), from.Path());
        entry.tree = from.SharedTree();
        entry.registryRevision = revision;
    }
    return entry.plan;
}

SceneObject& SceneManager::Instantiate(const Template& from, SceneObject* parent) {
    if (!from.Valid()) {
        throw SceneDataError("Instantiate: empty template");
    }
    Scene& scene = parent != nullptr ? parent->GetScene() : *active;
    // Held here: a copy's member setters may make other copies meanwhile.
    const std::shared_ptr<const ObjectTreeReader::Plan> plan = Prepared(from);
    SceneObject& copy = ObjectTreeReader::Build(scene, parent, *plan);
    copy.SetName(from.Name() + "(Clone)");
    copy.building = false;
    RefreshActivation(copy);
    return copy;
}

// ---- activation and hooks

void SceneManager::CollectChanged(SceneObject& object, bool parentActive) {
    if (!object.IsAlive()) {
        return;
    }
    const bool want = object.activeSelf && parentActive && !object.building;
    if (want == object.activeInHierarchy) {
        return;
    }
    object.activeInHierarchy = want;
    walkStack.push_back(&object);
    // The hooks read the object's second cache line next (its Transform and the first entries
    // of its list of components); it is asked for now.
    __builtin_prefetch(&object.transform);
    for (const auto& child : object.children) {
        CollectChanged(*child, want);
    }
}

void SceneManager::RefreshActivation(SceneObject& root) {
    SceneObject* one[] = {&root};
    RefreshActivation(std::span<SceneObject* const>(one));
}

void SceneManager::RefreshActivation(std::span<SceneObject* const> roots) {
    WalkGuard guard(*this);
    // Every flag first, then the hooks, so a creation hook already finds the whole new tree
    // active. Hooks may change the tree; each component re-checks its own state.
    const std::size_t base = walkStack.size();
    // Many roots (a batch) lie apart on the heap: each is asked for a few ahead.
    constexpr std::size_t kAhead = 4;
    for (std::size_t r = 0; r < roots.size(); ++r) {
        if (r + kAhead < roots.size()) {
            const auto* ahead = reinterpret_cast<const char*>(roots[r + kAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (r + kAhead / 2 < roots.size()) {
            __builtin_prefetch(roots[r + kAhead / 2]->parent);
        }
        SceneObject* root = roots[r];
        CollectChanged(*root, root->parent == nullptr || root->parent->activeInHierarchy);
    }
    const std::size_t end = walkStack.size();
    // The components of the objects two ahead are asked for: the walk goes from one heap
    // object to the next, which the processor cannot guess.
    const auto prefetchComponents = [this, end](std::size_t at) {
        if (at < end) {
            // Not the Transform: the walk never reads it.
            const SceneObject& ahead = *walkStack[at];
            for (std::size_t k = 1; k < ahead.components.size(); ++k) {
                // Its state, and the line after it, where a hook finds its own fields.
                const auto* c = reinterpret_cast<const char*>(ahead.components[k].get());
                __builtin_prefetch(c);
                __builtin_prefetch(c + ObjectMemory::kMaxAlignment);
            }
        }
    };
    prefetchComponents(base);
    prefetchComponents(base + 1);
    for (std::size_t i = base; i < end; ++i) {
        prefetchComponents(i + 2);
        SceneObject& object = *walkStack[i];
        for (std::size_t k = 0; k < object.components.size(); ++k) {
            // The Transform has no hooks; it is passed by address, without being read.
            Component* component = object.components[k].get();
            if (component != object.transform) {
                RefreshComponent(*component);
            }
        }
    }
    walkStack.resize(base);
}

void SceneManager::RefreshComponent(Component& c) {
    if (!c.IsAlive() || IsTransform(c)) {
        return;
    }
    WalkGuard guard(*this);
    if (!c.created && c.owner->activeInHierarchy) {
        c.created = true;
        Invoke(c, &Component::OnCreate);
    }
    const bool want = c.IsAlive() && c.enabled && c.owner->activeInHierarchy;
    if (want == c.live) {
        return;
    }
    c.live = want;
    if (want) {
        Invoke(c, &Component::OnEnable);
        if (!c.started && c.startSlot < 0) {
            c.startSlot = static_cast<std::int32_t>(startQueue.size());
            startQueue.push_back(&c);
        }
    } else {
        if (!c.routineGroup.Empty()) {
            routines.StopAll(c.routineGroup);
        }
        Invoke(c, &Component::OnDisable);
    }
}

void SceneManager::Invoke(Component& c, void (Component::*hook)()) {
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::UnknownException();
    }
}

void SceneManager::OnComponentAttached(Component& c) {
    if (!c.owner->IsAlive()) {
        c.MarkDead();
    }
    c.updateSlot = static_cast<std::int32_t>(updateList.size());
    updateList.push_back(&c);
    c.lateUpdateSlot = static_cast<std::int32_t>(lateUpdateList.size());
    lateUpdateList.push_back(&c);
    RefreshComponent(c);
}

void SceneManager::OnComponentFreed(Component& c) {
    if (c.updateSlot >= 0) {
        updateList[static_cast<std::size_t>(c.updateSlot)] = nullptr;
        listsHaveHoles = true;
    }
    if (c.lateUpdateSlot >= 0) {
        lateUpdateList[static_cast<std::size_t>(c.lateUpdateSlot)] = nullptr;
        listsHaveHoles = true;
    }
    if (c.startSlot >= 0) {
        startQueue[static_cast<std::size_t>(c.startSlot)] = nullptr;
    }
    if (c.destroySlot >= 0) {
        destroyQueue[static_cast<std::size_t>(c.destroySlot)] = nullptr;
    }
    // A component freed without its hooks (its object went at once) takes its routines along.
    routines.StopAll(c.routineGroup);
}

void SceneManager::OnObjectFreed(SceneObject& object) {
    if (object.destroySlot >= 0) {
        destroyQueue[static_cast<std::size_t>(object.destroySlot)] = nullptr;
    }
}

// ---- destroy

void SceneManager::Destroy(Object& target) {
    if (!target.IsAlive()) {
        return;
    }
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        object->MarkDeadRecursive();
        SilenceBelow(*object);
        object->transform->Notify(TransformWatcher::Change::Destroyed);
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        if (IsTransform(*c)) {
            Log::Error("The Transform of '" + c->Name() +
                       "' cannot be destroyed; destroy its object instead");
            return;
        }
        c->MarkDead();
        ++c->owner->componentsVersion;
        Silence(*c);
    } else {
        return;
    }
    target.destroySlot = static_cast<std::int32_t>(destroyQueue.size());
    destroyQueue.push_back(&target);
}

void SceneManager::Silence(Component& c) {
    // No code of a dead component runs any more but its destroy hooks: no routine step, no
    // event handler.
    routines.StopAll(c.routineGroup);
    c.connections.clear();
}

void SceneManager::SilenceBelow(SceneObject& object) {
    for (const auto& c : object.components) {
        Silence(*c);
    }
    for (const auto& child : object.children) {
        SilenceBelow(*child);
    }
}

void SceneManager::DestroyImmediate(Object& target) {
    if (target.IsAlive()) {
        Destroy(target);
        if (target.IsAlive()) {
            return;  // refused (a Transform)
        }
    }
    if (target.destroySlot < 0) {
        // Dead because an ancestor is queued: it goes on its own now.
        target.destroySlot = static_cast<std::int32_t>(destroyQueue.size());
        destroyQueue.push_back(&target);
    }
    target.destroyNow = true;
    immediatePending = true;
    if (walkDepth == 0) {
        FlushImmediate();
    }
}

std::size_t SceneManager::PendingDestroyCount() const {
    return static_cast<std::size_t>(
        std::count_if(destroyQueue.begin(), destroyQueue.end(), [](Object* o) { return o; }));
}

void SceneManager::FlushImmediate() {
    if (!immediatePending) {
        return;
    }
    immediatePending = false;
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        if (destroyQueue[i] != nullptr && destroyQueue[i]->destroyNow) {
            ProcessDestroy(i);
        }
    }
}

void SceneManager::FlushDestroys() {
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        if (destroyQueue[i] != nullptr) {
            ProcessDestroy(i);
        }
    }
    destroyQueue.clear();
}

void SceneManager::ProcessDestroy(std::size_t index) {
    Object* target = destroyQueue[index];
    destroyQueue[index] = nullptr;
    target->destroySlot = -1;
    // Hooks may destroy more (queued behind) or destroy at once (held until this returns).
    WalkGuard guard(*this);
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        RunDestroyHooks(*object);
        FreeObject(*object);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        RunDestroyHooks(*c);
        FreeComponent(*c);
    }
}

void SceneManager::RunDestroyHooks(Component& c) {
    if (IsTransform(c)) {
        return;
    }
    if (c.live) {
        c.live = false;
        routines.StopAll(c.routineGroup);
        Invoke(c, &Component::OnDisable);
    }
    if (c.created) {
        c.created = false;  // OnDestroy runs once
        Invoke(c, &Component::OnDestroy);
    }
}

void SceneManager::RunDestroyHooks(SceneObject& root) {
    const std::size_t base = walkStack.size();
    walkStack.push_back(&root);
    for (std::size_t i = base; i < walkStack.size(); ++i) {
        SceneObject& object = *walkStack[i];
        for (std::size_t k = 0; k < object.components.size(); ++k) {
            Component& c = *object.components[k];
            if (c.live && !IsTransform(c)) {
                c.live = false;
                routines.StopAll(c.routineGroup);
                Invoke(c, &Component::OnDisable);
            }
        }
        for (std::size_t k = 0; k < object.components.size(); ++k) {
            RunDestroyHooks(*object.components[k]);
        }
        for (const auto& child : object.children) {
            walkStack.push_back(child.get());
        }
    }
    walkStack.resize(base);
}

void SceneManager::FreeObject(SceneObject& object) {
    // Taking it out leaves a gap its siblings close when next read: freeing many siblings in
    // one frame does not shift the rest once per object.
    std::unique_ptr<SceneObject> doomed = object.SiblingList().Take(object);
    doomed.reset();
}

void SceneManager::FreeComponent(Component& c) {
    auto& list = c.owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it == list.end()) {
        return;
    }
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
    ++c.owner->componentsVersion;
    doomed.reset();
}

void SceneManager::DestroyAllIn(Scene& scene) {
    for (const auto& root : scene.roots) {
        Destroy(*root);
    }
}

// ---- frame

void SceneManager::BeginFrame(double scaledTime, double realTime) {
    inFrame = true;
    routines.BeginFrame(scaledTime, realTime);
}

void SceneManager::RunFixedStep() {
    WalkGuard guard(*this);
    routines.RunFixedStep();
}

void SceneManager::RunStarts() {
    WalkGuard guard(*this);
    // Starts that enable more components in turn are run in the same pass.
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i];
        if (c == nullptr) {
            continue;
        }
        startQueue[i] = nullptr;
        c->startSlot = -1;
        if (c->IsAlive() && c->live && !c->started) {
            c->started = true;
            Invoke(*c, &Component::OnStart);
        }
    }
    startQueue.clear();
}

void SceneManager::RunUpdates() {
    RunStarts();
    WalkGuard guard(*this);
    // Components added during the pass sit past `count` and update from the next frame on.
    const std::size_t count = updateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updateList[i];
        if (c == nullptr || !c->live || !c->started || !c->IsAlive()) {
            continue;
        }
        Invoke(*c, &Component::OnUpdate);
        if (c->updateUnused) {
            updateList[i] = nullptr;
            c->updateSlot = -1;
            listsHaveHoles = true;
        }
    }
}

void SceneManager::RunRoutines() {
    WalkGuard guard(*this);
    routines.RunDue();
}

void SceneManager::RunLateUpdates() {
    WalkGuard guard(*this);
    const std::size_t count = lateUpdateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = lateUpdateList[i];
        if (c == nullptr || !c->live || !c->started || !c->IsAlive()) {
            continue;
        }
        Invoke(*c, &Component::OnLateUpdate);
        if (c->lateUpdateUnused) {
            lateUpdateList[i] = nullptr;
            c->lateUpdateSlot = -1;
            listsHaveHoles = true;
        }
    }
}

void SceneManager::RunEndOfFrame() {
    WalkGuard guard(*this);
    routines.RunEndOfFrame();
}

void SceneManager::EndFrame() {
    FlushDestroys();
    if (pendingSceneFile) {
        std::string name = std::move(pendingScene);
        std::shared_ptr<const Json> file = std::move(pendingSceneFile);
        pendingScene.clear();
        pendingSceneFile.reset();
        try {
            ReplaceScene(std::move(name), file);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    if (listsHaveHoles) {
        Compact(updateList, &Component::updateSlot);
        Compact(lateUpdateList, &Component::lateUpdateSlot);
        listsHaveHoles = false;
    }
    inFrame = false;
}

void SceneManager::Compact(std::vector<Component*>& list, std::int32_t Component::*slot) {
    std::size_t kept = 0;
    for (Component* c : list) {
        if (c != nullptr) {
            c->*slot = static_cast<std::int32_t>(kept);
            list[kept++] = c;
        }
    }
    list.resize(kept);
}

void Destroy(Object* target) {
    if (target != nullptr) {
        SceneManager::Current().Destroy(*target);
    }
}

void DestroyImmediate(Object* target) {
    if (target != nullptr) {
        SceneManager::Current().DestroyImmediate(*target);
    }
}

SceneObject& Instantiate(const Template& source, SceneObject* parent) {
    return SceneManager::Current().Instantiate(source, parent);
}

}  // namespace Engine
