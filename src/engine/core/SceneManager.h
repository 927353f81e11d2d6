#pragma once

#include "engine/core/ObjectTreeReader.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/routines/RoutineScheduler.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class Object;
class SceneObject;

/// Owns the scenes and everything that runs their objects: the update lists, the start queue,
/// deferred destroys, scene loads and the routines. One exists while the game (or a test)
/// runs; it is what SceneObject::Create, Destroy and Instantiate talk to. Main thread only.
///
/// The frame loop calls, in order: BeginFrame, RunFixedStep (as often as due), RunUpdates,
/// RunRoutines, RunLateUpdates, RunEndOfFrame, EndFrame.
class SceneManager {
public:
    using Json = nlohmann::ordered_json;
    /// Gives the parsed JSON of a resource path without extension ("Scenes/Boot"), or nullptr
    /// when there is none. Sources cache, so loading a scene twice parses it once.
    using JsonSource = std::function<std::shared_ptr<const Json>(std::string_view resourcePath)>;

    explicit SceneManager(JsonSource source = {});
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// The running manager; std::logic_error when there is none.
    [[nodiscard]] static SceneManager& Current();
    [[nodiscard]] static SceneManager* TryCurrent();

    [[nodiscard]] Scene& ActiveScene() { return *active; }
    /// Where objects kept across scene loads live.
    [[nodiscard]] Scene& SurvivingScene() { return *surviving; }
    [[nodiscard]] RoutineScheduler& Routines() { return routines; }

    // Scenes
    [[nodiscard]] bool HasScene(std::string_view name) const;
    /// Replaces the active scene with resources/Scenes/<name>.json. Outside a frame the load
    /// happens at once; during a frame (or from a hook) it happens at the frame's end, after the
    /// deferred destroys.
    /// A missing or unreadable scene throws SceneDataError at the call and changes nothing.
    void LoadScene(std::string_view name);
    /// Keeps the object's root (and so the object) alive across scene loads.
    void KeepAcrossLoads(SceneObject& object);

    // Templates
    /// The template at a resource path ("Prefabs/Pin"); SceneDataError when there is none.
    [[nodiscard]] Template LoadTemplate(std::string_view path) const;
    /// Builds a copy named "<name>(Clone)" as the last child of `parent` (or a root of the
    /// active scene). Its creation and enable hooks run once the whole copy exists, if it is
    /// active; SceneDataError for a template that cannot be built (nothing is left behind).
    /// A template's tree is checked once; later copies are built from what that found.
    SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);

    // Destroy
    /// Marks an object (with everything below it) or a component dead at once and runs its
    /// disable and destroy hooks and frees it at the end of the frame.
    void Destroy(Object& target);
    /// Destroys at once; inside a hook or routine step it happens when that returns, so no
    /// object is freed under code that runs on it.
    void DestroyImmediate(Object& target);
    [[nodiscard]] std::size_t PendingDestroyCount() const;

    // Frame phases
    void BeginFrame(double scaledTime, double realTime);
    void RunFixedStep();
    /// Runs pending start hooks, then every update.
    void RunUpdates();
    void RunRoutines();
    void RunLateUpdates();
    void RunEndOfFrame();
    /// Deferred destroys, then a requested scene load.
    void EndFrame();
    [[nodiscard]] bool InFrame() const { return inFrame; }

private:
    friend class SceneObject;
    friend class Component;
    friend class ObjectTreeReader;

    struct WalkGuard {
        explicit WalkGuard(SceneManager& m) : manager(m) { ++manager.walkDepth; }
        ~WalkGuard();
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
        SceneManager& manager;
    };

    // Called by SceneObject / Component.
    void OnComponentAttached(Component& component);
    void OnComponentFreed(Component& component);
    void OnObjectFreed(SceneObject& object);
    void RefreshActivation(SceneObject& root);
    void RefreshActivation(std::span<SceneObject* const> roots);
    void CollectChanged(SceneObject& object, bool parentActive);
    void RefreshComponent(Component& component);
    void Invoke(Component& component, void (Component::*hook)());
    void RunStarts();

    std::shared_ptr<const Json> SceneJson(std::string_view name) const;
    void ReplaceScene(std::string name, const std::shared_ptr<const Json>& file);
    void Silence(Component& component);
    void SilenceBelow(SceneObject& object);
    void RunDestroyHooks(SceneObject& object);
    void RunDestroyHooks(Component& component);
    void FlushDestroys();
    void FlushImmediate();
    void ProcessDestroy(std::size_t index);
    void FreeObject(SceneObject& object);
    void FreeComponent(Component& component);
    void DestroyAllIn(Scene& scene);
    void Compact(std::vector<Component*>& list, std::int32_t Component::*slot);

    struct PreparedTemplate {
        std::shared_ptr<const Json> tree;  // keeps the key's address from being reused
        std::shared_ptr<const ObjectTreeReader::Plan> plan;
        std::uint64_t registryRevision = 0;
    };
    std::shared_ptr<const ObjectTreeReader::Plan> Prepared(const Template& source);

    JsonSource source;
    std::unordered_map<const Json*, PreparedTemplate> prepared;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> surviving;
    RoutineScheduler routines;
    std::vector<Component*> updateList;
    std::vector<Component*> lateUpdateList;
    std::vector<Component*> startQueue;
    std::vector<Object*> destroyQueue;
    std::vector<Object*> immediateQueue;
    std::vector<SceneObject*> walkStack;
    std::string pendingScene;
    std::shared_ptr<const Json> pendingSceneFile;
    int walkDepth = 0;
    bool inFrame = false;
    bool listsHaveHoles = false;
    bool immediatePending = false;
};

/// Shorthands for the running manager's operations.
void Destroy(Object* target);
void DestroyImmediate(Object* target);
SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);

}  // namespace Engine
