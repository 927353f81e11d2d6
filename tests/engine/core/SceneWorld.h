/*
 * Supplies scene tests with a scene manager that reads JSON from a map in memory, and with a
 * component that journals its hooks. A test adds resources, loads a scene through the manager,
 * then calls Frame to run the phases of a frame in order. The journal is one static vector for all
 * worlds, so a test that reads it clears it first.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QueloTest {

/// A scene manager over in-memory resources, stepped one frame at a time with a fixed delta.
class SceneWorld {
public:
    using Json = nlohmann::ordered_json;

    // The lookup holds this object's address and reads the map at call time: resources added later
    // are found, but a copied or moved world would look into the old one. An unknown path gives
    // null.
    SceneWorld()
        : scenes([this](std::string_view path) -> std::shared_ptr<const Json> {
              const auto it = resources.find(std::string(path));
              return it == resources.end() ? nullptr : it->second;
          }) {}

    void AddResource(const std::string& path, std::string_view json) {
        // Replaces an earlier entry under the same path; whoever still holds the old tree keeps it
        // alive. Malformed JSON throws here.
        resources[path] = std::make_shared<const Json>(Json::parse(json));
    }

    void Frame(double delta = 1.0 / 30.0) {
        // Time advances first, so the first default frame runs at 1/30 and not at 0.
        time += delta;
        scenes.BeginFrame(time, time);
        scenes.RunUpdates();
        scenes.RunRoutines();
        scenes.RunLateUpdates();
        scenes.RunEndOfFrame();
        scenes.EndFrame();
    }

    std::map<std::string, std::shared_ptr<const Json>> resources;
    Engine::LogCapture log;  // declared before `scenes`: it outlives the shutdown hooks
    Engine::SceneManager scenes;
    double time = 0.0;
};

/// Writes "<tag>.<Hook>" into a shared journal for each hook it gets.
class Recorder : public Engine::Component {
public:
    Recorder() = default;
    explicit Recorder(std::string tagText) : tag(std::move(tagText)) {}

    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    static void Register() {
        Engine::ComponentRegistry::Instance()
            .Register<Recorder>("Recorder")
            .Field("tag", &Recorder::tag);
    }

    std::string tag;

protected:
    void OnCreate() override { Write("Create"); }
    void OnEnable() override { Write("Enable"); }
    void OnStart() override { Write("Start"); }
    void OnUpdate() override { Write("Update"); }
    void OnLateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("Disable"); }
    void OnDestroy() override { Write("Destroy"); }

private:
    void Write(const char* hook) { Journal().push_back(tag + "." + hook); }
};

}  // namespace QueloTest
